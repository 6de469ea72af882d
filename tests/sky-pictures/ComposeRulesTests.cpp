// The picture sky's composition rules on small pixel blocks: which tiles and weights a tone and an
// amount give, the blends, a layer laid over the frame, the clear band and the flash.
#include "PictureSetFixture.h"

#include "sky/juce/PictureCompose.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumeral;
using namespace lumeral::sky::pictures;
using namespace lumeral::testing;

namespace
{
// These are the tones and amounts that tiles exist for. A value between two of them is mixed from
// its neighbours, and the index of an entry is the tile index the cases below expect.
const std::array<float, 3> tones { { 0.0f, 0.687f, 1.0f } };
const std::array<float, 3> amounts { { 0.15f, 0.6f, 1.0f } };

// A frame of tightly packed rows with four bytes a pixel, all set to one fill value. pixels() only
// points into bytes, so the Frame has to outlive whatever uses the view.
struct Frame
{
    Frame (int w, int h, uint8_t fill = 0) : width (w), height (h), bytes (static_cast<std::size_t> (w * h * 4), fill) {}
    FramePixels pixels() { return { bytes.data(), width, height, width * 4 }; }
    const uint8_t* at (int x, int y) const { return bytes.data() + 4 * (y * width + x); }
    int width, height;
    std::vector<uint8_t> bytes;
};

// A layer covers the rows from top up to but not including bottom, so its tile needs bottom - top
// rows. Glows and sun stay empty unless a test fills them.
sky::BakedLayer layerOf (int top, int bottom, int width)
{
    sky::BakedLayer layer;
    layer.top = top;
    layer.bottom = bottom;
    layer.width = width;
    return layer;
}

// Weights are whole numbers out of 256, so 256 leaves the tile's colour and alpha as they are.
LayerLights plainLights()
{
    LayerLights lights;
    lights.alphaWeight = 256;
    lights.colourWeight = 256;
    return lights;
}
} // namespace

TEST (PictureTiles, TheTonePairAndItsWeight)
{
    struct Case
    {
        float tone;
        int first, second;
        float weight;
    };
    // The weight is the share of the second tile: 0.8435 lies (0.8435 - 0.687) / 0.313 = 0.5 of
    // the way from tile 1 to tile 2. A tone that hits the middle entry stays in the lower pair
    // with weight 1. Tones outside the range are held at its ends, so no index leaves the array.
    for (const Case c : { Case { 0.0f, 0, 1, 0.0f }, Case { 0.3435f, 0, 1, 0.5f }, Case { 0.687f, 0, 1, 1.0f },
                          Case { 0.8435f, 1, 2, 0.5f }, Case { 1.0f, 1, 2, 1.0f }, Case { -3.0f, 0, 1, 0.0f }, Case { 7.0f, 1, 2, 1.0f } })
    {
        const auto pair = tonePair (c.tone, tones);
        EXPECT_EQ (pair.first, c.first) << c.tone;
        EXPECT_EQ (pair.second, c.second) << c.tone;
        EXPECT_NEAR (pair.weight, c.weight, 1.0e-4f) << c.tone;
    }
}

TEST (PictureTiles, TheAmountPairIsEasedAndOnlyTheTowersHaveOne)
{
    struct Case
    {
        float coverage;
        int count, first, second;
        float weight;
    };
    // The mix is squeezed into the middle half of the way between two amounts. 0.2625 is a quarter
    // of the way from 0.15 to 0.6 and still gives 0, while 0.4875 is three quarters and already
    // gives 1. A layer with a single amount gets the pair 0, 0, so index 1 is not asked for.
    for (const Case c : { Case { 0.6f, 3, 0, 1, 1.0f },       // the default amount: amount 1 alone
                          Case { 0.15f, 3, 0, 1, 0.0f },
                          Case { 0.2625f, 3, 0, 1, 0.0f },    // a quarter of the way: the lower tiles alone
                          Case { 0.375f, 3, 0, 1, 0.5f },     // half way
                          Case { 0.4875f, 3, 0, 1, 1.0f },    // three quarters: the upper ones alone
                          Case { 0.8f, 3, 1, 2, 0.5f },
                          Case { 1.0f, 3, 1, 2, 1.0f },
                          Case { 0.9f, 1, 0, 0, 0.0f } })
    {
        const auto pair = amountPair (c.coverage, amounts, c.count);
        EXPECT_EQ (pair.first, c.first) << c.coverage;
        EXPECT_EQ (pair.second, c.second) << c.coverage;
        EXPECT_NEAR (pair.weight, c.weight, 1.0e-4f) << c.coverage;
    }
}

