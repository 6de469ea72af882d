/*
 * Feeds impulses, tones and noise through the engine and checks what comes out, sample by sample
 * where timing matters and by energy where pitch or level does. Some tests drive the engine
 * directly: preparedEngine makes one, Settings hands it parameters and render feeds it in calls of
 * a chosen size. Others go through EngineHost with a parameter snapshot. The order of calls
 * counts: prepare comes first, the first settings after it take effect at once, and later ones may
 * fade or wait. Tests that compare two runs therefore start each from a fresh engine or host.
 */
#include "HostFixture.h"
#include "space/engines/LumeralEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

using namespace keldaworks::space::engines;
using namespace lumeral::testing;

namespace
{
constexpr double kRate = 48000.0;

// No settings are applied yet, so the caller's first applyTo is the one that lands without a fade.
std::unique_ptr<Lumeral> preparedEngine (double rate = kRate)
{
    auto e = std::make_unique<Lumeral>();
    e->prepare (rate);
    return e;
}

/** The engine's settings as the host hands them over, from plain values. */
struct Settings
{
    // The values are positional and follow the order in which the parameter structs declare their
    // fields; reordering those fields would change these defaults.
    TankParameters tank { 0.0, 200.0, 8890.0, 1.0, 1.0, 12, 20000.0, 6, 1.0 };
    double decay = 4.0;
    CloudParameters cloud { 0.6, 12, 0, -6.0, 0.0 };

    void applyTo (Lumeral& e) const { e.setParameters (tank, decay, cloud); }
};

/** Runs the engine over `in` in calls of `callSize`, returning its output. */
Stereo render (Lumeral& e, const Stereo& in, int callSize)
{
    // callSize must be positive, or the offset would not advance.
    Stereo out (in.size());
    for (size_t offset = 0; offset < in.size(); offset += (size_t) callSize)
    {
        // The last call takes what is left: 100 samples in calls of 64 become 64 and 36.
        const int n = (int) std::min<size_t> ((size_t) callSize, in.size() - offset);
        e.process (in.left.data() + offset, in.right.data() + offset, out.left.data() + offset,
                   out.right.data() + offset, n);
    }
    return out;
}

// Returns the length when everything is zero, so a silent signal cannot be mistaken for one that
// starts at 0.
size_t firstNonZero (const std::vector<float>& v)
{
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] != 0.0f)
            return i;
    return v.size();
}

/** Energy of one frequency over a stretch, with a Hann window against leakage. */
double toneEnergy (const std::vector<float>& v, size_t from, size_t to, double frequency, double rate)
{
    // Correlates the stretch with a cosine and a sine, so the tone's phase does not matter.
    // Dividing by n squared makes stretches of different lengths comparable: a steady sine of
    // amplitude A gives about A x A / 16, which is 0.0156 for 0.5. The stretch must not be empty,
    // since n is a divisor.
    const size_t n = to - from;
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * M_PI * (double) i / (double) n);
        const double phase = 2.0 * M_PI * frequency * (double) (from + i) / rate;
        re += w * v[from + i] * std::cos (phase);
        im += w * v[from + i] * std::sin (phase);
    }
    return (re * re + im * im) / ((double) n * (double) n);
}

// A sine for the first `seconds`, then silence up to `totalSeconds`. With 0.15 and 1.6 that is
// 7200 samples of tone in 76800, which leaves the tail free of direct input.
Stereo burst (double frequency, double seconds, double totalSeconds, float amplitude = 0.5f)
{
    auto s = sine ((size_t) (totalSeconds * kRate), frequency, kRate, amplitude);
    for (size_t i = (size_t) (seconds * kRate); i < s.size(); ++i)
        s.left[i] = s.right[i] = 0.0f;
    return s;
}
} // namespace

TEST (Engine, SilentBeforePrepare)
{
    Lumeral e;
    Stereo in = noise (100, 0.5f);
    Stereo out (100);
    // The buffers start at 3 so that the zeros expected below must have been written by the
    // engine.
    out.left.assign (100, 3.0f);
    out.right.assign (100, 3.0f);
    e.process (in.left.data(), in.right.data(), out.left.data(), out.right.data(), 100);
    EXPECT_EQ (out.left, std::vector<float> (100, 0.0f));
    EXPECT_EQ (out.right, std::vector<float> (100, 0.0f));
}

