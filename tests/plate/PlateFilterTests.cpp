// The plate's filters and generators on their own: the low cut's three slopes and their
// crossfade, the pre-delay, the band-limit's matched response, the state-variable section's
// housekeeping, the damping corner and the wander generator.
#include "space/engines/DspMath.h"
#include "space/engines/LowCutSection.h"
#include "space/engines/MatchedLowpass.h"
#include "space/engines/SvfSection.h"
#include "space/engines/Tank.h"
#include "space/engines/WanderGenerator.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <vector>

namespace
{
using namespace keldaworks::space::engines;

// Sample counts in these tests follow from this rate: 3 ms is 144 samples and 10 ms is 480.
constexpr double kRate = 48000.0;

std::vector<float> noise (int n, unsigned seed) { return plate_tests::noise (n, seed, 1.0f); }

/** Level (dB) of a sine after the low cut, measured over the second half of two seconds. */
double lowCutGainDb (int slope, double cutoff, double frequency)
{
    LowCutSection section;
    section.prepare (kRate);
    section.setPreDelay (0.0);
    section.setCutoff (cutoff);
    // Passing true lands the slope at once, so the section is settled from its first sample and
    // tickSettled is the right call. With false it would glide from the slope before.
    section.setSlope (slope, true);
    const int n = static_cast<int> (2 * kRate);
    double in = 0.0, out = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const auto x = static_cast<float> (std::sin (2.0 * kPi * frequency * i / kRate));
        const float y = section.tickSettled (x);
        // Housekeeping runs after every 64th sample, and the caller has to ask for it.
        if (i % 64 == 63)
            section.flush();
        // The first second is left out so that the filter's onset transient does not count in the
        // level.
        if (i >= n / 2)
        {
            in += double (x) * x;
            out += double (y) * y;
        }
    }
    // Both sums are energies over the same samples, so the sine's amplitude and the number of
    // samples cancel, and the factor is 10 rather than 20.
    return 10.0 * std::log10 (out / in);
}

TEST (LowCut, EachSlopeIsAButterworthHighPassOfItsOrder)
{
    const double cutoff = 150.0;
    for (int slope : { 6, 12, 24 })
    {
        // Each order adds 6 dB per octave, so the slopes are orders 1, 2 and 4.
        const int order = slope / 6;
        for (double frequency : { 37.5, 75.0, 150.0, 600.0 })
        {
            // The bilinear design keeps the analogue response on a pre-warped frequency axis.
            const double r = std::tan (kPi * frequency / kRate) / std::tan (kPi * cutoff / kRate);
            // At the cutoff r is 1 and each order gives -3.01 dB. An octave below, at 75 Hz, r is
            // about 0.5, which gives about -7.0, -12.3 and -24.1 dB for the three slopes.
            const double expected = 20.0 * std::log10 (std::pow (r, order) / std::sqrt (1.0 + std::pow (r, 2 * order)));
            const double measured = lowCutGainDb (slope, cutoff, frequency);
            std::printf ("low cut %2d dB/oct at %6.1f Hz: %8.3f dB (expected %8.3f)\n", slope, frequency, measured, expected);
            EXPECT_NEAR (measured, expected, 0.05);
        }
    }
}

TEST (LowCut, AnUnknownSlopeCountsAsTwelveDecibels)
{
    EXPECT_EQ (lowCutGainDb (18, 150.0, 75.0), lowCutGainDb (12, 150.0, 75.0));
    EXPECT_EQ (lowCutGainDb (0, 150.0, 75.0), lowCutGainDb (12, 150.0, 75.0));
}

TEST (LowCut, TheSixDecibelSlopeStaysStableAtAndBelowZeroHertz)
{
    // Without a floor a 0 Hz cutoff puts the one-pole's pole on the unit circle and a negative
    // one outside it; nothing ever clears that filter, so it would run away for good.
    const std::vector<float> input = noise (static_cast<int> (10 * kRate), 3);
    const auto run = [&] (double cutoff) {
        LowCutSection section;
        section.prepare (kRate);
        section.setCutoff (cutoff);
        section.setSlope (6, true);
        std::vector<float> out;
        for (std::size_t i = 0; i < input.size(); ++i)
            out.push_back (section.tickSettled (input[i] + 0.5f)); // with a DC offset
        return out;
    };
    // The floor is 1 Hz: lower cutoffs must give this very output, sample for sample, not merely a
    // bounded one.
    const std::vector<float> atOneHertz = run (1.0);
    for (double cutoff : { 0.0, -50.0, -1e6 })
    {
        const std::vector<float> out = run (cutoff);
        float peak = 0.0f;
        for (float v : out)
            peak = std::max (peak, std::fabs (v));
        std::printf ("6 dB low cut at %g Hz: peak %.4f over 10 s of noise with a DC offset\n", cutoff, peak);
        EXPECT_TRUE (std::isfinite (peak));
        EXPECT_LT (peak, 3.0f);
        EXPECT_EQ (out, atOneHertz) << "cutoff " << cutoff;
    }
}

