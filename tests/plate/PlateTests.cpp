// The plate as a whole: its lengths, when an impulse first comes out, the decay it really
// rings, that its tail ends in exact silence, that it repeats itself, and how the tone colours
// the tail.
#include "space/engines/DecayCalibration.h"
#include "space/engines/Tank.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using namespace keldaworks::space::engines;

// Some expectations below are literal sample positions and lengths, such as 473, 627 and 252, that
// hold only at this rate. Changing it means working them out again, while the signal lengths
// written as seconds times kRate follow by themselves.
constexpr double kRate = 48000.0;

/** The parameters the feedback engine hands the plate (its own pre-delay runs elsewhere). */
TankParameters engineParameters (double tone, double density = 1.0, double modulation = 1.0)
{
    TankParameters p;
    p.preDelayMs = 0.0;
    p.lowCutHz = 150.0;
    p.toneHz = tone;
    p.density = density;
    p.modulation = modulation;
    p.lowCutSlope = 12;
    p.highCutHz = 20000.0;
    p.highCutSlope = 6;
    p.size = 1.0;
    return p;
}

// Tones under the calibration floor are raised to it, so 1500 Hz and 4000 Hz get the same loop
// gain for one decay. The tank itself still receives the real tone through engineParameters.
double engineLoopGain (double decay, double tone)
{
    return loopGainForDecay (kPlateCalibrationMode, decay, std::max (kCalibrationToneFloorHz, tone));
}

// Both channels have the same length, and one index means the same moment in either.
struct Stereo
{
    std::vector<float> left, right;
};

/** Runs `input` (mono, on both channels) through the plate in blocks of `block` samples. */
Stereo run (Tank& tank, const std::vector<float>& input, int block = 512)
{
    // The last block is cut to what is left: 6000 samples in blocks of 512 make eleven full blocks
    // and one of 368. The tank is not reset here, so a second run on the same tank carries on from
    // the tail of the first.
    const int n = static_cast<int> (input.size());
    Stereo out { std::vector<float> (input.size()), std::vector<float> (input.size()) };
    for (int start = 0; start < n; start += block)
    {
        const int count = std::min (block, n - start);
        tank.process (input.data() + start, input.data() + start, out.left.data() + start, out.right.data() + start, count);
    }
    return out;
}

// Needs n of at least 1, because the first sample is written without a check.
std::vector<float> impulse (int n)
{
    std::vector<float> v (static_cast<std::size_t> (n), 0.0f);
    v[0] = 1.0f;
    return v;
}

// The amplitude is fixed at 0.5, and the seed alone decides the samples, so two tanks fed the same
// seed can be compared bit for bit.
std::vector<float> noise (int n, unsigned seed) { return plate_tests::noise (n, seed, 0.5f); }

struct PreparedTank
{
    explicit PreparedTank (double rate = kRate, const TankParameters& p = engineParameters (20000.0),
                           double loopGain = engineLoopGain (2.0, 20000.0), TankConfig config = lumeralTankConfig())
    {
        // The tank is prepared for the rate and configuration first and given its parameters
        // second. The test that prepares a tank again keeps the same order.
        tank.prepare (rate, config);
        tank.setParameters (p, loopGain);
    }
    Tank tank;
};

// Compares with exact zero, so even the faintest sample counts as an arrival. Silence gives -1,
// which cannot match an expected position.
int firstNonZero (const std::vector<float>& v)
{
    const auto it = std::find_if (v.begin(), v.end(), [] (float x) { return x != 0.0f; });
    return it == v.end() ? -1 : static_cast<int> (it - v.begin());
}

// The lengths keep their durations when the rate changes, rounded to whole samples: 7900 x 44100 /
// 48000 = 7258.1 gives 7258, and 3193 gives 2933.6, so 2934.
TEST (Plate, LengthsFollowTheRate)
{
    struct Case
    {
        double rate;
        std::vector<int> loopAllpass;
        std::vector<int> lines;
        std::vector<int> inputAllpass; // empty: not checked
    };
    const std::vector<Case> cases = {
        { 48000.0, { 1192, 1611 }, { 7900, 7482, 3193, 4712, 6600, 5612 }, { 252, 190, 672, 491 } },
        { 44100.0, { 1095, 1480 }, { 7258, 6874, 2934, 4329, 6064, 5156 }, {} },
    };
    for (const Case& c : cases)
    {
        Tank tank;
        tank.prepare (c.rate, lumeralTankConfig());
        const TankLengths& l = tank.lengths();
        std::printf ("at %.0f Hz: input allpasses %d %d %d %d, loop allpasses %d %d, lines %d %d %d %d %d %d\n", c.rate,
                     l.inputAllpass[0], l.inputAllpass[1], l.inputAllpass[2], l.inputAllpass[3], l.loopAllpass[0],
                     l.loopAllpass[1], l.line[0], l.line[1], l.line[2], l.line[3], l.line[4], l.line[5]);
        // Copying the plain arrays into vectors makes the check compare element by element and
        // print both lists when it fails.
        EXPECT_EQ (std::vector<int> (l.loopAllpass, l.loopAllpass + 2), c.loopAllpass);
        EXPECT_EQ (std::vector<int> (l.line, l.line + 6), c.lines);
        if (! c.inputAllpass.empty())
        {
            EXPECT_EQ (std::vector<int> (l.inputAllpass, l.inputAllpass + 4), c.inputAllpass);
        }
    }
}

