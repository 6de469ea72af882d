// What the shifter really produces from a steady tone: its frequency, level and purity, and
// how an interval change and a return to no shift sound.
#include "SignalAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using keldaworks::space::engines::PitchShifter;
using namespace shifter_test;

namespace
{
struct IntervalCase
{
    double sampleRate;
    int semitones;
};

class IntervalTable : public ::testing::TestWithParam<IntervalCase>
{
};

// Not a whole number of periods in any jump: the splices must find the phase themselves.
constexpr double toneHz = 441.7;
constexpr double toneLevel = 0.5;

TEST_P (IntervalTable, SteadyToneComesOutAtTheShiftedPitchAndLevel)
{
    const auto [sr, st] = GetParam();
    PitchShifter shifter;
    ASSERT_TRUE (shifter.prepare (sr, 64, 1));
    shifter.setSemitones (static_cast<float> (st));

    // 0.3 s to settle, then one second of steady output.
    const int settle = static_cast<int> (sr * 0.3);
    const int length = static_cast<int> (sr * 1.0);
    auto signal = sine (toneHz, toneLevel, sr, settle + length);
    const auto input = signal;
    shiftMono (shifter, signal);

    const float* out = signal.data() + settle;
    const SineFit fit = fitSine (out, length, sr);
    const double expected = toneHz * std::pow (2.0, st / 12.0);
    const double cents = centsBetween (fit.frequency, expected);
    const double levelDb = 20.0 * std::log10 (rms (out, length) / rms (input.data() + settle, length));
    const double zeroCrossingCents = centsBetween (zeroCrossingFrequency (out, length, sr), expected);

    std::printf ("shifter %6.0f Hz %+3d st: %9.3f Hz (expected %9.3f), %+7.3f cents (zero crossings %+7.3f), "
                 "level %+6.3f dB, residue %6.1f dB\n",
                 sr, st, fit.frequency, expected, cents, zeroCrossingCents, levelDb, fit.residueDb);
    RecordProperty ("cents", std::to_string (cents));
    RecordProperty ("level_db", std::to_string (levelDb));
    RecordProperty ("residue_db", std::to_string (fit.residueDb));

    EXPECT_LE (std::fabs (cents), 5.0);
    EXPECT_LE (std::fabs (levelDb), 1.0);
    EXPECT_LE (fit.residueDb, -30.0);
}

INSTANTIATE_TEST_SUITE_P (Intervals, IntervalTable,
                          ::testing::Values (IntervalCase { 48000.0, 12 }, IntervalCase { 48000.0, 7 },
                                             IntervalCase { 48000.0, 5 }, IntervalCase { 48000.0, 19 },
                                             IntervalCase { 48000.0, 24 }, IntervalCase { 48000.0, -12 },
                                             IntervalCase { 44100.0, 12 }, IntervalCase { 44100.0, -12 },
                                             IntervalCase { 96000.0, 12 }, IntervalCase { 96000.0, -12 }),
                          [] (const auto& param) {
                              const int st = param.param.semitones;
                              return std::to_string (static_cast<int> (param.param.sampleRate)) + "Hz_"
                                     + (st < 0 ? "down" : "up") + std::to_string (std::abs (st));
                          });

// With no shift the ratio is exactly 1 and the output is the input, delayed to the rest delay.
TEST (ShifterNoShift, OutputIsTheInputDelayedByHalfAWindowAndFour)
{
    for (const double sr : { 44100.0, 48000.0, 96000.0 })
    {
        PitchShifter shifter;
        ASSERT_TRUE (shifter.prepare (sr, 64, 1));
        shifter.setSemitones (0.0f);
        const int delay = shifter.getSizes().window / 2 + 4;

        auto signal = whiteNoise (static_cast<int> (sr * 0.5), 11);
        const auto input = signal;
        shiftMono (shifter, signal);

        int mismatches = 0;
        for (size_t i = 0; i < signal.size(); ++i)
        {
            const float expected = i >= static_cast<size_t> (delay) ? input[i - static_cast<size_t> (delay)] : 0.0f;
            mismatches += signal[i] != expected;
        }
        std::printf ("shifter %6.0f Hz 0 st: delay %d samples, %d mismatching samples\n", sr, delay, mismatches);
        EXPECT_EQ (mismatches, 0) << sr << " Hz";
    }
}

// Coming back to no shift, head A returns to the rest delay with one crossfade and the output
// is then again the exactly delayed input.
TEST (ShifterNoShift, ReturnsToTheRestDelayAfterAShift)
{
    const double sr = 48000.0;
    PitchShifter shifter;
    ASSERT_TRUE (shifter.prepare (sr, 64, 1));
    shifter.setSemitones (12.0f);
    const int window = shifter.getSizes().window;
    const int delay = window / 2 + 4;

    auto signal = whiteNoise (static_cast<int> (sr * 1.0), 5);
    const auto input = signal;
    const int change = static_cast<int> (sr * 0.5);
    shiftMono (shifter, signal, 0, change);
    shifter.setSemitones (0.0f);
    shiftMono (shifter, signal, change);

    // The ramp (one window), a splice crossfade that may still run, and the crossfade back.
    int lastMismatch = -1;
    for (int i = change; i < static_cast<int> (signal.size()); ++i)
        if (signal[static_cast<size_t> (i)] != input[static_cast<size_t> (i - delay)])
            lastMismatch = i;
    std::printf ("shifter back to 0 st: exact delayed input from %d samples after the change\n",
                 lastMismatch + 1 - change);
    EXPECT_GT (lastMismatch, change + window); // the shift really was on during the ramp
    EXPECT_LE (lastMismatch + 1 - change, window + window / 2 + window / 2);
}

// The new interval arrives linearly in semitones over one window (50 ms); measured on the
// tone's zero crossings in short stretches after a +12 -> +7 change.
TEST (ShifterIntervalChange, ReachesTheNewPitchWithin60Milliseconds)
{
    const double sr = 48000.0;
    PitchShifter shifter;
    ASSERT_TRUE (shifter.prepare (sr, 64, 1));
    shifter.setSemitones (12.0f);

    const int change = static_cast<int> (sr * 0.5);
    auto signal = sine (toneHz, toneLevel, sr, change + static_cast<int> (sr * 0.5));
    shiftMono (shifter, signal, 0, change);
    shifter.setSemitones (7.0f);
    shiftMono (shifter, signal, change);

    const double target = toneHz * std::pow (2.0, 7.0 / 12.0);
    const int stretch = static_cast<int> (sr * 0.005);
    int reached = -1;
    for (int start = change; start + stretch <= static_cast<int> (signal.size()); start += stretch / 5)
    {
        const double f = zeroCrossingFrequency (signal.data() + start, stretch, sr);
        if (std::fabs (centsBetween (f, target)) <= 5.0)
        {
            reached = start + stretch - change;
            break;
        }
    }
    ASSERT_GE (reached, 0) << "never reached +7";
    std::printf ("shifter +12 -> +7: within 5 cents of +7 after %.1f ms\n", 1000.0 * reached / sr);
    EXPECT_LE (reached, static_cast<int> (sr * 0.06));
    EXPECT_GE (reached, static_cast<int> (sr * 0.03)) << "the change should glide, not jump";

    // From 60 ms on the pitch stays there.
    const int from = change + static_cast<int> (sr * 0.06);
    const SineFit fit = fitSine (signal.data() + from, static_cast<int> (signal.size()) - from, sr);
    std::printf ("shifter +12 -> +7: from 60 ms %+7.3f cents, residue %6.1f dB\n",
                 centsBetween (fit.frequency, target), fit.residueDb);
    EXPECT_LE (std::fabs (centsBetween (fit.frequency, target)), 5.0);
}
} // namespace