TEST (PictureTiles, TheFourWeightsOutOf256)
{
    struct Case
    {
        float fs, ft;
        std::array<int, 4> weights;
    };
    // The order is first-first, first-second, second-first, second-second, with the argument of fs
    // leading. For 0.25 and 0.5 that is 0.75 x 0.5 x 256 = 96 twice and 0.25 x 0.5 x 256 = 32
    // twice, which add up to 256.
    for (const Case c : { Case { 0.0f, 0.0f, { 256, 0, 0, 0 } }, Case { 1.0f, 1.0f, { 0, 0, 0, 256 } }, Case { 0.0f, 1.0f, { 0, 256, 0, 0 } },
                          Case { 0.25f, 0.5f, { 96, 96, 32, 32 } } })
        EXPECT_EQ (tileWeights ({ 0, 1, c.fs }, { 0, 1, c.ft }), c.weights) << c.fs << " " << c.ft;
}

TEST (PictureTiles, MixingWeighsEveryByteAndCapsIt)
{
    const sky::PixelBlock a { 200, 100, 10, 255 }, b { 100, 50, 250, 255 }, c { 0, 0, 0, 0 }, d { 255, 255, 255, 255 };
    sky::PixelBlock out;
    mixTiles ({ &a, &b, &c, &d }, { 128, 128, 0, 0 }, out);
    // Each byte is weighed by itself, alpha included: (10 x 128 + 250 x 128) / 256 = 130 for the
    // third.
    EXPECT_EQ (out, (sky::PixelBlock { 150, 75, 130, 255 }));
    // Weights that add past 256 (rounding) never wrap a byte.
    mixTiles ({ &a, &b, &c, &d }, { 0, 0, 0, 257 }, out);
    EXPECT_EQ (out, (sky::PixelBlock { 255, 255, 255, 255 }));
    // A missing tile adds nothing.
    mixTiles ({ &a, nullptr, &c, &d }, { 256, 256, 0, 0 }, out);
    // The remaining weights are not scaled up to make good for the missing tile; a alone has the
    // full 256 here.
    EXPECT_EQ (out, a);
}

TEST (PictureTiles, BillowFramesBlendInTurn)
{
    // One billow frame lasts a phase of 1, and the last one blends back into the first. At 2.5 the
    // value is half of 200 and half of 0, and at 3.0 the round starts again.
    const std::array<sky::PixelBlock, 3> frames { { { 0, 0, 0, 0 }, { 100, 100, 100, 100 }, { 200, 200, 200, 200 } } };
    struct Case
    {
        double phase;
        uint8_t value;
    };
    for (const Case c : { Case { 0.0, 0 }, Case { 1.0, 100 }, Case { 2.0, 200 }, Case { 0.5, 50 }, Case { 2.5, 100 }, Case { 3.0, 0 } })
    {
        sky::PixelBlock out;
        blendBillow (frames, c.phase, out);
        EXPECT_EQ (out[0], c.value) << c.phase;
    }
}

TEST (PictureTiles, DisplayBytesOfLinearChannels)
{
    EXPECT_EQ (toDisplayByte (0.0f), 0);
    EXPECT_EQ (toDisplayByte (-1.0f), 0);
    EXPECT_EQ (toDisplayByte (1.0f), 255);
    EXPECT_EQ (toDisplayByte (4.0f), 255);
    // A linear value goes to the display by the power of 1 / 2.2, so 0.5 becomes 186 and not 128.
    // Values outside 0 to 1 are held at the ends before they are made a byte.
    EXPECT_EQ (toDisplayByte (0.5f), static_cast<uint8_t> (std::lround (std::pow (0.5, 1.0 / 2.2) * 255.0)));
}

