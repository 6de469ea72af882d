#include "processor/DspLoadMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using lumeral::DspLoadMeter;

namespace
{
/** A two-stage meter prepared for 48 kHz and 512-sample blocks. */
struct PreparedMeter : DspLoadMeter
{
    PreparedMeter() : DspLoadMeter (2) { prepare (48000.0, 512); }
};

void addLoad (DspLoadMeter& m, double engine, double rest, double total, int samples)
{
    const double stages[2] = { engine, rest };
    m.addBlock (stages, total, samples);
}
} // namespace

TEST (DspLoadMeter, StageAndTotalLoadsAreShareOfBlockDuration)
{
    // 480 samples at 48 kHz last 10 ms: 2 ms in the engine, 1 ms elsewhere, 3 ms in all.
    PreparedMeter m;
    addLoad (m, 0.002, 0.001, 0.003, 480);

    // The first block moves each mean by the smoothing factor 0.01 (its duration in seconds).
    EXPECT_NEAR (m.peak (0), 20.0f, 1e-4f);
    EXPECT_NEAR (m.peak (1), 10.0f, 1e-4f);
    EXPECT_NEAR (m.peak (2), 30.0f, 1e-4f);
    EXPECT_NEAR (m.mean (0), 0.2f, 1e-5f);
    EXPECT_NEAR (m.totalMean(), 0.3f, 1e-5f);
    EXPECT_EQ (m.overruns(), 0);
}

TEST (DspLoadMeter, MeanApproachesConstantLoadWithOneSecondTimeConstant)
{
    PreparedMeter m;
    for (int i = 0; i < 100; ++i) // one second of 10 ms blocks at 50 %
        addLoad (m, 0.005, 0.0, 0.005, 480);
    // (1 - 0.01)^100 is close to e^-1: about 63 % of the way.
    EXPECT_NEAR (m.totalMean(), 50.0f * (1.0f - std::pow (0.99f, 100.0f)), 0.01f);

    // A block of a second or more replaces the mean at once.
    addLoad (m, 0.0, 0.0, 0.25, 48000);
    EXPECT_FLOAT_EQ (m.totalMean(), 25.0f);
}

TEST (DspLoadMeter, OverrunCountsBlocksLongerThanTheirDuration)
{
    PreparedMeter m;
    addLoad (m, 0.009, 0.0, 0.0101, 480);  // 101 %
    addLoad (m, 0.009, 0.0, 0.0100, 480);  // exactly 100 % is no overrun
    EXPECT_EQ (m.overruns(), 1);
}

TEST (DspLoadMeter, IgnoresBlocksItCannotMeasure)
{
    struct Case
    {
        const char* what;
        double rate;
        double total;
        int samples;
    };
    const Case cases[] = {
        { "not prepared", 0.0, 0.001, 480 },
        { "no samples", 48000.0, 0.001, 0 },
        { "negative samples", 48000.0, 0.001, -5 },
        { "negative time", 48000.0, -0.001, 480 },
        { "NaN time", 48000.0, std::numeric_limits<double>::quiet_NaN(), 480 },
        { "infinite time", 48000.0, std::numeric_limits<double>::infinity(), 480 },
    };
    for (const auto& c : cases)
    {
        DspLoadMeter m (2);
        if (c.rate > 0.0)
            m.prepare (c.rate, 512);
        addLoad (m, 0.001, 0.001, c.total, c.samples);
        EXPECT_EQ (m.peak (2), 0.0f) << c.what;
        EXPECT_EQ (m.totalMean(), 0.0f) << c.what;
        EXPECT_EQ (m.historyIndex(), 0) << c.what;
    }
}

TEST (DspLoadMeter, NonFiniteOrNegativeStageFiguresCountAsZero)
{
    PreparedMeter m;
    addLoad (m, std::numeric_limits<double>::quiet_NaN(), -0.004, 0.003, 480);
    EXPECT_EQ (m.peak (0), 0.0f);
    EXPECT_EQ (m.peak (1), 0.0f);
    EXPECT_NEAR (m.peak (2), 30.0f, 1e-4f);

    m.addBlock (nullptr, 0.001, 480); // no stage figures at all
    EXPECT_EQ (m.peak (0), 0.0f);
}

TEST (DspLoadMeter, PrepareRefusesUnusableRateAndBlock)
{
    DspLoadMeter m (2);
    m.prepare (std::numeric_limits<double>::infinity(), -3);
    EXPECT_EQ (m.sampleRate(), 0.0);
    EXPECT_EQ (m.blockSize(), 0);
    addLoad (m, 0.001, 0.0, 0.001, 480);
    EXPECT_EQ (m.peak (2), 0.0f);
}

TEST (DspLoadMeter, HistorySlotEveryTenthOfASecondWithCarry)
{
    PreparedMeter m;
    // 4800 samples per slot: with 512-sample blocks the tenth block writes it (5120 samples),
    // so 320 carry over, and the next slot follows nine blocks later (320 + 9 x 512 = 4928).
    for (int block = 1; block <= 9; ++block)
    {
        addLoad (m, 0.0, 0.0, block * 1e-4, 512);
        ASSERT_EQ (m.historyIndex(), 0) << "block " << block;
    }
    addLoad (m, 0.0, 0.0, 0.0005, 512);
    EXPECT_EQ (m.historyIndex(), 1);
    // The slot holds the worst block of the interval: 9e-4 s of 512/48000 s.
    EXPECT_NEAR (m.historySlot (1), 9e-4 * 100.0 / (512.0 / 48000.0), 1e-3);

    for (int block = 1; block <= 8; ++block)
        addLoad (m, 0.0, 0.0, 0.0, 512);
    EXPECT_EQ (m.historyIndex(), 1);
    addLoad (m, 0.0, 0.0, 0.0, 512);
    EXPECT_EQ (m.historyIndex(), 2);
}

TEST (DspLoadMeter, LongBlockWritesOneSlotAndCarriesAtMostOneInterval)
{
    PreparedMeter m;
    addLoad (m, 0.0, 0.0, 0.01, 10000);
    EXPECT_EQ (m.historyIndex(), 1);
    // 4799 samples carried: one more sample fills the next slot.
    addLoad (m, 0.0, 0.0, 0.0, 1);
    EXPECT_EQ (m.historyIndex(), 2);
}

TEST (DspLoadMeter, HistoryWrapsAndReadsOldestFirst)
{
    PreparedMeter m;
    for (int slot = 1; slot <= DspLoadMeter::kHistorySlots + 5; ++slot)
        addLoad (m, 0.0, 0.0, slot * 1e-3, 4800); // load = slot x 1 %
    EXPECT_EQ (m.historyIndex(), 5);
    EXPECT_NEAR (m.historyOldestFirst (0), 6.0f, 1e-3f);
    EXPECT_NEAR (m.historyOldestFirst (DspLoadMeter::kHistorySlots - 1), 125.0f, 1e-3f);
}

TEST (DspLoadMeter, ResetClearsPeaksOverrunsAndHistoryButKeepsMeans)
{
    PreparedMeter m;
    addLoad (m, 0.0, 0.0, 0.2, 4800); // 200 %
    const float mean = m.totalMean();
    ASSERT_GT (mean, 0.0f);
    m.resetPeaks();
    EXPECT_EQ (m.peak (2), 0.0f);
    EXPECT_EQ (m.overruns(), 0);
    for (int i = 0; i < DspLoadMeter::kHistorySlots; ++i)
        EXPECT_EQ (m.historySlot (i), 0.0f);
    EXPECT_EQ (m.totalMean(), mean);
}
