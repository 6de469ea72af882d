// The real baked set as the program embeds it: every picture loads at the size its layout says,
// and composed frames of the picture sky are written as PNG files for a person to look at.
#include "PictureSetFixture.h"

#include "sky/CraftKinds.h"
#include "sky/PictureLayout.h"
#include "sky/SkyResources.h"
#include "sky/PictureDecoding.h"

#include "StillData.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumeral;
using namespace lumeral::testing;

namespace
{
std::string layoutOfTheTable()
{
    const auto bytes = sky::loadPictureResource ("layout.txt");
    return { bytes.begin(), bytes.end() };
}

sky::SkyPictures::Environment embedded()
{
    sky::SkyPictures::Environment e;
    e.loader = &sky::loadPictureResource;
    return e;
}
} // namespace

TEST (RealPictureSet, EveryPictureLoadsAndTheCountsMatchTheLayout)
{
    const auto layout = sky::parsePictureLayout (layoutOfTheTable());
    const auto set = sky::loadBakedPictures (&sky::loadPictureResource);
    ASSERT_TRUE (set.ok);

    const std::array<std::size_t, 3> tiles { { 9, 27, 9 } };
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto& layer = set.layers[i];
        SCOPED_TRACE (sky::layoutLayerNames[i]);
        EXPECT_EQ (layer.tiles.size(), tiles[i]);
        EXPECT_EQ (layer.width, layout.layers[i].width);
        EXPECT_GT (layer.rows(), 0);
        EXPECT_LE (layer.bottom, set.cloudBand);
        // The colour and alpha halves meet on a block edge of the JPEG.
        EXPECT_EQ (layer.rows() % 16, 0);
        for (const auto& tile : layer.tiles)
            EXPECT_EQ (tile.size(), layer.pixelCount() * 4u);
        EXPECT_FALSE (layer.glowA.empty());
        EXPECT_EQ (layer.glowB.empty(), i == 0);
        EXPECT_EQ (layer.sun.empty(), i == 0);
    }

    EXPECT_EQ (layout.crafts.size(), 30u);
    EXPECT_EQ (set.craftPictures.size(), layout.crafts.size());
    for (const auto& line : layout.crafts)
    {
        const auto found = set.craftPictures.find (sky::craftPictureKey (line.kind, line.variant, line.side, line.far));
        ASSERT_NE (found, set.craftPictures.end()) << line.picture;
        EXPECT_GT (found->second.image.getWidth(), 0);
        EXPECT_EQ (found->second.image.getHeight() % 16, 0) << line.picture;
        // The anchor lies on the picture.
        EXPECT_GE (line.anchorX, 0.0f);
        EXPECT_LE (line.anchorX, static_cast<float> (found->second.image.getWidth()));
        EXPECT_GE (line.anchorY, 0.0f);
        EXPECT_LE (line.anchorY, static_cast<float> (found->second.image.getHeight()));
    }
    for (int k = 0; k < sky::craftKindCount; ++k)
        EXPECT_TRUE (set.craftAvailable[static_cast<std::size_t> (k)]) << sky::craftKindTable[static_cast<std::size_t> (k)].name;

    // The planet's centre lies inside its picture, and the dawn is read in full.
    // The planet's halves meet in a JPEG block row, so its rows there are empty on both sides.
    for (const int row : { 0, 1, 2, 3, set.planet.getHeight() - 4, set.planet.getHeight() - 3, set.planet.getHeight() - 2, set.planet.getHeight() - 1 })
        for (int x = 0; x < set.planet.getWidth(); x += 3)
        {
            const auto pixel = set.planet.getPixelAt (x, row);
            ASSERT_LE (std::max ({ pixel.getAlpha(), pixel.getRed(), pixel.getBlue() }), 3) << x << ", " << row;
        }
    EXPECT_GT (set.planetX, 0.0f);
    EXPECT_LT (set.planetX, static_cast<float> (set.planet.getWidth()));
    EXPECT_GT (set.planetY, 0.0f);
    EXPECT_LT (set.planetY, static_cast<float> (set.planet.getHeight()));
    EXPECT_EQ (set.dawnPixels.size(), static_cast<std::size_t> (set.dawnWidth * set.dawnHeight * 4));
}

namespace
{
// The mean difference of two columns of a tile, over every channel of every row.
double columnDifference (const sky::BakedLayer& layer, const sky::PixelBlock& tile, int a, int b)
{
    double sum = 0.0;
    for (int y = 0; y < layer.rows(); ++y)
        for (int c = 0; c < 4; ++c)
            sum += std::abs (tile[static_cast<std::size_t> (4 * (y * layer.width + a) + c)] - tile[static_cast<std::size_t> (4 * (y * layer.width + b) + c)]);
    return sum / (4.0 * layer.rows());
}
} // namespace

// Every tile wraps with no seam: its last column runs on into its first as smoothly as any two
// neighbouring columns run into each other; and each layer's band holds the layer whole.
TEST (RealPictureSet, TilesWrapWithNoSeamAndTheBandsHoldTheirLayers)
{
    const auto set = sky::loadBakedPictures (&sky::loadPictureResource);
    ASSERT_TRUE (set.ok);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto& layer = set.layers[i];
        for (std::size_t k = 0; k < layer.tiles.size(); ++k)
        {
            const auto& tile = layer.tiles[k];
            double neighbours = 0.0;
            for (int x = 0; x + 1 < layer.width; ++x)
                neighbours += columnDifference (layer, tile, x, x + 1);
            neighbours /= layer.width - 1;
            EXPECT_LE (columnDifference (layer, tile, layer.width - 1, 0), 3.0 * neighbours + 1.0)
                << sky::layoutLayerNames[i] << " tile " << k;

            // Nothing of the towers or the bank is cut at the top of their band, nor of the
            // veils at its bottom.
            const int edgeRow = i == 0 ? layer.rows() - 1 : 0;
            int most = 0;
            for (int x = 0; x < layer.width; ++x)
                most = std::max<int> (most, tile[static_cast<std::size_t> (4 * (edgeRow * layer.width + x) + 3)]);
            EXPECT_LE (most, 12) << sky::layoutLayerNames[i] << " tile " << k;
        }
    }
}

