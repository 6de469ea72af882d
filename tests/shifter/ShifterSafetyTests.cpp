// What bad arguments and bad samples really do, and that a reset really starts afresh.
#include "SignalAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using keldaworks::space::engines::PitchShifter;
using namespace shifter_test;

namespace
{
// Stricter than comparing values: 0.0 and -0.0 count as different, and NaNs match only with equal
// bits.
bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

TEST (ShifterPrepare, RefusesRatesBlocksAndChannelCountsItCannotRun)
{
    struct Refused
    {
        double sr;
        int block, channels;
    };
    // 7999 and 768001 lie 1 Hz outside the range, whose ends 8000 and 768000 the next test
    // accepts. NaN needs its own row because every ordered comparison with it is false, so it
    // slips through a check for too low or too high.
    for (const auto& r : { Refused { 7999.0, 64, 1 }, Refused { 768001.0, 64, 1 }, Refused { 48000.0, 0, 1 },
                           Refused { 48000.0, 64, 0 }, Refused { 48000.0, 64, 3 },
                           Refused { std::numeric_limits<double>::quiet_NaN(), 64, 1 },
                           Refused { std::numeric_limits<double>::infinity(), 64, 1 } })
    {
        PitchShifter shifter;
        // The good prepare comes first so that the refused one is seen to withdraw readiness, not
        // to leave the old setup running.
        ASSERT_TRUE (shifter.prepare (48000.0, 64, 1));
        EXPECT_FALSE (shifter.prepare (r.sr, r.block, r.channels)) << r.sr << " " << r.block << " " << r.channels;
        EXPECT_FALSE (shifter.isReady());

        // A refused shifter refuses to process and leaves the samples as they are.
        auto buffer = whiteNoise (64, 3);
        const auto before = buffer;
        float* channel = buffer.data();
        EXPECT_FALSE (shifter.process (&channel, 1, 64));
        EXPECT_TRUE (sameBits (buffer, before));
    }

    PitchShifter never;
    auto buffer = whiteNoise (64, 4);
    const auto before = buffer;
    float* channel = buffer.data();
    EXPECT_FALSE (never.process (&channel, 1, 64));
    EXPECT_TRUE (sameBits (buffer, before));
}

TEST (ShifterPrepare, SizesAtTheEdgesOfTheRange)
{
    PitchShifter shifter;
    ASSERT_TRUE (shifter.prepare (8000.0, 1, 1));
    EXPECT_EQ (shifter.getSizes().coarseStride, 1);
    EXPECT_EQ (shifter.getSizes().coarseLength, 160);

    ASSERT_TRUE (shifter.prepare (48000.0, 64, 2));
    const auto& s = shifter.getSizes();
    // At 48000 Hz, 2400 samples are 50 ms. The rest delay is half a window plus 4, the maximum
    // delay two windows plus 4, and 8192 is the first power of two above 4804.
    EXPECT_EQ (s.window, 2400);
    EXPECT_EQ (s.halfWindow, 1200);
    // The coarse stretch covers 6 * 160 = 960 samples, 20 ms; at 8000 Hz above, 1 * 160 samples
    // are 20 ms as well.
    EXPECT_EQ (s.coarseStride, 6);
    EXPECT_EQ (s.coarseLength, 160);
    EXPECT_EQ (s.spread, 192);
    EXPECT_EQ (s.fineStride, 1);
    EXPECT_EQ (s.fineLength, 96);
    EXPECT_EQ (s.restDelay, 1204);
    EXPECT_EQ (s.maxDelay, 4804);
    EXPECT_EQ (s.ringSize, 8192);

    ASSERT_TRUE (shifter.prepare (768000.0, 64, 1));
    EXPECT_EQ (shifter.getSizes().fineStride, 17);
    ASSERT_TRUE (shifter.prepare (96000.0, 64, 1));
    // Double the rate doubles the stride and leaves the length at 96, so the fine stretch stays at
    // 2 ms: 2 * 96 samples at 96000 Hz, 96 at 48000 Hz.
    EXPECT_EQ (shifter.getSizes().fineStride, 2);
    EXPECT_EQ (shifter.getSizes().fineLength, 96);
}

TEST (ShifterProcess, RefusesArgumentsThatDoNotFitAndTouchesNothing)
{
    PitchShifter mono;
    ASSERT_TRUE (mono.prepare (48000.0, 64, 1));
    // With a shift on, a call that went ahead would alter the noise, so unchanged buffers show
    // that nothing was written.
    mono.setSemitones (12.0f);

    auto left = whiteNoise (64, 1);
    auto right = whiteNoise (64, 2);
    const auto leftBefore = left, rightBefore = right;
    float* both[] = { left.data(), right.data() };
    float* withMissing[] = { left.data(), nullptr };

    EXPECT_FALSE (mono.process (both, 2, 64)); // more channels than prepared
    EXPECT_FALSE (mono.process (both, -1, 64));
    EXPECT_FALSE (mono.process (both, 1, -1));
    EXPECT_FALSE (mono.process (nullptr, 1, 64));

    PitchShifter stereo;
    ASSERT_TRUE (stereo.prepare (48000.0, 64, 2));
    // The first pointer is good and only the second is null. If the channels were processed as
    // they were checked, left would already have changed when the call failed.
    EXPECT_FALSE (stereo.process (withMissing, 2, 64));
    EXPECT_TRUE (sameBits (left, leftBefore));
    EXPECT_TRUE (sameBits (right, rightBefore));

    // Nothing to do is no error.
    EXPECT_TRUE (mono.process (both, 1, 0));
    // With a count of 0 a null array is no error; with a count of 1 above, the same null is
    // refused.
    EXPECT_TRUE (mono.process (nullptr, 0, 64));
    EXPECT_TRUE (sameBits (left, leftBefore));
}

TEST (ShifterProcess, NonFiniteAndTinySamplesBecomeExactZeros)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float bad[] = { nan, -nan, inf, -inf, 1e-16f, -1e-20f, std::numeric_limits<float>::denorm_min(), -0.0f };