TEST (Engine, PreDelayPutsTheFirstOutputExactlyWhereItBelongs)
{
    // The plate's first taps answer after 473 (left) and 627 (right) samples at 48 kHz; a
    // 10 ms pre-delay (479 samples) comes on top. The first change after prepare lands at once.
    const std::tuple<double, size_t, size_t> cases[] = { { 0.0, 473, 627 }, { 10.0, 952, 1106 } };
    for (const auto& [ms, left, right] : cases)
    {
        // Each case needs its own engine: on a used one the new pre-delay would fade in instead of
        // landing at once.
        auto e = preparedEngine();
        Settings s;
        s.tank.preDelayMs = ms;
        s.cloud.amount = 0.0;
        s.applyTo (*e);
        Stereo in (3000);
        in.left[0] = in.right[0] = 1.0f;
        const auto out = render (*e, in, 64);
        EXPECT_EQ (firstNonZero (out.left), left) << ms;
        EXPECT_EQ (firstNonZero (out.right), right) << ms;
    }
}

TEST (Engine, DelaysInSamples)
{
    // The expected count is one less than the plain conversion: 10 ms is 480 samples and gives
    // 479. It stays within 0 and 11999, so 400 ms reads the same as 250 ms and a negative time
    // gives 0.
    const std::tuple<double, int> preDelays[] = { { 0.0, 0 }, { 1.0, 47 }, { 10.0, 479 }, { 250.0, 11999 }, { 400.0, 11999 }, { -5.0, 0 } };
    for (const auto& [ms, samples] : preDelays)
    {
        auto e = preparedEngine();
        Settings s;
        s.tank.preDelayMs = ms;
        s.applyTo (*e);
        EXPECT_EQ (e->preDelaySamples(), samples) << ms;
    }
    // Bloom comes on top of a fixed 64 samples: 300 ms is 14400 + 64 = 14464. Longer times stop at
    // that value.
    const std::tuple<double, int> blooms[] = { { 0.0, 64 }, { 300.0, 14464 }, { 1000.0, 14464 } };
    for (const auto& [ms, samples] : blooms)
    {
        auto e = preparedEngine();
        Settings s;
        s.cloud.bloomMs = ms;
        s.applyTo (*e);
        EXPECT_EQ (e->bloomDelaySamples(), samples) << ms;
    }
}

TEST (Engine, BloomMovesTheFirstFedBackSampleByItsLength)
{
    // Returns the index of the sample after which the feedback meter first leaves zero. Calls of
    // one sample let the meter be read after each sample; only the first carries the impulse. If
    // nothing is fed back within 40000 samples it returns 0.
    auto firstFeedback = [] (double bloomMs) {
        auto e = preparedEngine();
        Settings s;
        s.cloud.amount = 1.0;
        s.cloud.bloomMs = bloomMs;
        s.applyTo (*e);
        float inL = 1.0f, inR = 1.0f, outL, outR;
        for (size_t i = 0; i < 40000; ++i)
        {
            e->process (&inL, &inR, &outL, &outR, 1);
            inL = inR = 0.0f;
            if (e->feedbackRms() != 0.0f)
                return i;
        }
        return (size_t) 0;
    };
    const size_t plain = firstFeedback (0.0);
    const size_t bloomed = firstFeedback (300.0);
    std::printf ("first fed-back sample: %zu without bloom, %zu with 300 ms\n", plain, bloomed);
    // Rules out the "nothing found" result for the plain run. A 0 from the bloomed run would wrap
    // the unsigned difference below and fail there.
    ASSERT_GT (plain, 0u);
    // The difference is the bloom alone, 300 ms x 48 samples, because the fixed 64 samples are in
    // both runs and cancel.
    EXPECT_EQ (bloomed - plain, 14400u);
}