TEST (Plate, AnImpulseFirstArrivesThroughTheEarliestTaps)
{
    // The least pre-delay is one sample and is not added to a longer one: 0 ms gives 1 + 472 =
    // 473, while 10 ms gives 480 + 472 = 952. At 44100 Hz the tap at 472 moves to 472 x 0.91875 =
    // 433.65, rounded to 434.
    struct Case
    {
        double rate;
        double preDelayMs;
        int left;
        int right;
    };
    // One sample of pre-delay (also at 0 ms), then the earliest taps: left row 1 on line 1,
    // right row 1 on line 0.
    for (const Case c : { Case { 48000.0, 0.0, 473, 627 }, Case { 48000.0, 10.0, 480 + 472, 480 + 626 },
                          Case { 44100.0, 0.0, 1 + 434, 1 + 575 } })
    {
        TankParameters p = engineParameters (20000.0);
        p.preDelayMs = c.preDelayMs;
        PreparedTank t (c.rate, p);
        const Stereo out = run (t.tank, impulse (4000));
        std::printf ("first arrival at %.0f Hz, pre-delay %.0f ms: left %d, right %d\n", c.rate, c.preDelayMs,
                     firstNonZero (out.left), firstNonZero (out.right));
        EXPECT_EQ (firstNonZero (out.left), c.left);
        EXPECT_EQ (firstNonZero (out.right), c.right);
    }
}

// Arrival time and arrival level are both checked. The four lengths add up to 1605 samples, so the
// plain plate first sounds at 1 + 1605 + 472 = 2078 on the left and 2232 on the right, well inside
// the 6000 samples run.
TEST (Plate, DensityZeroMakesTheInputDiffusersPlainDelays)
{
    PreparedTank dense (kRate, engineParameters (20000.0, 1.0));
    PreparedTank plain (kRate, engineParameters (20000.0, 0.0));
    const Stereo d = run (dense.tank, impulse (6000));
    const Stereo p = run (plain.tank, impulse (6000));

    // With no diffusion each input allpass only delays by its length.
    const int through = 252 + 190 + 672 + 491;
    std::printf ("density 0: first arrival left %d, right %d\n", firstNonZero (p.left), firstNonZero (p.right));
    EXPECT_EQ (firstNonZero (p.left), 1 + through + 472);
    EXPECT_EQ (firstNonZero (p.right), 1 + through + 626);

    // At full density the first sample through the four allpasses is the input scaled by their
    // coefficients (0.375 twice, 0.3125 twice); without diffusion it arrives whole.
    const double expectedRatio = 0.375 * 0.375 * 0.3125 * 0.3125;
    // Each response is read at its own first arrival, 473 for the dense plate and 2078 for the
    // plain one. Both have then passed the same tap, so its gain cancels and only the product of
    // the allpass coefficients is left, about 0.0137.
    const double ratioLeft = d.left[473] / double (p.left[1 + through + 472]);
    const double ratioRight = d.right[627] / double (p.right[1 + through + 626]);
    std::printf ("first arrival, dense over plain: %.7f left, %.7f right (expected %.7f)\n", ratioLeft, ratioRight,
                 expectedRatio);
    EXPECT_NEAR (ratioLeft, expectedRatio, expectedRatio * 1e-5);
    EXPECT_NEAR (ratioRight, expectedRatio, expectedRatio * 1e-5);
}

/** Reverberation time from the backward-integrated energy decay of the impulse response: a
    line fitted from -5 to -35 dB, extended to 60 dB. */