    // With no shift each input sample reappears exactly at the rest delay.
    PitchShifter shifter;
    ASSERT_TRUE (shifter.prepare (48000.0, 64, 1));
    shifter.setSemitones (0.0f);
    const int delay = shifter.getSizes().restDelay;

    auto signal = whiteNoise (8000, 9);
    std::vector<int> badAt;
    for (int i = 0; i < 8; ++i)
    {
        // The places run from 300 to 979, so with a delay of 1204 their outputs fall at 1504 to
        // 2183, well inside the 8000 samples.
        badAt.push_back (300 + 97 * i);
        signal[static_cast<size_t> (badAt.back())] = bad[i];
    }
    const auto input = signal;
    shiftMono (shifter, signal);
    for (const int at : badAt)
    {
        const float out = signal[static_cast<size_t> (at + delay)];
        // The sign bit needs its own check, since -0.0f == 0.0f is true and the next check alone
        // would accept a negative zero.
        EXPECT_EQ (std::signbit (out), false) << "input " << input[static_cast<size_t> (at)];
        EXPECT_EQ (out, 0.0f) << "input " << input[static_cast<size_t> (at)];
    }
    for (size_t i = static_cast<size_t> (delay); i < signal.size(); ++i)
        ASSERT_TRUE (std::isfinite (signal[i]));

    // Shifted, such samples are exactly the same as zeros: the same output to the bit.
    auto sanitised = input;
    for (const int at : badAt)
        sanitised[static_cast<size_t> (at)] = 0.0f;
    for (const float st : { 12.0f, 7.0f, -12.0f })
    {
        PitchShifter a, b;
        ASSERT_TRUE (a.prepare (48000.0, 64, 1));
        ASSERT_TRUE (b.prepare (48000.0, 64, 1));
        a.setSemitones (st);
        b.setSemitones (st);
        auto dirty = input, clean = sanitised;
        shiftMono (a, dirty);
        shiftMono (b, clean);
        EXPECT_TRUE (sameBits (dirty, clean)) << st << " st";
    }
}

TEST (ShifterProcess, HugeSamplesAreHeldAtTheClampAndStayFinite)
{
    auto huge = whiteNoise (20000, 8);
    auto clamped = huge;
    // Every tenth sample is huge, positive at 0, 20, 40 and negative at 10, 30, 50. 3e38 is close
    // to the float limit of about 3.4e38, so the sum of two such samples would overflow to
    // infinity.
    for (size_t i = 0; i < huge.size(); i += 10)
    {
        huge[i] = i % 20 == 0 ? 3e38f : -3e38f;
        clamped[i] = i % 20 == 0 ? 1e30f : -1e30f;
    }
    PitchShifter a, b;
    ASSERT_TRUE (a.prepare (48000.0, 64, 1));
    ASSERT_TRUE (b.prepare (48000.0, 64, 1));
    a.setSemitones (7.0f);
    b.setSemitones (7.0f);
    shiftMono (a, huge);
    shiftMono (b, clamped);
    EXPECT_TRUE (sameBits (huge, clamped));
    // Equal bits are not enough: both outputs could hold the same infinities.
    for (const float v : huge)
        ASSERT_TRUE (std::isfinite (v));
}