TEST (PictureLayer, AWholePixelDriftCopiesColumnsWithoutBlur)
{
    constexpr int w = 8;
    const auto layer = layerOf (0, 1, w);
    // Every column its own bytes.
    const auto tile = blockOf (w, 1, [] (int x) { return std::array<uint8_t, 4> { uint8_t (10 * x + 5), uint8_t (10 * x), 3, 255 }; });
    // The frame is wider than the tile, so columns repeat within one row. The drifts also cover a
    // whole tile width, more than a width, and a negative one, all of which have to wrap.
    for (const double drift : { 0.0, 3.0, 8.0, 13.0, -1.0, 7.0 })
    {
        Frame frame (12, 1);
        composeLayer (frame.pixels(), layer, tile, drift, plainLights());
        for (int x = 0; x < frame.width; ++x)
        {
            // The remainder in C++ keeps the sign, so w is added and the remainder taken again:
            // column 0 at drift -1 gives -1, then 7. A drift of 3 makes column 0 read column 3, so
            // a growing drift moves the layer to the left.
            const int source = static_cast<int> (((x + static_cast<long> (drift)) % w + w) % w);
            EXPECT_EQ (frame.at (x, 0)[0], 10 * source + 5) << "drift " << drift << " column " << x;
            EXPECT_EQ (frame.at (x, 0)[3], 255) << "drift " << drift << " column " << x;
        }
    }
}

TEST (PictureLayer, AFractionOfAPixelBlendsTheNeighbours)
{
    const auto layer = layerOf (0, 1, 2);
    const auto tile = blockOf (2, 1, [] (int x) { return std::array<uint8_t, 4> { uint8_t (x == 0 ? 0 : 200), 0, 0, 255 }; });
    Frame frame (2, 1);
    composeLayer (frame.pixels(), layer, tile, 0.25, plainLights());
    // 0.75 x 0 + 0.25 x 200 = 50, and for the last column 0.75 x 200 + 0.25 x 0 = 150.
    EXPECT_EQ (frame.at (0, 0)[0], 50);    // a quarter of the next column
    EXPECT_EQ (frame.at (1, 0)[0], 150);   // and wrapping round to the first
}

TEST (PictureLayer, SourceOverAndTheEmptySkyLeftAlone)
{
    const auto layer = layerOf (0, 1, 2);
    // Tile colours are premultiplied: 50 is already weighed by the alpha of 128. The second column
    // is fully clear.
    const auto tile = blockOf (2, 1, [] (int x) { return x == 0 ? std::array<uint8_t, 4> { 50, 50, 50, 128 } : std::array<uint8_t, 4> {}; });
    Frame frame (2, 1, 100);
    composeLayer (frame.pixels(), layer, tile, 0.0, plainLights());
    // The frame keeps 255 - 128 = 127 parts of 255, and adding 127 before the division rounds to
    // the nearest: 12827 / 255 = 50, plus the tile's 50 gives 100.
    EXPECT_EQ (frame.at (0, 0)[0], (100 * 127 + 127) / 255 + 50);
    EXPECT_EQ (frame.at (0, 0)[3], (100 * 127 + 127) / 255 + 128);
    EXPECT_EQ (frame.at (1, 0)[0], 100);   // nothing there: untouched
}

TEST (PictureLayer, TheGainsWeighColourAndAlpha)
{
    const auto layer = layerOf (0, 1, 1);
    const auto tile = blockOf (1, 1, [] (int) { return std::array<uint8_t, 4> { 100, 100, 100, 200 }; });
    Frame frame (1, 1);
    auto lights = plainLights();
    lights.alphaWeight = 384;                          // 1.5
    // Because colours are premultiplied, a gain on alpha has to be in the colour weight as well.
    // 384 x 128 / 256 = 192, so a colour of 100 becomes 75, while the alpha of 200 would become
    // 300 and is capped.
    lights.colourWeight = (lights.alphaWeight * 128) >> 8;   // and the light at half
    composeLayer (frame.pixels(), layer, tile, 0.0, lights);
    EXPECT_EQ (frame.at (0, 0)[0], 75);
    EXPECT_EQ (frame.at (0, 0)[3], 255);   // capped
}