TEST (Engine, FeedbackGainAndCutoffRules)
{
    struct Case
    {
        int interval;
        double decay, amount, gain, cutoff;
    };
    // The gain is 0.9 x amount / sqrt (decay x 0.48 + 0.35): a decay of 10 gives 4.8 + 0.35 =
    // 5.15. The last row shows the limits, as a decay of 30 counts as 10 and an amount of 2 as 1.
    // Short decays leave that line: 0.25 would give 0.47, but 0.66 is expected. The cutoff is
    // 48000 / (4 x pitch ratio), at most 6000 Hz: +24 has ratio 4 and gives 3000, while -12 would
    // give 24000 and is capped.
    const Case cases[] = {
        { 12, 10.0, 1.0, 0.9 / std::sqrt (5.15), 6000.0 },
        { 12, 0.25, 1.0, 0.9 / std::sqrt (0.66), 6000.0 },
        { 24, 4.0, 0.5, 0.45 / std::sqrt (4.0 * 0.48 + 0.35), 3000.0 },
        { -12, 4.0, 0.0, 0.0, 6000.0 },
        { 7, 30.0, 2.0, 0.9 / std::sqrt (5.15), 6000.0 }, // 48000 / (4 x 1.498) is above the 6 kHz cap
    };
    for (const auto& c : cases)
    {
        auto e = preparedEngine();
        Settings s;
        s.cloud.interval = c.interval;
        s.cloud.amount = c.amount;
        s.decay = c.decay;
        s.applyTo (*e);
        EXPECT_NEAR (e->feedbackGainTarget(), c.gain, 1e-6) << c.interval << " " << c.decay;
        EXPECT_NEAR (e->feedbackCutoff(), c.cutoff, 1e-9) << c.interval;
    }
}

TEST (Engine, CutoffIsLoweredAtOnceAndRaisedOnlyAfterItsCountdown)
{
    auto e = preparedEngine();
    Settings s;
    s.applyTo (*e); // +12: 6000 Hz
    Stereo quiet (64);
    // One whole sub-block takes the engine past its first settings and leaves the phase at 0, so
    // the countdown below starts on a boundary.
    render (*e, quiet, 64);

    s.cloud.interval = 24;
    s.applyTo (*e);
    // No sample has been processed since the change, so the lower cutoff must come from
    // setParameters itself.
    EXPECT_EQ (e->feedbackCutoff(), 3000.0);

    s.cloud.interval = 12;
    s.applyTo (*e);
    // The raise is only pending: the cutoff in use stays at 3000 while the target already reads
    // 6000.
    EXPECT_EQ (e->feedbackCutoff(), 3000.0);
    EXPECT_EQ (e->feedbackCutoffTarget(), 6000.0);

    // 50 ms is 2400 samples; the countdown runs at 64-sample boundaries, so the raise lands at
    // the 38th one: 2432 samples later.
    Stereo run (2431);
    // Stops one sample short of the 38th boundary; the single sample that follows completes it.
    render (*e, run, 64);
    EXPECT_EQ (e->feedbackCutoff(), 3000.0);
    Stereo one (1);
    render (*e, one, 1);
    EXPECT_EQ (e->feedbackCutoff(), 6000.0);
}

// The 64-sample grid runs on across calls instead of restarting with each: 36 samples are left
// over from the first call, and 28 more complete the sub-block.
TEST (Engine, SubBlocksFollowTheRunningPhase)
{
    auto e = preparedEngine();
    Stereo in (100);
    render (*e, in, 100); // 64 + 36
    EXPECT_EQ (e->subBlockPhase(), 36);
    Stereo more (28);
    render (*e, more, 28);
    EXPECT_EQ (e->subBlockPhase(), 0);
}

TEST (Engine, ParameterChangesThatAreNotNumbersAreIgnored)
{
    // Engine a is the control. Both get the same valid settings, then only b gets the bad ones, so
    // any that took hold would make the outputs differ.
    auto a = preparedEngine();
    auto b = preparedEngine();
    Settings s;
    s.decay = 2.0;
    s.applyTo (*a);
    s.applyTo (*b);

    auto bad = s;
    bad.decay = std::numeric_limits<double>::quiet_NaN();
    bad.tank.toneHz = std::numeric_limits<double>::infinity();
    bad.cloud.amount = std::numeric_limits<double>::quiet_NaN();
    bad.cloud.interval = 0;  // no interval: keeps +12
    bad.cloud.voiceB = 30;   // beyond two octaves: ignored
    bad.applyTo (*b);

    const auto in = noise (20000, 0.3f);
    const auto outA = render (*a, in, 256);
    const auto outB = render (*b, in, 256);
    // Exact equality also catches a NaN in the output, because NaN does not equal itself.
    EXPECT_EQ (outA.left, outB.left);
    EXPECT_EQ (outA.right, outB.right);
}