double schroederT30 (const Stereo& response, double rate)
{
    const std::size_t n = response.left.size();
    std::vector<double> remaining (n + 1, 0.0);
    // Counts down with an unsigned index: the test happens before the decrement, so the body sees
    // n - 1 down to 0. Element n stays 0, which lets the last sample use the same sum as the
    // others.
    for (std::size_t i = n; i-- > 0;)
        remaining[i] = remaining[i + 1] + double (response.left[i]) * response.left[i]
                       + double (response.right[i]) * response.right[i];

    double sumT = 0.0, sumD = 0.0, sumTT = 0.0, sumTD = 0.0;
    long count = 0;
    bool started = false;
    for (std::size_t i = 0; i < n; ++i)
    {
        // The response must hold some energy, or this divides zero by zero. Where nothing remains
        // the logarithm is minus infinity, which ends the loop below.
        const double db = 10.0 * std::log10 (remaining[i] / remaining[0]);
        // The remaining energy never rises, so once the level has reached -5 dB it stays there and
        // the fit covers one unbroken stretch. Leaving out the first 5 dB keeps the early arrivals
        // from tilting the line.
        if (db > -5.0 && ! started)
            continue;
        started = true;
        if (db < -35.0)
            break;
        const double t = i / rate;
        sumT += t;
        sumD += db;
        sumTT += t * t;
        sumTD += t * db;
        ++count;
    }
    // Least-squares slope in dB per second. A slope of -20 gives 60 / 20 = 3 s. The fit needs at
    // least two samples between the two levels.
    const double slope = (count * sumTD - sumT * sumD) / (count * sumTT - sumT * sumT);
    return -60.0 / slope;
}

// The response is longer than the decay asked for: 10 s is measured over 14 s, by which time an
// ideal tail has fallen 84 dB. Cutting it there hardly bends a fit that stops at -35 dB. The
// tolerance is 15 %, so 2 s may measure 1.7 to 2.3 s.
TEST (Plate, ItRingsForTheDecayItIsAskedFor)
{
    std::printf ("decay asked | T30 measured at tone 7407 Hz | 12000 Hz | 20000 Hz\n");
    for (double decay : { 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 7.0, 10.0 })
    {
        std::printf ("%8.2f s  |", decay);
        for (double tone : { kCalibrationToneFloorHz, 12000.0, 20000.0 })
        {
            PreparedTank t (kRate, engineParameters (tone), engineLoopGain (decay, tone));
            const Stereo response = run (t.tank, impulse (static_cast<int> ((1.3 * decay + 1.0) * kRate)));
            const double t30 = schroederT30 (response, kRate);
            std::printf ("  %7.3f s (%+5.1f %%)", t30, 100.0 * (t30 - decay) / decay);
            EXPECT_NEAR (t30, decay, 0.15 * decay) << "decay " << decay << " s, tone " << tone << " Hz";
        }
        std::printf ("\n");
    }
}

// The run lasts 14 s for a 1 s decay and 68 s for a 10 s one, and at least about the last two
// seconds must be exactly zero. A tail that only sank to tiny values would fail.
TEST (Plate, ATailEndsInExactSilenceAndStaysThere)
{
    for (double decay : { 1.0, 10.0 })
    {
        PreparedTank t (kRate, engineParameters (12000.0), engineLoopGain (decay, 12000.0));
        const int n = static_cast<int> ((decay * 6.0 + 8.0) * kRate);
        const Stereo out = run (t.tank, impulse (n));
        int last = -1;
        // Searches from the end and stops at the first sample that is not zero in either channel.
        // If there is none, last stays -1 and the check that it is above 0 fails, so a silent
        // plate does not pass.
        for (int i = n - 1; i >= 0 && last < 0; --i)
            if (out.left[i] != 0.0f || out.right[i] != 0.0f)
                last = i;
        std::printf ("decay %.0f s: last non-zero output sample at %.2f s, then exact zeros to %.2f s\n", decay, last / kRate,
                     n / kRate);
        EXPECT_GT (last, 0);
        EXPECT_LT (last, n - static_cast<int> (2 * kRate));
    }
}