TEST (PictureLayer, GlowsAndTheSunAddTheirTintedLight)
{
    // The cloud is black and opaque, so whatever light the frame shows comes from the glows or the
    // sun.
    const auto cloud = [] (int) { return std::array<uint8_t, 4> { 0, 0, 0, 255 }; };
    auto layer = layerOf (0, 1, 1);
    layer.glowA = blockOf (1, 1, [] (int) { return std::array<uint8_t, 4> { 100, 100, 100, 0 }; });
    layer.glowB = blockOf (1, 1, [] (int) { return std::array<uint8_t, 4> { 40, 40, 40, 0 }; });
    layer.sun = blockOf (1, 1, [] (int) { return std::array<uint8_t, 4> { 20, 60, 200, 0 }; });
    const auto tile = blockOf (1, 1, cloud);
    const std::vector<int> sunAt { 256 }, noSun { 2 };

    struct Case
    {
        int feedback, b;
        const std::vector<int>* sun;
        std::array<int, 3> expected;
    };
    const std::array<int, 3> tintA { 255, 0, 128 }, tintB { 0, 255, 0 }, dawn128 { 31, 69, 128 };
    // Glow, tint and weight are multiplied first and shifted once at the end, which rounds down:
    // 100 x 255 x 256 / 65536 is 99, not 100. The expected values have to be worked out in the
    // same order.
    const int a = (100 * 255 * 256) >> 16, aHalf = (100 * 128 * 256) >> 16, b = (40 * 255 * 256) >> 16;
    for (const Case c : { Case { 256, 0, &noSun, { a, 0, aHalf } },
                          Case { 2, 0, &noSun, { 0, 0, 0 } },          // too faint to be drawn
                          Case { 0, 256, &noSun, { 0, b, 0 } },
                          Case { 0, 0, &sunAt, { (20 * 31) >> 8, (60 * 69) >> 8, (200 * 128) >> 8 } } })
    {
        Frame frame (1, 1);
        auto lights = plainLights();
        lights.feedbackWeight = c.feedback;
        lights.bWeight = c.b;
        lights.tintA = tintA;
        lights.tintB = tintB;
        lights.dawn128 = dawn128;
        lights.sunColumns = c.sun;
        composeLayer (frame.pixels(), layer, tile, 0.0, lights);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (frame.at (0, 0)[k], c.expected[static_cast<std::size_t> (k)]) << "feedback " << c.feedback << " b " << c.b << " channel " << k;
    }
}

TEST (PictureLayer, RowsBeyondTheFrameAndMisSizedBlocksAreSkipped)
{
    // Six rows fit the two layers that reach over an edge, from -2 to 4 and from 2 to 8, but not
    // the last one, which has four rows. In the first case the frame's row 0 shows the tile's row
    // 2.
    const auto tile = blockOf (4, 6, [] (int) { return std::array<uint8_t, 4> { 9, 9, 9, 255 }; });
    Frame frame (4, 4);
    composeLayer (frame.pixels(), layerOf (-2, 4, 4), tile, 0.0, plainLights());   // two rows above the frame
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ (frame.at (0, y)[0], 9) << y;
    Frame other (4, 4);
    composeLayer (other.pixels(), layerOf (2, 8, 4), tile, 0.0, plainLights());    // past the bottom
    EXPECT_EQ (other.at (0, 1)[0], 0);
    EXPECT_EQ (other.at (0, 3)[0], 9);
    Frame third (4, 4);
    composeLayer (third.pixels(), layerOf (0, 4, 4), tile, 0.0, plainLights());    // a block of another size
    EXPECT_EQ (third.at (0, 0)[0], 0);
}

TEST (PictureLayer, TheSunStandsAtThreeTenthsOfTheWidth)
{
    const auto weights = sunColumnWeights (100, 40);
    const auto peak = std::max_element (weights.begin(), weights.end()) - weights.begin();
    EXPECT_EQ (peak, 29);   // the column whose centre is nearest 30
    // The falloff is measured in view heights, not widths, so the light keeps its shape when the
    // window is stretched. Half a pixel off at height 40 gives 255 of 256.
    EXPECT_EQ (weights[29], static_cast<int> (std::lround (256.0 * std::exp (-std::pow (0.5 / 40.0, 2) / 0.0484))));
    EXPECT_LE (weights[99], 2);
}

TEST (PictureFrame, TheClearBandOpensRoundThePlanet)
{
    constexpr int w = 200, h = 100;
    // Centre and radius are in pixels, with the radius taken from the height: here the centre is
    // (126, 57) and the radius 15. The band is fully open up to 1.4 radii, or 21 pixels, and
    // closed from 2.8 radii, or 42 pixels.
    const double cx = 0.63 * w, cy = 0.57 * h, pr = 0.15 * h;
    {
        Frame frame (w, h, 200);
        // An opening this small has to leave every byte as it was.
        clearBand (frame.pixels(), 0.002f);
        EXPECT_EQ (frame.bytes, std::vector<uint8_t> (frame.bytes.size(), 200));
    }
    Frame frame (w, h, 200);
    clearBand (frame.pixels(), 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Distances are taken from pixel centres, hence the 0.5. ASSERT stops at the first
            // wrong pixel, so one mistake does not print thousands of lines.
            const double d = std::hypot (x + 0.5 - cx, y + 0.5 - cy) / pr;
            if (d <= 1.4)
            {
                ASSERT_EQ (frame.at (x, y)[3], 0) << x << ", " << y;
            }
            else if (d >= 2.8)
            {
                ASSERT_EQ (frame.at (x, y)[3], 200) << x << ", " << y;
            }
        }
    // Half way out it is half open.
    EXPECT_NEAR (frame.at (static_cast<int> (cx + 2.1 * pr), static_cast<int> (cy))[3], 100, 12);
}

