#include "HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

using namespace lumeral;
using namespace lumeral::testing;

namespace
{
constexpr double kRate = 48000.0;

std::unique_ptr<EngineHost> preparedHost (int maxChunk = 512)
{
    auto host = std::make_unique<EngineHost>();
    EXPECT_TRUE (host->prepare (kRate, maxChunk));
    return host;
}

Stereo impulse (size_t n)
{
    Stereo s (n);
    s.left[0] = s.right[0] = 1.0f;
    return s;
}

bool isSubnormal (float x) { return x != 0.0f && std::fabs (x) < FLT_MIN; }
} // namespace

TEST (EngineHost, RefusesUnusableSampleRatesAndThenLeavesBuffersAlone)
{
    const double rates[] = { 0.0, -48000.0, 7999.0, 768001.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity() };
    for (double rate : rates)
    {
        EngineHost host;
        EXPECT_FALSE (host.prepare (rate, 512)) << rate;
        EXPECT_FALSE (host.isPrepared());
        auto signal = noise (256, 0.5f);
        const auto before = signal;
        run (host, params::Snapshot {}, signal, 256);
        EXPECT_EQ (signal.left, before.left) << rate;
        EXPECT_EQ (signal.right, before.right) << rate;
        EXPECT_EQ (host.meters().inputLevel, 0.0f);
    }
    EngineHost host;
    EXPECT_TRUE (host.prepare (8000.0, 64));
    EXPECT_TRUE (host.prepare (768000.0, 64));
}

TEST (EngineHost, NullOrEmptyCallsLeaveBuffersUntouchedAndMetersZero)
{
    auto host = preparedHost();
    auto signal = noise (64, 0.5f);
    host->process (params::Snapshot {}, signal.left.data(), signal.right.data(), 64);
    ASSERT_GT (host->meters().inputLevel, 0.0f);

    const auto before = signal;
    host->process (params::Snapshot {}, nullptr, signal.right.data(), 64);
    EXPECT_EQ (host->meters().inputLevel, 0.0f);
    host->process (params::Snapshot {}, signal.left.data(), signal.right.data(), 0);
    host->process (params::Snapshot {}, signal.left.data(), signal.right.data(), -4);
    EXPECT_EQ (signal.left, before.left);
    EXPECT_EQ (signal.right, before.right);
}

TEST (EngineHost, MixLaw)
{
    // The wet part of an impulse response first arrives hundreds of samples late, so sample 0
    // shows the dry gain alone; later samples show the wet gain against the 50 % run.
    struct Case
    {
        float mix, dry, wet;
    };
    const float w50 = (float) std::pow (10.0, -0.54);
    const Case cases[] = {
        { 0.0f, 1.0f, 0.0f },       { 35.0f, 1.0f, w50 * 0.35f / 0.65f }, { 50.0f, 1.0f, w50 },
        { 75.0f, 1.0f / 3.0f, w50 }, { 100.0f, 0.0f, w50 },                { 150.0f, 0.0f, w50 },
        { -20.0f, 1.0f, 0.0f },
    };

    params::Snapshot s;
    s.mix = 50.0f;
    auto reference = impulse (4000);
    run (*preparedHost(), s, reference, 512);

    for (const auto& c : cases)
    {
        auto host = preparedHost();
        s.mix = c.mix;
        auto out = impulse (4000);
        run (*host, s, out, 512);
        EXPECT_NEAR (host->dryGain(), c.dry, 1e-6f) << c.mix;
        EXPECT_NEAR (host->wetGain(), c.wet, 1e-6f) << c.mix;
        EXPECT_NEAR (out.left[0], c.dry, 1e-6f) << c.mix;

        double wetEnergy = 0.0, referenceEnergy = 0.0;
        for (size_t i = 1; i < out.size(); ++i)
        {
            wetEnergy += double (out.left[i]) * out.left[i];
            referenceEnergy += double (reference.left[i]) * reference.left[i];
        }
        ASSERT_GT (referenceEnergy, 0.0);
        EXPECT_NEAR (std::sqrt (wetEnergy / referenceEnergy), c.wet / w50, 1e-4) << c.mix;
    }
}