TEST (LowCut, ASlopeChangeCrossfadesOverAboutThreeMilliseconds)
{
    const int n = 6000;
    const int change = 2000;
    const std::vector<float> input = noise (n, 11);
    const auto makeSection = [] (int slope) {
        LowCutSection s;
        s.prepare (kRate);
        s.setPreDelay (0.0);
        s.setCutoff (300.0);
        s.setSlope (slope, true);
        return s;
    };
    // All three sections hear the same input. The two that keep their slope supply the pure 12 and
    // 24 dB outputs between which the moving one must lie.
    LowCutSection moving = makeSection (12);
    LowCutSection only12 = makeSection (12);
    LowCutSection only24 = makeSection (24);

    std::vector<float> out (n), y12 (n), y24 (n);
    for (int i = 0; i < n; ++i)
    {
        if (i == change)
            moving.setSlope (24, false);
        // The glide ends by itself, so the state is asked before each sample to choose the
        // matching call.
        out[i] = moving.isSettled() ? moving.tickSettled (input[i]) : moving.tickGliding (input[i]);
        y12[i] = only12.tickSettled (input[i]);
        y24[i] = only24.tickSettled (input[i]);
        // The three are flushed at the same samples, so housekeeping cannot make them differ. The
        // change at sample 2000 falls 16 samples into a 64-sample stretch.
        if (i % 64 == 63)
        {
            moving.flush();
            only12.flush();
            only24.flush();
        }
    }

    for (int i = 0; i < change; ++i)
        ASSERT_EQ (out[i], y12[i]);

    // The share of the 24 dB output in each sample of the crossfade, where the two outputs
    // differ enough to tell; it should follow the 3 ms glide, 1 - exp(-(k + 1) / 144).
    const double tau = kRate * 0.003;
    double worst = 0.0;
    int compared = 0;
    for (int k = 0; k < 1300; ++k)
    {
        const int i = change + k;
        const double d = double (y24[i]) - y12[i];
        // The share is a quotient by this difference, and a small one would magnify the rounding
        // of the float outputs.
        if (std::fabs (d) < 0.05)
            continue;
        // With 0.1 from the 12 dB section, 0.5 from the 24 dB one and 0.3 from the moving one, the
        // share is 0.5. It can follow the glide only if the 24 dB path being faded in carries the
        // state of one that has run since the start.
        const double share = (double (out[i]) - y12[i]) / d;
        const double expected = 1.0 - std::exp (-(k + 1) / tau);
        worst = std::max (worst, std::fabs (share - expected));
        ++compared;
        if (k == 30 || k == 143 || k == 300 || k == 600)
            std::printf ("slope crossfade: %4d samples after the change %.4f of the 24 dB output (expected %.4f)\n", k,
                         share, expected);
    }
    std::printf ("slope crossfade: largest departure from the 3 ms glide %.2g over %d samples\n", worst, compared);
    // With too few samples compared, the largest departure could be small for want of evidence.
    EXPECT_GT (compared, 500);
    EXPECT_LT (worst, 1e-3);

    // Walking back from the end while the outputs match to the bit finds where the moving section
    // has become the 24 dB one for good. Between 1200 and 1450 samples the 3 ms glide has about
    // 0.00024 to 0.00004 of its way left.
    int settledAt = n;
    for (int i = n - 1; i >= change && out[i] == y24[i]; --i)
        settledAt = i;
    std::printf ("slope crossfade: the 24 dB output alone from %d samples after the change\n", settledAt - change);
    EXPECT_GT (settledAt - change, 1200);
    EXPECT_LT (settledAt - change, 1450);
}

