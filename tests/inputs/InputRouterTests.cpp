#include "standalone/inputs/InputRouter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace keldaworks::appkit::standalone_inputs_held;

namespace
{
/** Device inputs as delivered: one constant level per delivered channel. */
struct Inputs
{
    explicit Inputs (std::vector<float> levels, int samples = 64)
    {
        for (float level : levels)
            data.emplace_back (static_cast<size_t> (samples), level);
        for (auto& d : data)
            pointers.push_back (d.data());
    }
    const float* const* get() const { return pointers.data(); }
    int count() const { return static_cast<int> (pointers.size()); }

    std::vector<std::vector<float>> data;
    std::vector<const float*> pointers;
};

/** The processor's input channels the router writes. */
struct Destinations
{
    explicit Destinations (int channels, int samples = 64) : data (static_cast<size_t> (channels), std::vector<float> (static_cast<size_t> (samples), -9.0f))
    {
        for (auto& d : data)
            pointers.push_back (d.data());
    }
    float* const* get() { return pointers.data(); }
    int count() const { return static_cast<int> (pointers.size()); }
    float at (int channel, int i) const { return data[static_cast<size_t> (channel)][static_cast<size_t> (i)]; }

    std::vector<std::vector<float>> data;
    std::vector<float*> pointers;
};

std::uint64_t allChannels = ~std::uint64_t { 0 };

/** A router started at 48 kHz on channel 0 alone, told to move to channel 1. */
void switchFromChannel0To1 (InputRouter& r)
{
    r.setPick ({ PickKind::single, 0, 0 });
    r.prepare (48000.0, allChannels);
    r.setPick ({ PickKind::single, 1, 0 });
}

void route (InputRouter& r, const Inputs& in, Destinations& out, int samples = 64)
{
    r.process (in.get(), in.count(), out.get(), out.count(), samples);
}
} // namespace

TEST (InputRouter, MapsActiveChannelsToTheirDeliveredIndex)
{
    // Only device channels 3 and 6 are open: the device delivers them as inputs 0 and 1.
    InputRouter router;
    router.setPick ({ PickKind::single, 6, 0 });
    router.prepare (48000.0, (1u << 3) | (1u << 6));
    for (int c = 0; c < maxInputChannels; ++c)
        EXPECT_EQ (router.deliveredIndexOf (c), c == 3 ? 0 : c == 6 ? 1 : -1) << c;

    const Inputs in ({ 0.3f, 0.6f });
    Destinations out (2);
    route (router, in, out);
    EXPECT_FLOAT_EQ (out.at (0, 0), 0.6f);
    EXPECT_FLOAT_EQ (out.at (1, 63), 0.6f);
}

TEST (InputRouter, RoutesEachKindOfPickToEverySide)
{
    struct Case
    {
        const char* what;
        Pick pick;
        float left, right, extra;
    };
    // Device channels 0..3 carry 0.1, 0.2, 0.4, 0.8.
    const Case cases[] {
        { "single", { PickKind::single, 2, 0 }, 0.4f, 0.4f, 0.4f },
        { "summed at half gain each", { PickKind::summed, 1, 3 }, 0.5f, 0.5f, 0.5f },
        { "the same channel summed twice", { PickKind::summed, 3, 3 }, 0.8f, 0.8f, 0.8f },
        { "pair: left and right, nothing beyond", { PickKind::pair, 0, 2 }, 0.1f, 0.4f, 0.0f },
        { "a pair on one channel", { PickKind::pair, 3, 3 }, 0.8f, 0.8f, 0.0f },
    };
    const Inputs in ({ 0.1f, 0.2f, 0.4f, 0.8f });
    for (const auto& c : cases)
    {
        InputRouter router;
        router.setPick (c.pick);
        router.prepare (48000.0, allChannels);

        // Five destinations with a gap at index 2: the first extra row lands on 3 and is copied to 4.
        Destinations out (5);
        out.pointers[2] = nullptr;
        route (router, in, out);
        for (int i : { 0, 31, 63 })
        {
            EXPECT_FLOAT_EQ (out.at (0, i), c.left) << c.what;
            EXPECT_FLOAT_EQ (out.at (1, i), c.right) << c.what;
            EXPECT_FLOAT_EQ (out.at (3, i), c.extra) << c.what;
            EXPECT_FLOAT_EQ (out.at (4, i), c.extra) << c.what;
            EXPECT_EQ (out.at (2, i), -9.0f) << c.what;
        }
    }
}