TEST (EngineHost, OutputGainIsClampedToItsRange)
{
    const std::pair<float, double> cases[] = {
        { 0.0f, 1.0 }, { 12.0f, 3.98107 }, { 30.0f, 3.98107 }, { -24.0f, 0.0630957 }, { -90.0f, 0.0630957 }, { -6.0f, 0.501187 },
    };
    for (const auto& [db, gain] : cases)
    {
        auto host = preparedHost();
        params::Snapshot s;
        s.mix = 0.0f;
        s.output = db;
        auto out = impulse (16);
        run (*host, s, out, 16);
        EXPECT_NEAR (out.left[0], gain, gain * 1e-5) << db;
    }
}

TEST (EngineHost, BypassGlidesToTheRawInputWithoutAClick)
{
    constexpr size_t n = 48000;
    const auto input = noise (n, 0.5f);
    params::Snapshot s;
    s.mix = 60.0f;

    // The same processing without bypass, to know the processed signal's own steps.
    auto processed = input;
    run (*preparedHost(), s, processed, 256);

    auto host = preparedHost();
    auto out = input;
    constexpr size_t switchAt = 47 * 256; // the first sample of a call
    for (size_t offset = 0; offset < n; offset += 256)
    {
        s.bypass = offset >= switchAt;
        // 48000 is no multiple of 256: the last call takes only what is left of the signal.
        const int count = (int) std::min<size_t> (256, n - offset);
        host->process (s, out.left.data() + offset, out.right.data() + offset, count);
    }

    // Before the switch both runs are the same.
    for (size_t i = 0; i < switchAt; ++i)
        ASSERT_EQ (out.left[i], processed.left[i]) << i;

    // The glide: never a step larger than either signal's own step, plus what one sample of
    // the 8 ms glide itself moves across the gap between the two signals.
    const float glidePerSample = (float) (1.0 - std::exp (-1.0 / (kRate * 0.008)));
    size_t reachedRaw = 0;
    for (size_t i = switchAt; i < n; ++i)
    {
        const float step = std::fabs (out.left[i] - out.left[i - 1]);
        const float own = std::max (std::fabs (input.left[i] - input.left[i - 1]),
                                    std::fabs (processed.left[i] - processed.left[i - 1]));
        const float gap = std::fabs (input.left[i] - processed.left[i]);
        ASSERT_LE (step, own + glidePerSample * gap + 1e-6f) << i;
        if (reachedRaw == 0 && host->bypassGain() == 1.0f && out.left[i] == input.left[i])
            reachedRaw = i;
    }
    // An 8 ms one-pole glide is half way after 266 samples: the output there sits half way
    // between the processed signal and the raw input.
    double sumFraction = 0.0;
    int counted = 0;
    for (size_t i = switchAt + 262; i <= switchAt + 268; ++i)
    {
        const double span = (double) input.left[i] - processed.left[i];
        if (std::fabs (span) > 0.05)
        {
            const double gainExpected = 1.0 - std::pow (std::exp (-1.0 / (kRate * 0.008)), double (i - switchAt + 1));
            sumFraction += ((double) out.left[i] - processed.left[i]) / span - gainExpected;
            ++counted;
        }
    }
    ASSERT_GT (counted, 0);
    EXPECT_NEAR (sumFraction / counted, 0.0, 1e-3);

    // Once the glide has landed, the output is the raw input, bit for bit.
    const size_t settled = switchAt + 8000;
    for (size_t i = settled; i < n; ++i)
    {
        ASSERT_EQ (out.left[i], input.left[i]) << i;
        ASSERT_EQ (out.right[i], input.right[i]) << i;
    }
    std::printf ("bypass reached the raw input %.1f ms after the switch\n",
                 (double) (reachedRaw - switchAt) / kRate * 1000.0);
}