TEST (PictureFrame, AFlashLightsOnlyTheClouds)
{
    {
        // An empty frame has no alpha, so even a full flash must add nothing to it.
        Frame empty (40, 20);
        flash (empty.pixels(), 1.0f, 0.5f, 0.5f, { 255, 255, 255 });
        EXPECT_EQ (empty.bytes, std::vector<uint8_t> (empty.bytes.size(), 0));
    }
    Frame frame (40, 20);
    // Only row 10 gets clouds, which is where a centre at half of the 20 rows falls.
    for (int x = 0; x < 40; ++x)
        std::copy_n (std::array<uint8_t, 4> { 10, 10, 10, 255 }.data(), 4, frame.bytes.data() + 4 * (10 * 40 + x));
    flash (frame.pixels(), 1.0f, 0.5f, 0.5f, { 200, 100, 0 });
    // At its centre a full flash adds 1.6 times the tint: 200 gives 320 and 100 gives 160.
    EXPECT_EQ (frame.at (20, 10)[0], 255);                                // 10 + 320, capped
    EXPECT_EQ (frame.at (20, 10)[1], 10 + 160);
    EXPECT_EQ (frame.at (20, 10)[2], 10);                                 // a tint channel of 0 adds nothing
    EXPECT_EQ (frame.at (20, 10)[3], 255);                                // alpha unchanged
    EXPECT_LT (frame.at (0, 10)[1], frame.at (20, 10)[1]);                // weaker away from its centre
    // Too faint: nothing.
    Frame faint (40, 20, 10);
    flash (faint.pixels(), 0.004f, 0.5f, 0.5f, { 255, 255, 255 });
    EXPECT_EQ (faint.bytes, std::vector<uint8_t> (faint.bytes.size(), 10));
}

TEST (PictureFrame, TheCloudsAreStretchedOverTheFrameWithBilinearFiltering)
{
    // A picture half clear, half white, stretched to twice its width over a black frame.
    juce::Image clouds (juce::Image::ARGB, 2, 1, true, juce::SoftwareImageType());
    clouds.setPixelAt (1, 0, juce::Colours::white);
    juce::Image frame (juce::Image::RGB, 4, 1, true, juce::SoftwareImageType());
    {
        // The inner scope ends the write access before the pixels are read back from the image.
        const juce::Image::BitmapData data (frame, juce::Image::BitmapData::readWrite);
        stretchOver (data, clouds);
    }
    // Output column 1 has its centre at (1 + 0.5) / 2 - 0.5 = 0.25 in the source, so it takes a
    // quarter of the white, cut down to 63. Columns 0 and 3 fall outside the source centres and
    // take the edge pixel.
    const std::array<int, 4> expected { 0, 63, 191, 255 };   // edges clamped, centres on centres: 255 x 64 / 256 and x 192 / 256
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ (frame.getPixelAt (x, 0).getRed(), expected[static_cast<std::size_t> (x)]) << x;

    // A half-covering grey over a lighter frame: premultiplied source over.
    juce::Image grey (juce::Image::ARGB, 1, 1, true, juce::SoftwareImageType());
    grey.setPixelAt (0, 0, juce::Colour::fromRGBA (200, 200, 200, 128));
    juce::Image light (juce::Image::RGB, 3, 2, false, juce::SoftwareImageType());
    // The frame's grey is 100 in each channel, which is the 100 in the expected value below.
    light.clear (light.getBounds(), juce::Colour (0xff646464));
    {
        const juce::Image::BitmapData data (light, juce::Image::BitmapData::readWrite);
        stretchOver (data, grey);
    }
    const juce::Image::BitmapData check (grey, juce::Image::BitmapData::readOnly);
    // Reading the stored byte keeps the test independent of how JUCE rounds 200 x 128 / 255 when
    // it premultiplies. The frame then keeps 127 of 255 parts of its 100, and the single source
    // pixel covers all of it, so the far corner is checked.
    const int stored = check.getLinePointer (0)[2];   // the red byte as the image holds it, premultiplied
    EXPECT_EQ (light.getPixelAt (2, 1).getRed(), stored + (100 * 127 + 127) / 255);
}