// The outputs must match bit for bit. Blocks of 37 leave a short last block of 33 from 144000
// samples, and blocks of 1 make every sample a block boundary. Modulation is at 2.0 so that moving
// taps are part of what has to repeat.
TEST (Plate, ResetMakesItRepeatItselfWhateverTheBlockSize)
{
    const std::vector<float> input = noise (static_cast<int> (3 * kRate), 5);
    PreparedTank t (kRate, engineParameters (9000.0, 1.0, 2.0), engineLoopGain (5.0, 9000.0));
    const Stereo first = run (t.tank, input, 512);
    t.tank.reset();
    // The parameters are not set again after the reset, so equality here also requires them to
    // survive it. After a second prepare they are set afresh.
    const Stereo again = run (t.tank, input, 37);
    EXPECT_EQ (first.left, again.left);
    EXPECT_EQ (first.right, again.right);

    PreparedTank fresh (kRate, engineParameters (9000.0, 1.0, 2.0), engineLoopGain (5.0, 9000.0));
    const Stereo other = run (fresh.tank, input, 1);
    EXPECT_EQ (first.left, other.left);
    EXPECT_EQ (first.right, other.right);

    // A second prepare starts over too.
    t.tank.prepare (kRate, lumeralTankConfig());
    t.tank.setParameters (engineParameters (9000.0, 1.0, 2.0), engineLoopGain (5.0, 9000.0));
    EXPECT_EQ (run (t.tank, input, 64).left, first.left);
}

/** The root-mean-square frequency of a stretch of signal, from the energy of its differences. */
double rmsFrequency (const Stereo& s, int from, int to, double rate)
{
    // Differencing a sine of frequency f scales it by 2 sin (pi f / rate), and the return line
    // inverts that: at 48000 Hz an 8000 Hz sine gives a ratio of 1, asin (0.5) is pi / 6, and the
    // result is 8000. The range excludes `to`, and `from` must be at least 1 because the sample
    // before it is read. A silent stretch gives NaN, which fails the comparisons.
    double energy = 0.0, slopeEnergy = 0.0;
    for (const std::vector<float>* ch : { &s.left, &s.right })
        for (int i = from; i < to; ++i)
        {
            const double x = (*ch)[i];
            const double d = x - (*ch)[i - 1];
            energy += x * x;
            slopeEnergy += d * d;
        }
    return rate / 3.14159265358979323846 * std::asin (0.5 * std::sqrt (slopeEnergy / energy));
}

// The tones must stay in rising order, since each late figure has to beat the previous one by more
// than 5 %. The first is compared with 0.
TEST (Plate, ABrighterToneGivesABrighterTail)
{
    double previous = 0.0;
    for (double tone : { 1500.0, 4000.0, 8890.0, 14000.0, 20000.0 })
    {
        PreparedTank t (kRate, engineParameters (tone), engineLoopGain (3.0, tone));
        const Stereo out = run (t.tank, impulse (static_cast<int> (2.5 * kRate)));
        const double early = rmsFrequency (out, static_cast<int> (0.3 * kRate), static_cast<int> (0.8 * kRate), kRate);
        const double late = rmsFrequency (out, static_cast<int> (1.5 * kRate), static_cast<int> (2.5 * kRate), kRate);
        std::printf ("tone %7.0f Hz: tail's rms frequency %7.1f Hz at 0.3-0.8 s, %7.1f Hz at 1.5-2.5 s\n", tone, early,
                     late);
        EXPECT_GT (late, previous * 1.05) << "tone " << tone;
        EXPECT_LT (late, early) << "the damping darkens the tail as it goes";
        previous = late;
    }
}

TEST (Plate, LoopGainIsHeldBelowUnity)
{
    const std::vector<float> input = noise (static_cast<int> (2 * kRate), 21);
    PreparedTank limited (kRate, engineParameters (20000.0), 0.97);
    PreparedTank over (kRate, engineParameters (20000.0), 1.2);
    EXPECT_EQ (run (over.tank, input).left, run (limited.tank, input).left);

    PreparedTank none (kRate, engineParameters (20000.0), 0.0);
    PreparedTank negative (kRate, engineParameters (20000.0), -0.5);
    EXPECT_EQ (run (negative.tank, input).right, run (none.tank, input).right);
}

/** The standard plate with every tap held on its delay. */
struct FixedTapConfig
{
    // The configuration refers to its tap rows by pointer, so the rows are copied into vectors
    // that can be edited and the pointers are turned to those. They are valid only while this
    // object lives, and a copy of it would still point at the rows of the original.
    FixedTapConfig()
    {
        const TankConfig standard = lumeralTankConfig();
        leftRows.assign (standard.leftTaps, standard.leftTaps + standard.tapCount);
        rightRows.assign (standard.rightTaps, standard.rightTaps + standard.tapCount);
        for (auto* rows : { &leftRows, &rightRows })
            for (TankTapRow& row : *rows)
            {
                // Counted before the next line wipes the value. The total covers both channels and
                // lets a test confirm that there was some wander to remove.
                wandering += row.wanderMs != 0.0f ? 1 : 0;
                row.wanderMs = 0.0f;
            }
        config = standard;
        config.leftTaps = leftRows.data();
        config.rightTaps = rightRows.data();
    }
    std::vector<TankTapRow> leftRows, rightRows;
    TankConfig config;
    int wandering = 0;
};