TEST (ShifterSemitones, NonFiniteIsIgnoredAndFarIntervalsAreClamped)
{
    // Each pair must sound the same to the bit: NaN changes nothing, 40 is 24.
    struct Pair
    {
        float given, meant;
    };
    const auto input = sine (440.0, 0.5, 48000.0, 24000);
    for (const auto& p : { Pair { std::numeric_limits<float>::quiet_NaN(), 7.0f },
                           Pair { std::numeric_limits<float>::infinity(), 7.0f }, Pair { 40.0f, 24.0f },
                           Pair { -100.0f, -24.0f }, Pair { 1e-20f, 0.0f } })
    {
        PitchShifter a, b;
        ASSERT_TRUE (a.prepare (48000.0, 64, 1));
        ASSERT_TRUE (b.prepare (48000.0, 64, 1));
        // Both start from 7, so an ignored value is told apart from one taken as 0: a must go on
        // at 7, just as b does when it is given 7 again.
        a.setSemitones (7.0f);
        b.setSemitones (7.0f);
        auto x = input, y = input;
        shiftMono (a, x, 0, 4800);
        shiftMono (b, y, 0, 4800);
        a.setSemitones (p.given);
        b.setSemitones (p.meant);
        shiftMono (a, x, 4800);
        shiftMono (b, y, 4800);
        EXPECT_TRUE (sameBits (x, y)) << p.given;
    }
}

TEST (ShifterReset, SameInputAfterResetGivesTheSameOutput)
{
    for (const float st : { 7.0f, -12.0f, 24.0f })
    {
        PitchShifter shifter;
        ASSERT_TRUE (shifter.prepare (48000.0, 64, 2));
        shifter.setSemitones (st);

        const auto left = whiteNoise (30000, 31), right = sine (330.0, 0.4, 48000.0, 30000);
        // Works on fresh copies each time, as process overwrites its input, but shares the one
        // shifter, so state that survived the reset would show in the second run. The last block
        // has 48 samples: 30000 = 468 * 64 + 48.
        auto runStereo = [&] {
            auto l = left, r = right;
            for (int pos = 0; pos < 30000; pos += 64)
            {
                float* channels[] = { l.data() + pos, r.data() + pos };
                EXPECT_TRUE (shifter.process (channels, 2, std::min (64, 30000 - pos)));
            }
            return std::make_pair (l, r);
        };

        const auto first = runStereo();
        shifter.setSemitones (st - 5.0f); // a ramp running at the reset must not leak into the next run
        shifter.reset();
        // The first run also had its interval set before any block, so both runs begin alike.
        shifter.setSemitones (st);
        const auto second = runStereo();
        EXPECT_TRUE (sameBits (first.first, second.first)) << st;
        EXPECT_TRUE (sameBits (first.second, second.second)) << st;
        // A shifter that passed its input straight through would also repeat itself, and the two
        // checks above would not notice.
        EXPECT_FALSE (sameBits (first.first, left)) << "the shifter did nothing";
    }
}

// A channel the caller stops handing over is emptied: when it comes back, none of its old
// signal comes out with it.
TEST (ShifterProcess, ALeftOutChannelComesBackSilent)
{
    PitchShifter stereo;
    ASSERT_TRUE (stereo.prepare (48000.0, 64, 2));
    stereo.setSemitones (12.0f);

    auto left = whiteNoise (30000, 41), right = whiteNoise (30000, 42);
    for (int pos = 0; pos < 30000; pos += 64)
    {
        const int n = std::min (64, 30000 - pos);
        float* channels[] = { left.data() + pos, right.data() + pos };
        // 9600 and 20032 are both multiples of 64, so the channel count changes exactly between
        // two calls. From 20032 on, right is fed zeros only, so old signal left in the shifter
        // would show as nonzero output.
        if (pos >= 20032)
            std::fill (right.begin() + pos, right.begin() + pos + n, 0.0f); // back, but silent
        ASSERT_TRUE (stereo.process (channels, pos >= 9600 && pos < 20032 ? 1 : 2, n));
    }
    int nonZero = 0;
    for (int i = 20032; i < 30000; ++i)
        nonZero += right[static_cast<size_t> (i)] != 0.0f;
    EXPECT_EQ (nonZero, 0);
}
} // namespace