// Frames as a person sees them: the default dusk, the amounts and tones, the dawn moving to
// another interval, the voices, the clear band, a flash while frozen and a craft crossing.
TEST (RealPictureSet, SnapshotsOfComposedFrames)
{
    const auto shot = [] (const char* name, const std::function<void (sky::SkyPictures&)>& setUp,
                          const std::function<void (sky::SkyPictures&, double)>& run)
    {
        sky::SkyPictures pictures (embedded());
        ASSERT_TRUE (pictures.hasPictures());
        pictures.setSize (1360, 765);
        setUp (pictures);
        const double t = runFrames (pictures, 60);
        run (pictures, t);
        const auto image = paintOf (pictures);
        writePictureSnapshot (image, name);
    };
    const auto none = [] (sky::SkyPictures&, double) {};

    // The still the live view paints when GL does not draw, to set beside them.
    int size = 0;
    const char* still = sky::stilldata::getNamedResource ("still_webp", size);
    ASSERT_NE (still, nullptr);
    const auto stillImage = sky::decodePicture (still, static_cast<std::size_t> (size));
    ASSERT_TRUE (stillImage.isValid());
    writePictureSnapshot (stillImage, "still");

    shot ("default", [] (sky::SkyPictures&) {}, none);
    for (const float amount : { 0.15f, 1.0f })
        shot (amount < 0.5f ? "amount-0.15" : "amount-1.0", [amount] (sky::SkyPictures& p) { p.skyParameters.amount = amount; }, none);
    for (const float tone : { 0.0f, 1.0f })
        shot (tone < 0.5f ? "tone-0" : "tone-1", [tone] (sky::SkyPictures& p) { p.skyParameters.tone = tone; }, none);
    shot ("voices-fifth-and-octave-down",
          [] (sky::SkyPictures& p)
          {
              p.skyParameters.intervalA = 7;
              p.skyParameters.intervalB = -12;
              p.skyParameters.bLevel = 1.0f;
              p.weatherSource = [] { return sky::Weather { 0.2f, 0.3f, 0.4f, 0.4f, false }; };
          },
          none);
    shot ("seams-mid-screen", [] (sky::SkyPictures&) {},
          [] (sky::SkyPictures& p, double)
          {
              // Each layer's first tile column in the middle of the frame.
              for (int i = 0; i < 3; ++i)
                  p.setLayerDrift (i, p.pictureSet()->layers[static_cast<std::size_t> (i)].width - p.cloudFrame().getWidth() / 2);
              p.composeFrame();
          });
    shot ("billow-half-way", [] (sky::SkyPictures&) {},
          [] (sky::SkyPictures& p, double t)
          {
              p.billowPhase = 1.5;   // two billow frames blended half and half
              runFrames (p, 3, t);
          });
    shot ("clear-band", [] (sky::SkyPictures& p) { p.skyParameters.preDelay = 200.0f; }, none);
    for (const int frames : { 15, 45, 150 })
        shot (("dawn-to-fifth-" + std::to_string (frames)).c_str(), [] (sky::SkyPictures&) {},
              [frames] (sky::SkyPictures& p, double t)
              {
                  p.skyParameters.intervalA = 7;
                  runFrames (p, frames, t);
              });
    shot ("flash-while-frozen",
          [] (sky::SkyPictures& p)
          {
              p.skyParameters.freeze = true;
              p.weatherSource = [] { return sky::Weather {}; };
          },
          [] (sky::SkyPictures& p, double t)
          {
              p.weatherSource = [] { return sky::Weather { 0.5f, 0.2f, 0.2f, 0.0f, true }; };
              runFrames (p, 2, t);
              EXPECT_GT (p.world.flash, 0.5f);
          });
    for (const int kind : { 0, 1, 3, 5 })
        shot (("craft-" + std::string (sky::craftKindTable[static_cast<std::size_t> (kind)].name)).c_str(), [] (sky::SkyPictures&) {},
              [kind] (sky::SkyPictures& p, double t)
              {
                  auto& s = p.world.scheduler;
                  s.flying = true;
                  s.flight = {};
                  s.flight.kind = kind;
                  s.flight.far = kind == 3;
                  s.flight.duration = 40.0f;
                  s.flight.startHeight = 0.62f;
                  s.flight.endHeight = 0.66f;
                  s.start = s.clock - 16.0;
                  runFrames (p, 2, t);
              });
}

// As the editor shows it: in design units under the canvas's scale.
TEST (RealPictureSet, SnapshotUnderAScale)
{
    sky::SkyPictures pictures (embedded());
    pictures.setSize (1360, 579);
    runFrames (pictures, 30);
    juce::Image image (juce::Image::RGB, 1024, 436, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (1024.0f / 1360.0f));
    pictures.paintEntireComponent (g, true);
    writePictureSnapshot (image, "under-a-scale");
}