TEST (LowCut, PreDelayIsAtLeastOneSample)
{
    struct Case
    {
        double ms;
        int samples;
    };
    // At 48 kHz 0.01 ms is 0.48 samples and is raised to 1, while 250 ms would be 12000 and is
    // held to 4800, or 100 ms.
    for (const Case c : { Case { 0.0, 1 }, Case { -5.0, 1 }, Case { 0.01, 1 }, Case { 10.0, 480 }, Case { 100.0, 4800 },
                          Case { 250.0, 4800 } })
    {
        LowCutSection section;
        section.prepare (kRate);
        section.setPreDelay (c.ms);
        // A cutoff this low lets the impulse through almost whole, so the first output that is not
        // zero marks the delay.
        section.setCutoff (1.0);
        section.setSlope (12, true);
        EXPECT_EQ (section.preDelaySamples(), c.samples);
        // This stays at -1 if the impulse never comes out. The 6000 samples searched leave room
        // beyond the longest delay of 4800.
        int first = -1;
        for (int i = 0; i < 6000 && first < 0; ++i)
            if (section.tickSettled (i == 0 ? 1.0f : 0.0f) != 0.0f)
                first = i;
        EXPECT_EQ (first, c.samples) << c.ms << " ms";
    }
}

TEST (BandLimit, MatchedLowpassKeepsItsCornerAndTheAnalogueTop)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (double cutoff : { 1000.0, 3200.399296875, 10000.0, 20000.0 })
        {
            MatchedLowpass filter;
            filter.design (cutoff, rate);
            const auto gainAt = [&] (double hz) {
                // This is z to the power -1 on the unit circle. The form below fixes the sign of
                // a1: the filter subtracts a1 times its previous output.
                const std::complex<double> z1 = std::polar (1.0, -2.0 * kPi * hz / rate);
                return std::abs ((filter.b0() + filter.b1() * z1) / (1.0 + filter.a1() * z1));
            };
            // At 48 kHz with a 10 kHz cutoff this is 1 / sqrt(1 + 2.4^2), about 0.385. A plain
            // bilinear design would fall to zero at half the rate. Gains at three frequencies pin
            // down the three coefficients.
            const double analogueTop = 1.0 / std::sqrt (1.0 + std::pow (0.5 * rate / cutoff, 2.0));
            EXPECT_NEAR (gainAt (0.0), 1.0, 1e-9);
            EXPECT_NEAR (gainAt (cutoff), 1.0 / std::sqrt (2.0), 1e-9) << rate << " " << cutoff;
            EXPECT_NEAR (gainAt (0.5 * rate), analogueTop, 1e-9);
            // The single pole lies at -a1, so this is the condition for stability.
            EXPECT_LT (std::fabs (filter.a1()), 1.0);
        }
}

TEST (BandLimit, ItsMemoryDecaysToAnExactZero)
{
    MatchedLowpass filter;
    filter.design (3200.399296875, kRate);
    filter.tick (1.0f);
    float y = 1.0f;
    int i = 0;
    // Decay by multiplication alone can stick: with a pole above one half, the smallest denormal
    // rounds back to itself. The bound ends the loop if zero is never reached.
    for (; i < 10000 && y != 0.0f; ++i)
        y = filter.tick (0.0f);
    EXPECT_EQ (y, 0.0f);
    EXPECT_LT (i, 10000);
    // One zero might be a passing value; a second shows that the memory is empty.
    EXPECT_EQ (filter.tick (0.0f), 0.0f);
}

TEST (SvfSection, HousekeepingClearsBrokenAndTinyStates)
{
    SvfSection fresh, section;
    for (SvfSection* s : { &fresh, &section })
    {
        s->prepare (kRate, 2);
        s->designLowPass (1000.0, 1.4142271248762552);
    }

    section.tick (0, std::numeric_limits<double>::quiet_NaN());
    section.tick (1, 1e-17);
    // Ticking alone clears neither state: the NaN feeds back into itself, and the tiny value is
    // still there.
    EXPECT_TRUE (std::isnan (section.tick (0, 0.0)));
    EXPECT_NE (section.tick (1, 0.0), 0.0);

    section.flush();
    EXPECT_EQ (section.tick (0, 0.0), 0.0);
    EXPECT_EQ (section.tick (1, 0.0), 0.0);
    // Matching a section that never saw the NaN shows that flush empties the state but leaves the
    // coefficients alone.
    EXPECT_EQ (section.tick (0, 0.25), fresh.tick (0, 0.25));
}