TEST (InputRouter, NoDeviceInputsGiveSilence)
{
    InputRouter router;
    router.setPick ({ PickKind::pair, 0, 1 });
    router.prepare (48000.0, allChannels);
    Destinations out (3);
    router.process (nullptr, 0, out.get(), out.count(), 64);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (out.at (c, i), 0.0f);
}

TEST (InputRouter, ACrossfadeIsLinearOver20Milliseconds)
{
    // From channel 0 to channel 1 at 48 kHz: 960 samples, each gain one 960th further, then the
    // new pick exactly. Blocks of 100 samples cross the fade's block boundaries.
    constexpr int block = 100;
    const Inputs oldOnly ({ 1.0f, 0.0f }, block);
    const Inputs newOnly ({ 0.0f, 1.0f }, block);

    for (const auto* in : { &oldOnly, &newOnly })
    {
        const bool fadingOut = (in == &oldOnly);
        InputRouter router;
        switchFromChannel0To1 (router);

        for (int b = 0; b < 12; ++b)
        {
            Destinations out (2, block);
            route (router, *in, out, block);
            for (int i = 0; i < block; ++i)
            {
                const int k = b * block + i;
                const double rising = std::min (1.0, (k + 1) / 960.0);
                const double expected = fadingOut ? 1.0 - rising : rising;
                if (k < 960)
                {
                    ASSERT_NEAR (out.at (0, i), expected, 1e-5) << "sample " << k;
                }
                else
                {
                    ASSERT_EQ (out.at (0, i), fadingOut ? 0.0f : 1.0f) << "sample " << k;
                }
                ASSERT_EQ (out.at (1, i), out.at (0, i));
            }
            if (b == 8)
            {
                EXPECT_EQ (router.fadeSamplesLeft(), 962 - 900);
            }
        }
        EXPECT_EQ (router.fadeSamplesLeft(), 0);
        EXPECT_EQ (router.gainOf (0, 0), 0.0f);
        EXPECT_EQ (router.gainOf (2, 1), 1.0f);
    }
}

TEST (InputRouter, ASecondSwitchContinuesFromTheGainsReached)
{
    const Inputs in ({ 1.0f, 0.0f }, 480);
    InputRouter router;
    switchFromChannel0To1 (router);
    Destinations halfway (1, 480);
    route (router, in, halfway, 480);
    EXPECT_NEAR (halfway.at (0, 479), 0.5, 1e-5);

    // Back to channel 0: it rises again from one half, with no jump.
    router.setPick ({ PickKind::single, 0, 0 });
    Destinations back (1, 480);
    route (router, in, back, 480);
    for (int i = 0; i < 480; ++i)
        ASSERT_NEAR (back.at (0, i), 0.5 + (i + 1) / 960.0, 1e-5) << i;
}

TEST (InputRouter, ARowWithoutADestinationKeepsTime)
{
    // A fade runs while the processor takes one channel only; rows 1 and 2 still move, so when a
    // second channel appears it stands where the first does.
    const Inputs in ({ 1.0f, 0.0f }, 300);
    InputRouter router;
    switchFromChannel0To1 (router);

    Destinations mono (1, 300);
    route (router, in, mono, 300);
    EXPECT_NEAR (router.gainOf (1, 0), router.gainOf (0, 0), 1e-5);
    EXPECT_NEAR (router.gainOf (2, 1), router.gainOf (0, 1), 1e-5);
    EXPECT_NEAR (router.gainOf (0, 1), 300 / 960.0, 1e-5);
}

TEST (InputRouter, PeaksAreOnlyRaisedUntilTaken)
{
    InputRouter router;
    router.prepare (48000.0, (1u << 0) | (1u << 2));
    Destinations out (2);

    const Inputs loud ({ 0.25f, -0.8f });
    const Inputs quiet ({ 0.5f, 0.1f });
    route (router, loud, out);
    route (router, quiet, out);
    EXPECT_FLOAT_EQ (router.takePeak (0), 0.5f);
    EXPECT_FLOAT_EQ (router.takePeak (2), 0.8f); // never lowered by the quieter block
    EXPECT_EQ (router.takePeak (2), 0.0f);       // taken
    EXPECT_EQ (router.takePeak (1), 0.0f);       // not open: never measured

    // A delivered index beyond the input count is not read.
    router.process (loud.get(), 1, out.get(), out.count(), 64);
    EXPECT_FLOAT_EQ (router.takePeak (0), 0.25f);
    EXPECT_EQ (router.takePeak (2), 0.0f);
    EXPECT_EQ (router.takePeak (64), 0.0f);
}