TEST (Engine, NonFiniteInputSoundsLikeSilenceAndHugeInputIsClamped)
{
    // The reference holds what the engine should make of the spoiled samples: 0 for NaN and
    // infinity, 8 for the huge value.
    auto reference = noise (8000, 0.3f);
    auto spoiled = reference;
    spoiled.left[100] = std::numeric_limits<float>::quiet_NaN();
    spoiled.right[200] = -std::numeric_limits<float>::infinity();
    reference.left[100] = 0.0f;
    reference.right[200] = 0.0f;
    spoiled.left[300] = 1e6f;
    reference.left[300] = 8.0f;

    auto a = preparedEngine();
    auto b = preparedEngine();
    EXPECT_EQ (render (*a, reference, 64).left, render (*b, spoiled, 64).left);
}

TEST (Engine, OutputDoesNotDependOnCallSize)
{
    // One second of noise, then one of silence, so the tail is compared as well as the driven
    // part.
    auto in = noise ((size_t) (2 * kRate), 0.4f);
    for (size_t i = in.size() / 2; i < in.size(); ++i)
        in.left[i] = in.right[i] = 0.0f;

    auto snapshot = lumeral::worstCaseSnapshot();
    snapshot.freeze = false;

    Stereo reference;
    // The first size supplies the reference. Calls of 13 and 100 do not line up with the 64-sample
    // sub-blocks, so they would expose state that is updated per call rather than per sub-block.
    for (int callSize : { 512, 1, 13, 64, 100 })
    {
        // A fresh host for every size, prepared for the largest call, so no state carries over
        // from the run before.
        lumeral::EngineHost host;
        host.prepare (kRate, 512);
        auto out = in;
        run (host, snapshot, out, callSize);
        if (reference.size() == 0)
        {
            reference = out;
            continue;
        }
        EXPECT_EQ (out.left, reference.left) << "calls of " << callSize;
        EXPECT_EQ (out.right, reference.right) << "calls of " << callSize;
    }
}

TEST (Engine, EveryPassClimbsByTheInterval)
{
    struct Case
    {
        int interval;
        double f0;
    };
    // Frequencies chosen so both shifted copies stay inside the loop's pass band.
    const Case cases[] = { { 12, 440.0 }, { 7, 440.0 }, { 5, 440.0 }, { -12, 1760.0 } };
    for (const auto& c : cases)
    {
        // The pitch ratio of one pass. For +12 it is 2, so 440 Hz should show up at 880 after one
        // pass and at 1760 after two.
        const double r = std::pow (2.0, c.interval / 12.0);
        const auto input = burst (c.f0, 0.15, 1.6);

        // Measures the first and second shifted tones in the left output. The window opens at 0.35
        // s, 0.2 s after the burst ends, so it sees only what the engine still sounds.
        auto tailEnergies = [&] (double amount) {
            auto e = preparedEngine();
            Settings s;
            s.cloud.interval = c.interval;
            s.cloud.amount = amount;
            s.applyTo (*e);
            const auto out = render (*e, input, 256);
            const size_t from = (size_t) (0.35 * kRate), to = (size_t) (1.6 * kRate);
            return std::pair<double, double> { toneEnergy (out.left, from, to, c.f0 * r, kRate),
                                               toneEnergy (out.left, from, to, c.f0 * r * r, kRate) };
        };
        const auto [once, twice] = tailEnergies (1.0);
        // The same burst without feedback gives the baseline, which takes out whatever the plate
        // and the burst's abrupt end put at those frequencies.
        const auto [onceDry, twiceDry] = tailEnergies (0.0);
        // The floor of 1e-30 keeps a silent baseline from dividing by zero.
        const double firstRise = 10.0 * std::log10 (once / std::max (onceDry, 1e-30));
        const double secondRise = 10.0 * std::log10 (twice / std::max (twiceDry, 1e-30));
        std::printf ("interval %+d from %.1f Hz: %.1f Hz %+.1f dB, %.1f Hz %+.1f dB over no feedback\n", c.interval,
                     c.f0, c.f0 * r, firstRise, c.f0 * r * r, secondRise);
        // 20 dB is a hundredfold rise in energy.
        EXPECT_GT (firstRise, 20.0) << c.interval;
        EXPECT_GT (secondRise, 20.0) << c.interval;
    }
}