TEST (EngineHost, NonFiniteInputIsSilenceForTheEngineAndPassesOnlyInFullBypass)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    for (float value : bad)
    {
        auto withBad = noise (6000, 0.3f);
        auto withZero = withBad;
        withBad.left[700] = value;
        withZero.left[700] = 0.0f;

        params::Snapshot s;
        run (*preparedHost(), s, withBad, 512);
        run (*preparedHost(), s, withZero, 512);
        EXPECT_EQ (withBad.left, withZero.left) << value;
        EXPECT_EQ (withBad.right, withZero.right) << value;

        s.bypass = true;
        auto bypassed = noise (1000, 0.3f);
        bypassed.left[300] = value;
        const auto input = bypassed;
        run (*preparedHost(), s, bypassed, 512);
        EXPECT_EQ (std::memcmp (bypassed.left.data(), input.left.data(), 1000 * sizeof (float)), 0) << value;
    }
}

TEST (EngineHost, NonFiniteParametersKeepTheLastGoodValue)
{
    params::Snapshot good;
    good.decay = 2.0f;
    good.mix = 60.0f;
    good.predelay = 20.0f;

    auto bad = good;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bad.amount = nan;
    bad.decay = std::numeric_limits<float>::infinity();
    bad.tone = nan;
    bad.mix = nan;
    bad.output = nan;
    bad.predelay = nan;
    bad.bloom = nan;
    bad.density = nan;
    bad.mod = -std::numeric_limits<float>::infinity();
    bad.lowcut = nan;
    bad.voiceblevel = nan;
    bad.duck = nan;

    auto a = noise (20000, 0.3f);
    auto b = a;
    auto hostA = preparedHost();
    auto hostB = preparedHost();
    for (size_t offset = 0; offset < a.size(); offset += 500)
    {
        hostA->process (good, a.left.data() + offset, a.right.data() + offset, 500);
        hostB->process (offset < 1000 ? good : bad, b.left.data() + offset, b.right.data() + offset, 500);
    }
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
    EXPECT_EQ (hostB->lastSnapshot().decay, 2.0f);
}

TEST (EngineHost, MonoCallProcessesLeftAsBothInputsAndWritesOnlyLeft)
{
    auto stereo = noise (5000, 0.3f);
    stereo.right = stereo.left;
    auto mono = stereo;

    params::Snapshot s;
    auto hostStereo = preparedHost();
    auto hostMono = preparedHost();
    for (size_t offset = 0; offset < 5000; offset += 500)
    {
        hostStereo->process (s, stereo.left.data() + offset, stereo.right.data() + offset, 500);
        hostMono->process (s, mono.left.data() + offset, nullptr, 500);
    }
    EXPECT_EQ (mono.left, stereo.left);
}

TEST (EngineHost, LongCallIsProcessedInPiecesAndMetersDescribeTheWholeCall)
{
    // A call longer than the prepared chunk gives the same audio as chunk-sized calls.
    auto whole = noise (3000, 0.4f);
    auto pieces = whole;
    params::Snapshot s;
    auto hostWhole = preparedHost (256);
    auto hostPieces = preparedHost (256);
    hostWhole->process (s, whole.left.data(), whole.right.data(), 3000);
    run (*hostPieces, s, pieces, 256);
    EXPECT_EQ (whole.left, pieces.left);

    // 3000 samples of noise of amplitude 0.4: an RMS near 0.4 / sqrt(3).
    EXPECT_NEAR (hostWhole->meters().inputLevel, 0.4 / std::sqrt (3.0), 0.01);
}