TEST (SvfSection, LowAndHighPassSplitAtTheCutoff)
{
    // Low-pass plus high-pass of the same Butterworth section is an allpass-like split: at the
    // cutoff each passes half the power.
    for (bool high : { false, true })
    {
        SvfSection s;
        s.prepare (kRate, 1);
        if (high)
            s.designHighPass (2000.0, 1.4142271248762552);
        else
            s.designLowPass (2000.0, 1.4142271248762552);
        double in = 0.0, out = 0.0;
        for (int i = 0; i < 48000; ++i)
        {
            const double x = std::sin (2.0 * kPi * 2000.0 * i / kRate);
            const double y = s.tick (0, x);
            // The sine has 24 samples per cycle, so the measured half second holds exactly 1000
            // cycles.
            if (i >= 24000)
            {
                in += x * x;
                out += y * y;
            }
        }
        EXPECT_NEAR (10.0 * std::log10 (out / in), -3.0103, 0.01) << (high ? "high" : "low");
    }
}

TEST (Damping, CornerFollowsTheTone)
{
    const TankConfig config = lumeralTankConfig();
    struct Case
    {
        double tone;
        double corner;
    };
    // From this pivot up to 20 kHz the corner is 0.27 times the tone, and above that it stays at
    // 5400 Hz. Below the pivot it falls to 1000 Hz at a tone of 1500 Hz and stays there. The last
    // case is halfway in log frequency, a tone of about 3652 Hz, and expects about 1549 Hz; a
    // straight line in hertz would give about 1408.
    const double pivotCorner = 0.27 * 8889.998046875;
    for (const Case c : { Case { 20000.0, 5400.0 }, Case { 30000.0, 5400.0 }, Case { 10000.0, 2700.0 },
                          Case { 8890.0, 2400.3 }, Case { 1500.0, 1000.0 }, Case { 1000.0, 1000.0 }, Case { 0.0, 1000.0 },
                          Case { std::sqrt (1500.0 * 8889.998046875), std::sqrt (1000.0 * pivotCorner) } })
    {
        const double corner = plateDampingCornerHz (c.tone, config);
        std::printf ("damping corner for tone %8.1f Hz: %9.4f Hz\n", c.tone, corner);
        EXPECT_NEAR (corner, c.corner, 1e-9 * c.corner) << "tone " << c.tone;
    }
}

TEST (Wander, StartsAtRestStaysInRangeAndMovesSlowly)
{
    WanderGenerator a, b, other;
    // Two generators with one seed must agree at every sample, and the third, with another seed,
    // must part from them.
    a.prepare (kRate, 0xca52b626u);
    b.prepare (kRate, 0xca52b626u);
    other.prepare (kRate, 0xca52b626u - 0x61c88647u);

    const int n = static_cast<int> (20 * kRate);
    std::vector<double> walk (static_cast<std::size_t> (n));
    double biggestStep = 0.0, biggest = 0.0;
    bool sameAsOther = true;
    for (int i = 0; i < n; ++i)
    {
        walk[i] = a.next();
        ASSERT_EQ (walk[i], b.next());
        // Once a difference is found, the short circuit stops advancing the other generator; a
        // single difference is enough.
        sameAsOther = sameAsOther && walk[i] == other.next();
        biggest = std::max (biggest, std::fabs (walk[i]));
        if (i > 0)
            biggestStep = std::max (biggestStep, std::fabs (walk[i] - walk[i - 1]));
    }
    EXPECT_EQ (walk[0], 0.0);
    EXPECT_LE (biggest, 1.0);
    // A generator stuck at rest would pass the range and step limits, so some real movement is
    // required.
    EXPECT_GT (biggest, 0.2);
    EXPECT_FALSE (sameAsOther);
    // The S-curve is steepest (1.875 per segment) in the middle; segments last at least 1 s and
    // span at most 2 in value.
    std::printf ("wander: largest value %.4f, largest step per sample %.3g\n", biggest, biggestStep);
    // At 48 kHz the limit is about 7.8e-5 per sample.
    EXPECT_LE (biggestStep, 2.0 * 1.875 / kRate);

    // A restart must replay the same walk from its first value without another prepare.
    a.restart();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (a.next(), walk[i]);
}
} // namespace