TEST (Engine, VoiceBAddsTheInputShiftedOnce)
{
    auto e = preparedEngine();
    Settings s;
    // With the feedback off, a tone at the shifted pitch can only come from voice B.
    s.cloud.amount = 0.0;
    s.cloud.voiceB = 7;
    s.cloud.voiceBLevelDb = 0.0;
    s.applyTo (*e);
    EXPECT_EQ (e->activeVoiceB(), 7);

    const auto input = sine ((size_t) kRate, 440.0, kRate, 0.5f);
    auto out = Stereo (input.size());
    std::vector<float> meter;
    // Every call is a full 480 samples with no shorter last one, so the length must be a multiple
    // of 480: 48000 gives 100 calls.
    for (size_t offset = 0; offset < input.size(); offset += 480)
    {
        e->process (input.left.data() + offset, input.right.data() + offset, out.left.data() + offset,
                    out.right.data() + offset, 480);
        meter.push_back (e->voiceBRms());
    }
    const size_t from = (size_t) (0.4 * kRate), to = (size_t) kRate;
    // 440 Hz raised by seven semitones is 440 x 2^(7/12) = 659.255 Hz. 550 Hz lies about midway
    // between input and shifted tone, so it shows the background.
    const double fifth = toneEnergy (out.left, from, to, 659.255, kRate);
    const double between = toneEnergy (out.left, from, to, 550.0, kRate);
    std::printf ("voice B +7: 659.26 Hz stands %.1f dB over 550 Hz; meter %.3f\n",
                 10.0 * std::log10 (fifth / between), meter.back());
    EXPECT_GT (fifth / between, 1000.0);
    // The shifted sine keeps the input's level: RMS 0.5 / sqrt 2.
    EXPECT_NEAR (meter.back(), 0.5 / std::sqrt (2.0), 0.02);

    // The meter follows the level: -12 dB quarters it.
    s.cloud.voiceBLevelDb = -12.0;
    s.applyTo (*e);
    Stereo more = sine (24000, 440.0, kRate, 0.5f);
    auto moreOut = render (*e, more, 480);
    // About 0.3536 x 0.2512 = 0.089.
    EXPECT_NEAR (e->voiceBRms(), 0.5 / std::sqrt (2.0) * std::pow (10.0, -12.0 / 20.0), 0.01);

    // Off: the voice fades with its 30 ms glide, stops, and its meter reads exactly 0.
    s.cloud.voiceB = 0;
    s.applyTo (*e);
    // Half a second is far longer than the glide, so the voice has stopped by the end.
    render (*e, more, 480);
    EXPECT_EQ (e->activeVoiceB(), 0);
    EXPECT_EQ (e->voiceBRms(), 0.0f);
}

TEST (DelaySwitcher, CrossfadesLinearlyAndHoldsALaterChangeUntilTheFirstEnds)
{
    // A ring whose every slot holds its own index shows exactly where a read tapped it.
    std::vector<float> ring (1024);
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = (float) i;
    // Masking wraps an index only because the ring's length, 1024, is a power of two.
    const int mask = 1023;

    DelaySwitcher d;
    d.length = 10;
    d.jump (100);
    const int w = 500;
    // jump takes effect without a crossfade: slot 500 - 100 = 400 is read alone.
    EXPECT_EQ (d.read (ring, mask, w), 400.0f);

    d.request (200); // 100 -> 200 over 10 reads
    d.request (300); // waits for the running crossfade, and is the one that stays
    std::vector<float> seen;
    for (int i = 0; i < 25; ++i)
        seen.push_back (d.read (ring, mask, w + i));

    // The first crossfade: y = old + (new - old) x (10 - c) / 10 with c counting 10 down to 1.
    for (int i = 0; i < 10; ++i)
    {
        const float old = (float) (w + i - 100), fresh = (float) (w + i - 200);
        // At i = 5 the taps read 405 and 305, and the halfway mix is 355. At i = 0 the old tap
        // still sounds alone.
        EXPECT_FLOAT_EQ (seen[(size_t) i], old + (fresh - old) * (float) i / 10.0f) << i;
    }
    // Then the waiting change crossfades from 200 to 300, and 300 stays.
    for (int i = 10; i < 20; ++i)
    {
        const float old = (float) (w + i - 200), fresh = (float) (w + i - 300);
        EXPECT_FLOAT_EQ (seen[(size_t) i], old + (fresh - old) * (float) (i - 10) / 10.0f) << i;
    }
    for (int i = 20; i < 25; ++i)
        EXPECT_EQ (seen[(size_t) i], (float) (w + i - 300)) << i;
    // The counter at 0 means that no crossfade is running and none is waiting.
    EXPECT_EQ (d.current, 300);
    EXPECT_EQ (d.counter, 0);
}