TEST (EngineHost, DeterministicAcrossHostsAndAfterPrepareAgain)
{
    const size_t n = (size_t) (5 * kRate);
    auto input = noise (n, 0.4f);
    for (size_t i = n / 2; i < n; ++i)
        input.left[i] = input.right[i] = 0.0f;

    auto runFrozenTwice = [&] (EngineHost& host) {
        auto out = input;
        auto s = worstCaseSnapshot();
        for (size_t offset = 0; offset < n; offset += 512)
        {
            s.freeze = (offset / 24000) % 2 == 1;       // toggles every half second
            s.interval = (offset / 4800) % 2 ? 19 : 24; // switches every 100 ms
            const int len = (int) std::min<size_t> (512, n - offset);
            host.process (s, out.left.data() + offset, out.right.data() + offset, len);
        }
        return out;
    };

    EngineHost a, b;
    a.prepare (kRate, 512);
    b.prepare (kRate, 512);
    const auto first = runFrozenTwice (a);
    const auto second = runFrozenTwice (b);
    EXPECT_EQ (first.left, second.left);
    EXPECT_EQ (first.right, second.right);

    a.prepare (kRate, 512);
    const auto third = runFrozenTwice (a);
    EXPECT_EQ (first.left, third.left);

    for (float x : first.left)
        ASSERT_TRUE (std::isfinite (x));
}

TEST (EngineHost, NoSubnormalEverComesOutAndSilenceReachesExactZero)
{
    // Flush-to-zero is off in this test program: the DSP itself must keep subnormals out.
    const size_t n = (size_t) (25 * kRate);
    auto signal = noise ((size_t) kRate, 0.5f);
    signal.left.resize (n, 0.0f);
    signal.right.resize (n, 0.0f);

    params::Snapshot s;
    s.decay = 1.0f;
    s.duck = 50.0f;
    auto host = preparedHost();
    run (*host, s, signal, 512);

    size_t subnormals = 0, lastNonZero = 0;
    for (size_t i = 0; i < n; ++i)
    {
        subnormals += isSubnormal (signal.left[i]) + isSubnormal (signal.right[i]);
        if (signal.left[i] != 0.0f || signal.right[i] != 0.0f)
            lastNonZero = i;
    }
    EXPECT_EQ (subnormals, 0u);
    EXPECT_LT (lastNonZero, n - (size_t) kRate) << "the tail must be exactly silent well before the end";
    std::printf ("1 s of noise then silence: exact zero from %.2f s on\n", (double) lastNonZero / kRate);
}

// ---------------------------------------------------------------------------------------------
// Freeze

TEST (Freeze, SizesAt48k)
{
    FreezeGrains f;
    f.prepare (48000.0);
    EXPECT_EQ (f.captureLength(), 57600);
    EXPECT_EQ (f.grainLength(), 17280);
    EXPECT_EQ (f.fadeSamples(), 1440);
    EXPECT_EQ (f.captureRingSize(), 65536);

    Ducker d;
    d.prepare (48000.0);
    EXPECT_EQ (d.holdSamples(), 3840);
}

TEST (Freeze, HoldsTheCloudAndReleasesWithTheDecayTime)
{
    const size_t second = (size_t) kRate;
    params::Snapshot s;
    s.mix = 100.0f; // wet only
    s.decay = 4.0f;
    auto host = preparedHost();

    auto feed = [&] (Stereo& signal) { run (*host, s, signal, 480); };

    auto excitation = noise (3 * second, 0.4f);
    feed (excitation);

    s.freeze = true;
    Stereo held (11 * second);
    feed (held);
    EXPECT_TRUE (host->meters().frozen);

    // After the fade-in, the bed holds its level: each second within 2 dB of the mean.
    std::vector<double> levels;
    for (size_t w = 1; w < 11; ++w)
        levels.push_back (toDb (rmsStereo (held, w * second, (w + 1) * second)));
    double mean = 0.0;
    for (double l : levels)
        mean += l;
    mean /= (double) levels.size();
    for (size_t i = 0; i < levels.size(); ++i)
    {
        std::printf ("frozen second %zu: %.2f dB (mean %.2f dB)\n", i + 1, levels[i], mean);
        EXPECT_NEAR (levels[i], mean, 2.0) << "second " << i + 1;
    }
    EXPECT_GT (mean, -60.0);

    // Released: 60 dB over the decay time (15 dB a second at 4 s), down to exact silence.
    s.freeze = false;
    Stereo released (8 * second);
    feed (released);
    const size_t tenth = second / 10;
    const double at1 = toDb (rmsStereo (released, 9 * tenth, 11 * tenth));
    const double at3 = toDb (rmsStereo (released, 29 * tenth, 31 * tenth));
    const double slope = (at3 - at1) / 2.0;
    std::printf ("release slope %.2f dB/s (expected -15)\n", slope);
    EXPECT_NEAR (slope, -15.0, 1.0);
    for (size_t i = 7 * second; i < 8 * second; ++i)
        ASSERT_EQ (released.left[i], 0.0f) << i;
    EXPECT_FALSE (host->meters().frozen);
}