// Zero modulation with the standard taps must equal full modulation with fixed taps. The third
// plate, with both wander and modulation, must differ, or the equality would prove nothing.
TEST (Plate, WithoutModulationTheWanderingTapsStayOnTheirDelays)
{
    const FixedTapConfig fixed;
    // With no wandering rows the fixed configuration would be the standard one.
    EXPECT_EQ (fixed.wandering, 6);

    const std::vector<float> input = noise (static_cast<int> (3 * kRate), 8);
    const double gain = engineLoopGain (4.0, 12000.0);
    PreparedTank still (kRate, engineParameters (12000.0, 1.0, 0.0), gain);
    PreparedTank fixedTaps (kRate, engineParameters (12000.0, 1.0, 1.0), gain, fixed.config);
    PreparedTank moving (kRate, engineParameters (12000.0, 1.0, 1.0), gain);
    const Stereo a = run (still.tank, input);
    const Stereo b = run (fixedTaps.tank, input);
    const Stereo c = run (moving.tank, input);
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
    EXPECT_NE (a.left, c.left);
    EXPECT_NE (a.right, c.right);
}

TEST (Plate, TheWanderDepthGlidesUnlessTheChangeIsSnapped)
{
    // The taps do not feed the loop, so once the wander depth is 0 the plate's output is the
    // fixed-tap plate's, whatever the taps did before.
    const FixedTapConfig fixed;
    const std::vector<float> before = noise (static_cast<int> (kRate), 12);
    const std::vector<float> after = noise (static_cast<int> (8 * kRate), 13);
    const double gain = engineLoopGain (3.0, 12000.0);

    PreparedTank reference (kRate, engineParameters (12000.0, 1.0, 1.0), gain, fixed.config);
    // Warm-up whose output is dropped. The reference hears the same first second as the plate
    // under test, so both loops hold the same signal when the compared stretch begins.
    run (reference.tank, before);
    const Stereo expected = run (reference.tank, after);

    for (bool snapped : { true, false })
    {
        PreparedTank t (kRate, engineParameters (12000.0, 1.0, 1.0), gain);
        run (t.tank, before);
        // The request has to come before the change it applies to.
        if (snapped)
            t.tank.snapNextChange();
        t.tank.setParameters (engineParameters (12000.0, 1.0, 0.0), gain);
        const Stereo out = run (t.tank, after);

        double early = 0.0, late = 0.0;
        for (int i = 0; i < static_cast<int> (kRate); ++i)
        {
            early = std::max (early, double (std::fabs (out.left[i] - expected.left[i])));
            // Pairs each sample of the first second with the one seven seconds later, which ends
            // at index 383999, the last of the eight seconds.
            const int lastSecond = i + 7 * static_cast<int> (kRate);
            late = std::max (late, double (std::fabs (out.left[lastSecond] - expected.left[lastSecond])));
        }
        std::printf ("modulation 100 %% -> 0 %% %s: largest difference from fixed taps %.3g in the first second, "
                     "%.3g in the eighth\n", snapped ? "snapped" : "gliding", early, late);
        if (snapped)
        {
            EXPECT_EQ (out.left, expected.left);
            EXPECT_EQ (out.right, expected.right);
        }
        else
        {
            // The first bound shows that the depth did not jump to zero, the second that the glide
            // has practically finished by the eighth second.
            EXPECT_GT (early, 1e-3);
            EXPECT_LT (late, early * 1e-2);
        }
    }
}

// Input and output share their buffers, so a sample written before the matching input was read
// would corrupt the result. Both plates use blocks of 300, leaving the shared memory as the thing
// that differs.
TEST (Plate, ProcessingInPlaceGivesTheSameOutput)
{
    const std::vector<float> input = noise (static_cast<int> (kRate), 14);
    PreparedTank a, b;
    const Stereo apart = run (a.tank, input, 300);
    Stereo inPlace { input, input };
    for (int start = 0; start < static_cast<int> (input.size()); start += 300)
    {
        const int count = std::min (300, static_cast<int> (input.size()) - start);
        b.tank.process (inPlace.left.data() + start, inPlace.right.data() + start, inPlace.left.data() + start,
                        inPlace.right.data() + start, count);
    }
    EXPECT_EQ (inPlace.left, apart.left);
    EXPECT_EQ (inPlace.right, apart.right);
}
} // namespace