TEST (Engine, PreDelayChangeCrossfadesOverTwentyMilliseconds)
{
    // 10 ms to 100 ms: for 960 samples both taps sound, so an impulse fed during the fade
    // reaches the plate from both; afterwards only the new tap carries it.
    auto e = preparedEngine();
    Settings s;
    s.cloud.amount = 0.0;
    s.tank.preDelayMs = 10.0;
    s.applyTo (*e);
    s.tank.preDelayMs = 100.0;
    // This is the second change since prepare, so it starts a crossfade where the first one
    // jumped.
    s.applyTo (*e);
    // The new length is reported at once, before any of the fade has been processed.
    EXPECT_EQ (e->preDelaySamples(), 4799);

    Stereo in (8000);
    in.left[0] = in.right[0] = 1.0f;
    const auto out = render (*e, in, 64);
    // The impulse written at 0 is read by the old tap at 479 (half way into the fade, so at half
    // level) and by the new one at 4799, after the fade: 473 samples later each reaches the output.
    EXPECT_EQ (firstNonZero (out.left), 952u);
    // The new tap's copy is due at 4799 + 473 = 5272, so the search starts there.
    std::vector<float> late (out.left.begin() + 4799 + 473, out.left.end());
    EXPECT_NE (firstNonZero (late), late.size());
}

TEST (Engine, StaysBoundedAtEveryIntervalAndDecay)
{
    const int intervals[] = { 12, 7, 5, 19, 24, -12 };
    const double decays[] = { 0.25, 4.0, 10.0 };
    const size_t noiseLength = (size_t) (2 * kRate), silenceLength = (size_t) (20 * kRate);
    // Two seconds of noise excite the loop, and twenty seconds of silence then show whether it
    // dies away.
    auto input = noise (noiseLength + silenceLength, 0.5f);
    for (size_t i = noiseLength; i < input.size(); ++i)
        input.left[i] = input.right[i] = 0.0f;

    for (int interval : intervals)
        for (double decay : decays)
        {
            lumeral::params::Snapshot s;
            s.amount = 1.0f;
            s.interval = interval;
            s.decay = (float) decay;
            s.density = 125.0f;
            s.mod = 200.0f;
            s.mix = 100.0f;
            lumeral::EngineHost host;
            host.prepare (kRate, 512);
            auto out = input;
            run (host, s, out, 512);

            bool finite = true;
            // Stops at the first sample that is not finite.
            for (size_t i = 0; i < out.size() && finite; ++i)
                finite = std::isfinite (out.left[i]) && std::isfinite (out.right[i]);
            ASSERT_TRUE (finite) << interval << " " << decay;

            // Compares the last half second of noise with the last half second of the whole run.
            const double start = rmsStereo (out, noiseLength - (size_t) kRate / 2, noiseLength);
            const double end = rmsStereo (out, out.size() - (size_t) kRate / 2, out.size());
            const double fall = toDb (end) - toDb (start);
            std::printf ("interval %+3d decay %5.2f s: end %+.1f dB against the noise\n", interval, decay, fall);
            // Only decays up to 4 s must have fallen by 40 dB; the 10 s runs are just required to
            // stay finite.
            if (decay <= 4.0)
            {
                EXPECT_LT (fall, -40.0) << interval << " " << decay;
            }
        }
}