TEST (Freeze, TurnedOnRightAfterPrepareReplaysSilence)
{
    params::Snapshot s;
    s.freeze = true;
    auto host = preparedHost();
    Stereo quiet ((size_t) kRate);
    run (*host, s, quiet, 512);
    for (float x : quiet.left)
        ASSERT_EQ (x, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Ducking

TEST (Duck, SteadyToneSettlesAtTheStatedDepthAndReturnsToExactlyNothing)
{
    const std::pair<float, double> cases[] = { { 100.0f, -18.0 }, { 50.0f, -9.0 }, { 0.0f, 0.0 } };
    for (const auto& [amount, expectedDb] : cases)
    {
        params::Snapshot s;
        s.duck = amount;
        auto host = preparedHost (480);
        auto tone = sine ((size_t) (2 * kRate), 440.0, kRate, 0.5f);
        float depth = 0.0f;
        for (size_t offset = 0; offset < tone.size(); offset += 480)
        {
            host->process (s, tone.left.data() + offset, tone.right.data() + offset, 480);
            depth = host->meters().duckDepthDb;
        }
        std::printf ("duck %.0f %%: depth %.2f dB\n", amount, depth);
        EXPECT_NEAR (depth, expectedDb, 0.3) << amount;

        // The input stops: the envelope holds for 80 ms, then releases back to no ducking.
        Stereo silence ((size_t) (3 * kRate));
        std::vector<float> depths;
        for (size_t offset = 0; offset < silence.size(); offset += 480)
        {
            host->process (s, silence.left.data() + offset, silence.right.data() + offset, 480);
            depths.push_back (host->meters().duckDepthDb);
        }
        if (amount > 0.0f)
        {
            EXPECT_NEAR (depths[6], expectedDb, 0.5) << "held at 70 ms";
            EXPECT_GT (depths[40], expectedDb + 3.0) << "released by 410 ms";
        }
        EXPECT_EQ (depths.back(), 0.0f) << amount;
    }
}

TEST (Freeze, ReleasedDuringTheTailFadeFadesBackInFromWhereItWas)
{
    FreezeGrains f;
    f.prepare (48000.0); // nothing captured yet: the grains are silent, only the tail fade shows
    f.setReleaseMultiplier (0.9999f);

    auto step = [&f] {
        float l = 1.0f, r = 1.0f;
        f.process (l, r);
        return l;
    };

    f.setFrozen (true);
    ASSERT_TRUE (f.tailFadingOut());
    float gain = 1.0f;
    for (int i = 0; i < 500; ++i)
        gain = step();
    EXPECT_FLOAT_EQ (gain, 940.0f / 1440.0f); // linear over 30 ms

    f.setFrozen (false);
    EXPECT_FALSE (f.tailFadingOut());
    const float next = step();
    EXPECT_FLOAT_EQ (next, gain + 1.0f / 1440.0f); // back up from where it was, not from 0
    for (int i = 0; i < 600; ++i)
        gain = step();
    EXPECT_EQ (gain, 1.0f);
    EXPECT_FALSE (f.tailFadeFinished()); // so the host never resets the engine
}
