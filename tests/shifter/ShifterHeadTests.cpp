// Where the heads really read: with white noise of distinct values every output sample that
// is not interpolated or crossfaded is one input sample, so its delay can be read back. That
// shows the head's drift, its limits, each splice's jump and each crossfade's length. Two
// independent channels must agree on the delay, which rules out a crossfaded sample that
// equals some input sample by chance.
#include "SignalAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <unordered_map>
#include <unordered_set>

using keldaworks::space::engines::PitchShifter;
using namespace shifter_test;

namespace
{
std::uint32_t bitsOf (float v)
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof bits);
    return bits;
}

// Noise in -0.5 .. 0.5 in which no value occurs twice.
std::vector<float> distinctNoise (int n, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_int_distribution<int> level (-(1 << 23), (1 << 23) - 1);
    std::unordered_set<int> used;
    std::vector<float> out;
    while (static_cast<int> (out.size()) < n)
    {
        const int k = level (random);
        if (k != 0 && used.insert (k).second)
            out.push_back (std::ldexp (static_cast<float> (k), -24));
    }
    return out;
}

struct HeadReading
{
    int sample;
    int delay;
};

// Output samples that are, in both channels, the input sample of one and the same delay.
std::vector<HeadReading> readHeads (const std::vector<float> (&input)[2], const std::vector<float> (&output)[2],
                                    int from)
{
    std::unordered_map<std::uint32_t, int> indexOf;
    for (int i = 0; i < static_cast<int> (input[0].size()); ++i)
        indexOf.emplace (bitsOf (input[0][static_cast<size_t> (i)]), i);

    std::vector<HeadReading> readings;
    for (int i = from; i < static_cast<int> (output[0].size()); ++i)
    {
        const auto it = indexOf.find (bitsOf (output[0][static_cast<size_t> (i)]));
        if (it != indexOf.end() && output[1][static_cast<size_t> (i)] == input[1][static_cast<size_t> (it->second)])
            readings.push_back ({ i, i - it->second });
    }
    return readings;
}

// One head's stretch between splices: its readings lie on a line of slope drift.
struct HeadLine
{
    HeadReading first, last;
    int count = 0;
};

struct HeadCase
{
    double sampleRate;
    int semitones;
};

class HeadPaths : public ::testing::TestWithParam<HeadCase>
{
};

TEST_P (HeadPaths, DriftLimitsJumpsAndCrossfadesFollowTheInterval)
{
    const auto [sr, st] = GetParam();
    PitchShifter shifter;
    ASSERT_TRUE (shifter.prepare (sr, 64, 2));
    shifter.setSemitones (static_cast<float> (st));
    const auto& sizes = shifter.getSizes();
    const int window = sizes.window;

    const double drift = 1.0 - std::pow (2.0, st / 12.0); // -1, -3 or +0.5 here: exact
    const double absDrift = std::fabs (drift);
    const int fade = static_cast<int> (window * 0.5 / std::max (1.0, absDrift));
    const int step = drift == std::floor (drift) ? 1 : 2; // samples between whole delays

    const int length = static_cast<int> (sr * 1.5);
    const std::vector<float> input[2] = { distinctNoise (length, 23), distinctNoise (length, 24) };
    std::vector<float> output[2] = { input[0], input[1] };
    for (int pos = 0; pos < length; pos += 64)
    {
        float* channels[] = { output[0].data() + pos, output[1].data() + pos };
        ASSERT_TRUE (shifter.process (channels, 2, std::min (64, length - pos)));
    }
    const auto readings = readHeads (input, output, static_cast<int> (sr * 0.2));
    ASSERT_FALSE (readings.empty());

    // Between whole delays (going down) the cubic may be clamped to one of its points, which
    // reads as a stray delay half a sample off the line; the line goes on right after it.
    std::vector<HeadLine> found;
    for (const auto& r : readings)
    {
        ASSERT_GE (r.delay, 4) << "at " << r.sample;
        ASSERT_LE (r.delay, 2 * window + 4) << "at " << r.sample;
        bool attached = false;
        for (size_t back = 0; back < found.size() && ! attached; ++back)
        {
            auto& line = found[found.size() - 1 - back];
            const int gap = r.sample - line.last.sample;
            if (gap <= 2 * step && r.delay - line.last.delay == drift * gap)
            {
                line.last = r;
                ++line.count;
                attached = true;
            }
        }
        if (! attached)
            found.push_back ({ r, r, 1 });
    }
    std::vector<HeadLine> lines;
    for (const auto& line : found)
    {
        const bool stray = std::any_of (found.begin(), found.end(), [&] (const HeadLine& other) {
            return &other != &line && other.first.sample < line.first.sample && other.last.sample > line.last.sample;
        });
        if (! stray)
            lines.push_back (line);
    }

    // Going up a splice is due once head A has just room for a whole crossfade; going down once
    // it has wandered a window beyond zero delay (the +4 keeps the cubic's neighbours written).
    const double upReserve = fade * absDrift + 4.0;
    int splices = 0, shortestJump = window, longestJump = 0;
    for (size_t i = 1; i + 1 < lines.size(); ++i)
    {
        const auto& before = lines[i - 1];
        const auto& after = lines[i];
        // Both lines evaluated at the same moment: the distance between the heads.
        const double oldDelayThen = before.last.delay + drift * (after.first.sample - before.last.sample);
        const int jump = static_cast<int> (std::lround (std::fabs (after.first.delay - oldDelayThen)));
        const int mixed = after.first.sample - before.last.sample - 1;

        EXPECT_GE (jump, window - sizes.halfWindow) << "splice at " << before.last.sample;
        EXPECT_LE (jump, window) << "splice at " << before.last.sample;
        EXPECT_EQ (mixed, fade - 1) << "crossfade after " << before.last.sample;
        if (drift < 0.0)
        {
            EXPECT_LE (before.last.delay, upReserve);
            EXPECT_GT (before.last.delay, upReserve - absDrift);
        }
        else
        {
            EXPECT_EQ (before.last.delay, window + 4);
        }
        ++splices;
        shortestJump = std::min (shortestJump, jump);
        longestJump = std::max (longestJump, jump);
    }
    std::printf ("shifter %6.0f Hz %+3d st: %d splices, jumps %d..%d samples, crossfades %d samples\n", sr, st,
                 splices, shortestJump, longestJump, fade);
    EXPECT_GE (splices, static_cast<int> (1.3 * sr / (2.0 * window / std::max (absDrift, 0.5))));
}

INSTANTIATE_TEST_SUITE_P (WholeAndHalfDrifts, HeadPaths,
                          ::testing::Values (HeadCase { 48000.0, 12 }, HeadCase { 48000.0, 24 },
                                             HeadCase { 48000.0, -12 }, HeadCase { 44100.0, 12 },
                                             HeadCase { 96000.0, 12 }, HeadCase { 96000.0, -12 }),
                          [] (const auto& param) {
                              const int st = param.param.semitones;
                              return std::to_string (static_cast<int> (param.param.sampleRate)) + "Hz_"
                                     + (st < 0 ? "down" : "up") + std::to_string (std::abs (st));
                          });
} // namespace
