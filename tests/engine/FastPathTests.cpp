// The shortcuts the per-sample path takes: polynomial log2 and exp2, the four-lane duck gains,
// the bed that freeze copies out of its ring a little at a time, filter sections in series run
// side by side and the meters' energy sums.

#include "processor/Ducker.h"
#include "processor/FreezeGrains.h"
#include "space/engines/EnergySum.h"
#include "space/engines/FastMath.h"
#include "space/engines/SvfSeries.h"

#include "VectorWidthLimit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace keldaworks::space::engines;

TEST (FastMath, Log2AndExp2AreAsCloseAsAFloatAllows)
{
    double worstLog = 0.0, worstExp = 0.0;
    for (int i = 0; i <= 200000; ++i)
    {
        const float x = 1.0f + 99.0f * (float) i / 200000.0f; // 1 to 100
        const double exactLog = std::log2 ((double) x);
        worstLog = std::max (worstLog, std::fabs ((double) fastLog2 (x) - exactLog) / std::max (1.0, exactLog));
        const float y = -8.0f + 8.5f * (float) i / 200000.0f; // -8 to 0.5
        const double exact = std::exp2 ((double) y);
        worstExp = std::max (worstExp, std::fabs ((double) fastExp2 (y) - exact) / exact);
    }
    // A float carries about 6e-8 of relative precision: within a few of those.
    EXPECT_LT (worstLog, 2.5e-7);
    EXPECT_LT (worstExp, 2.5e-7);
    std::printf ("fast log2 worst %.2g, fast exp2 worst %.2g (relative)\n", worstLog, worstExp);
    EXPECT_EQ (fastExp2 (0.0f), 1.0f);
    EXPECT_EQ (fastLog2 (1.0f), 0.0f);
    EXPECT_EQ (fastExp2 (-3.0f), 0.125f);
}

TEST (Ducker, FourLaneGainsEqualTheScalarOnesBitForBit)
{
    // Edges of every branch, then a spread of values; 4099 entries leave a scalar tail.
    std::vector<float> ratio { 0.5f, 1.0f, std::nextafter (1.0f, 2.0f), 9.999999f, 10.0f, 11.0f, 1e6f, 2.0f };
    std::vector<float> amount { 1.0f, 1.0f, 1.0f, 0.5f, 0.25f, 1.0f, 1.0f, 0.0f };
    std::uint32_t x = 99;
    while (ratio.size() < 4099)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        ratio.push_back (0.5f + 20.0f * (float) (x % 100000) / 100000.0f);
        amount.push_back ((float) (x % 1001) / 1000.0f);
    }
    std::vector<float> gains (ratio.size());
    lumeral::Ducker::gains (ratio.data(), amount.data(), gains.data(), (int) ratio.size());
    for (size_t i = 0; i < ratio.size(); ++i)
    {
        const float scalar = lumeral::Ducker::gainFor (ratio[i], amount[i]);
        ASSERT_EQ (std::memcmp (&gains[i], &scalar, sizeof (float)), 0) << i << ": " << ratio[i] << ", " << amount[i];
    }
    EXPECT_EQ (gains[0], 1.0f); // below the threshold
    EXPECT_EQ (gains[1], 1.0f); // at it
    EXPECT_EQ (gains[7], 1.0f); // amount 0
    EXPECT_NEAR (20.0 * std::log10 (gains[4]), -6.0, 1e-4); // full depth at a quarter: -24 x 0.25
}

TEST (Freeze, ABedReleasedBeforeItsCopyEndedKeepsWhatWasCaptured)
{
    // Two runs that differ only in what the wet carries after freeze is released, 100 samples
    // after it started (long before the bed is fully copied). The released bed must sound the
    // same in both: nothing written after the release may leak into it.
    // At 54612.5 Hz the 1.2 s bed fills its ring but for one slot, so capture overwrites it at
    // once after the release; at 48 kHz there is room to spare.
    for (double rate : { 48000.0, 54612.5 })
    {
    auto runWithAfterwards = [rate] (float afterwards) {
        lumeral::FreezeGrains f;
        f.prepare (rate);
        f.setReleaseMultiplier (0.99995f);
        std::uint32_t x = 7;
        for (int i = 0; i < 70000; ++i)
        {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            float l = (float) (x % 2001) / 1000.0f - 1.0f, r = -l;
            f.process (l, r);
        }
        f.setFrozen (true);
        std::vector<float> grains;
        for (int i = 0; i < 100; ++i)
        {
            float l = 0.0f, r = 0.0f;
            grains.push_back (f.process (l, r));
        }
        f.setFrozen (false);
        for (int i = 0; i < 60000; ++i)
        {
            float l = afterwards * (float) ((i * 7919) % 1000) / 1000.0f, r = -l;
            grains.push_back (f.process (l, r));
        }
        return grains;
    };
    const auto quiet = runWithAfterwards (0.0f);
    const auto loud = runWithAfterwards (1.0f);
    EXPECT_EQ (quiet, loud) << rate;
    double energy = 0.0;
    for (float e : quiet)
        energy += e;
    EXPECT_GT (energy, 0.0) << rate; // the bed did sound
    }
}

TEST (SvfSeries, EqualsTheSectionsOneAfterTheOtherBitForBit)
{
    // Sections of every kind in series, in both vector forms, over blocks of every length the
    // engine hands over: the wavefront's edges, its steady part and a last lane without a
    // section all meet the plain sections' own steps.
    std::uint32_t x = 17;
    const auto uniform = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return (double) x / 4294967296.0 * 2.0 - 1.0;
    };
    for (VectorWidth widest : { VectorWidth::plain, VectorWidth::wide })
        for (int count = 1; count <= SvfSeries::kMaxSections; ++count)
        {
            const lumeral::testing::VectorWidthLimit limit (widest);
            const VectorWidth width = chosenVectorWidth(); // plain where the machine has no AVX2
            SvfSection plain[SvfSeries::kMaxSections], series[SvfSeries::kMaxSections];
            for (int j = 0; j < count; ++j)
                for (SvfSection* s : { &plain[j], &series[j] })
                {
                    s->prepare (48000.0, 1);
                    if (j % 2 == 0)
                        s->designHighPass (40.0 + 300.0 * j, 1.4142271248762552);
                    else
                        s->designLowPass (9000.0 - 1000.0 * j, 0.7653668441552379);
                }
            SvfSection* chain[SvfSeries::kMaxSections] = { &series[0], &series[1], &series[2], &series[3] };
            int differing = 0;
            for (int n = 1; n <= 64; ++n)
            {
                double expected[64], got[64];
                for (int i = 0; i < n; ++i)
                    expected[i] = got[i] = (float) (0.8 * uniform());
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < count; ++j)
                        expected[i] = plain[j].tick (0, expected[i]);
                SvfSeries (chain, count, width).run (got, got, n);
                differing += std::memcmp (expected, got, sizeof (double) * (size_t) n) != 0;
            }
            EXPECT_EQ (differing, 0) << count << " sections, " << (width == VectorWidth::wide ? "wide" : "plain");
            for (int j = 0; j < count; ++j)
            {
                float a1, a2, b1, b2;
                plain[j].states (0, a1, a2);
                series[j].states (0, b1, b2);
                EXPECT_EQ (a1, b1);
                EXPECT_EQ (a2, b2);
            }
        }
}

TEST (EnergySum, AddsAsThePlainLoopDoesBitForBit)
{
    // Values over many octaves, so that every addition rounds; odd and even lengths.
    std::uint32_t x = 5;
    std::vector<float> a (257), b (257);
    for (size_t i = 0; i < a.size(); ++i)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        a[i] = std::ldexp ((float) (x % 100000) / 100000.0f - 0.5f, (int) (x % 40) - 20);
        b[i] = std::ldexp ((float) (x % 777) / 777.0f, (int) (x % 30) - 25);
    }
    for (int n : { 0, 1, 2, 3, 64, 257 })
    {
        double plain = 0.25;
        for (int i = 0; i < n; ++i)
            plain += double (a[(size_t) i]) * a[(size_t) i] + double (b[(size_t) i]) * b[(size_t) i];
        const double fast = addEnergy (0.25, a.data(), b.data(), n);
        EXPECT_EQ (std::memcmp (&plain, &fast, sizeof plain), 0) << n;
    }
}
