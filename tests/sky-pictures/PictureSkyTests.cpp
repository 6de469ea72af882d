// The picture sky on a small synthetic set served through a loader: what it loads and refuses,
// which tiles it shows for a tone and an amount, how it shares the set, when it rebuilds its
// background, how the layers drift and how the first frame is placed.
#include "PictureSetFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumeral;
using namespace lumeral::testing;

namespace
{
int greyOf (const sky::PixelBlock& block)
{
    return block.empty() ? -1 : block[0];
}

constexpr juce::uint32 plainColour = 0xff0b0d22;
} // namespace

TEST (PictureSky, LoadsTheSynthethicSetWhole)
{
    SyntheticSet set;
    sky::SkyPictures pictures (set.environment());
    ASSERT_TRUE (pictures.hasPictures());
    const auto* baked = pictures.pictureSet();
    EXPECT_EQ (baked->cloudBand, SyntheticSet::band);
    EXPECT_EQ (baked->layers[0].tiles.size(), 9u);
    EXPECT_EQ (baked->layers[1].tiles.size(), 27u);
    EXPECT_EQ (baked->layers[2].tiles.size(), 9u);
    EXPECT_EQ (baked->layers[1].amountCount, 3);
    EXPECT_FALSE (baked->layers[1].sun.empty());
    EXPECT_TRUE (baked->layers[0].sun.empty());   // the veils have no sun picture
    EXPECT_TRUE (baked->craftAvailable[0]);
    EXPECT_FALSE (baked->craftAvailable[1]);
    EXPECT_EQ (pictures.world.scheduler.available, baked->craftAvailable);
    EXPECT_FLOAT_EQ (baked->planetX, 8.0f);
}

// Any picture of the background or any tile missing or of the wrong size: no pictures, a plain
// colour, no frames, and never a read past a picture.
TEST (PictureSky, AMissingOrMisSizedPictureLeavesNoPictures)
{
    struct Case
    {
        const char* name;
        std::function<void (SyntheticSet&)> spoil;
    };
    const std::vector<Case> cases {
        { "no ground", [] (SyntheticSet& s) { s.files.erase ("ground.jpg"); } },
        { "no dawn", [] (SyntheticSet& s) { s.files.erase ("dawn.jpg"); } },
        { "a planet that is no picture", [] (SyntheticSet& s) { s.files["planet.jpg"] = { 1, 2, 3 }; } },
        { "no layout", [] (SyntheticSet& s) { s.files.erase ("layout.txt"); } },
        { "a missing tile", [] (SyntheticSet& s) { s.files.erase ("towers_a2_t1_b2.jpg"); } },
        { "a tile too narrow", [] (SyntheticSet& s) { s.files["bank_t0_b0.jpg"] = SyntheticSet::flatPicture (8, 16, juce::Colours::grey, 255); } },
        { "a tile too short", [] (SyntheticSet& s) { s.files["veils_t2_b1.jpg"] = SyntheticSet::flatPicture (16, 8, juce::Colours::grey, 255); } },
        { "a tile too tall", [] (SyntheticSet& s) { s.files["veils_t0_b0.jpg"] = SyntheticSet::flatPicture (16, 32, juce::Colours::grey, 255); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SyntheticSet set;
        c.spoil (set);
        sky::SkyPictures pictures (set.environment());
        pictures.setSize (64, 36);
        EXPECT_FALSE (pictures.hasPictures());
        runFrames (pictures, 3);
        EXPECT_EQ (pictures.frameCount, 0);
        const auto painted = paintOf (pictures);
        EXPECT_EQ (painted.getPixelAt (10, 10), juce::Colour (plainColour));
        EXPECT_EQ (painted.getPixelAt (60, 30), juce::Colour (plainColour));
    }
}

TEST (PictureSky, MissingLightsAndCraftPicturesOnlyLeaveThemOut)
{
    SyntheticSet set;
    set.files.erase ("towers_sun.jpg");
    set.files["bank_glowA.jpg"] = SyntheticSet::flatLight (8, 16, juce::Colours::white);   // of another size
    set.files.erase ("craft_caravan_v0_l_near.jpg");
    sky::SkyPictures pictures (set.environment());
    ASSERT_TRUE (pictures.hasPictures());
    EXPECT_TRUE (pictures.pictureSet()->layers[1].sun.empty());
    EXPECT_TRUE (pictures.pictureSet()->layers[2].glowA.empty());
    EXPECT_FALSE (pictures.pictureSet()->layers[2].glowB.empty());
    EXPECT_FALSE (pictures.pictureSet()->craftAvailable[0]);
    EXPECT_FALSE (pictures.world.scheduler.available[0]);
}

// Which tiles the towers show, read back from the grey each tile was made with.
TEST (PictureSky, TheToneAndAmountChooseTheTowersTiles)
{
    struct Case
    {
        float amount, tone;
        int grey;
    };
    const auto grey = [] (int a, int t) { return SyntheticSet::tileGrey (a, t, 0); };
    for (const Case c : { Case { 0.6f, 0.687f, grey (1, 1) },     // the defaults: one tile alone
                          Case { 0.15f, 0.0f, grey (0, 0) },
                          Case { 1.0f, 1.0f, grey (2, 2) },
                          Case { 0.6f, 0.0f, grey (1, 0) },
                          Case { 0.8f, 0.687f, (grey (1, 1) + grey (2, 1)) / 2 },
                          Case { 0.6f, 0.3435f, (grey (1, 0) + grey (1, 1)) / 2 } })
    {
        SyntheticSet set;
        sky::SkyPictures pictures (set.environment());
        pictures.setSize (64, 36);
        pictures.skyParameters.amount = c.amount;
        pictures.skyParameters.tone = c.tone;
        pictures.billowPhase = 0.0;
        runFrames (pictures, 1);
        EXPECT_NEAR (greyOf (pictures.blendedTiles (1)), c.grey, 2) << "amount " << c.amount << " tone " << c.tone;
    }
}

TEST (PictureSky, TheBillowBlendFollowsItsPhase)
{
    SyntheticSet set;
    sky::SkyPictures pictures (set.environment());
    pictures.setSize (64, 36);
    pictures.skyParameters.mod = 0.0f;
    pictures.billowPhase = 1.5;
    runFrames (pictures, 1);
    const int between = (SyntheticSet::tileGrey (1, 1, 1) + SyntheticSet::tileGrey (1, 1, 2)) / 2;
    EXPECT_NEAR (greyOf (pictures.blendedTiles (1)), between, 2);
}

TEST (PictureSky, TheCloudFrameHasTheBandsRowsAndTheViewsAspect)
{
    SyntheticSet set;
    sky::SkyPictures pictures (set.environment());
    pictures.setSize (160, 90);
    runFrames (pictures, 1);
    EXPECT_EQ (pictures.cloudFrame().getHeight(), SyntheticSet::band);
    EXPECT_EQ (pictures.cloudFrame().getWidth(), 71);   // lround (160 x 40 / 90)
    // The towers' grey at their alpha over nothing: a cloud where the layers are, none above.
    const juce::Image::BitmapData data (pictures.cloudFrame(), juce::Image::BitmapData::readOnly);
    EXPECT_GT (data.getLinePointer (30)[3], 100);
    EXPECT_EQ (pictures.frameCount, 1);
}

TEST (PictureSky, TwoPictureSkiesDecodeTheSetOnce)
{
    SyntheticSet set;
    {
        auto first = std::make_unique<sky::SkyPictures> (set.environment());
        auto second = std::make_unique<sky::SkyPictures> (set.environment());
        EXPECT_EQ (*set.layoutReads, 1);
        EXPECT_EQ (first->pictureSet(), second->pictureSet());
        first.reset();
        sky::SkyPictures third (set.environment());
        EXPECT_EQ (*set.layoutReads, 1);   // the second still holds the set
    }
    // With none alive the set is freed, and the next picture sky reads it again.
    sky::SkyPictures later (set.environment());
    EXPECT_EQ (*set.layoutReads, 2);
}

TEST (PictureSky, TheBackgroundIsBuiltOnceWhenTheDawnHasSettled)
{
    SyntheticSet set;
    sky::SkyPictures pictures (set.environment());
    pictures.setSize (64, 36);
    double t = 1.0;
    for (int i = 0; i < 20; ++i)
    {
        t = runFrames (pictures, 1, t);
        paintOf (pictures);
    }
    EXPECT_EQ (pictures.backgroundBuilds(), 1);

    pictures.setSize (80, 45);   // a new size: once more
    paintOf (pictures);
    paintOf (pictures);
    EXPECT_EQ (pictures.backgroundBuilds(), 2);

    // While the dawn moves to a fifth's colour the background follows every fourth frame, and
    // once more when it arrives.
    pictures.skyParameters.intervalA = 7;
    for (int i = 0; i < 40; ++i)
    {
        t = runFrames (pictures, 1, t);
        paintOf (pictures);
    }
    EXPECT_EQ (pictures.backgroundBuilds(), 2 + 10);
    for (int i = 0; i < 600; ++i)
    {
        t = runFrames (pictures, 1, t);
        paintOf (pictures);
    }
    const int settled = pictures.backgroundBuilds();
    for (int i = 0; i < 30; ++i)
    {
        t = runFrames (pictures, 1, t);
        paintOf (pictures);
    }
    EXPECT_EQ (pictures.backgroundBuilds(), settled);
    EXPECT_LT (std::abs (pictures.world.dawn.g - 43.0f / 255.0f), 0.002f);
}

TEST (PictureSky, TheDawnsLightAddsToTheGroundInTheWorldsColour)
{
    SyntheticSet set;
    sky::SkyPictures pictures (set.environment());
    pictures.setSize (64, 36);
    runFrames (pictures, 1);
    paintOf (pictures);
    // The ground (0x202040) with the dawn (0x402010) added, as the octave's orange leaves it.
    const auto octave = pictures.backgroundPicture().getPixelAt (5, 5);
    EXPECT_NEAR (octave.getRed(), 0x20 + 0x40, 3);
    EXPECT_NEAR (octave.getGreen(), 0x20 + 0x20, 3);
    EXPECT_NEAR (octave.getBlue(), 0x40 + 0x10, 3);
}

TEST (PictureSky, TheFirstFramePlacesTheWorldAtTheParameters)
{
    SyntheticSet set;
    sky::SkyPictures pictures (set.environment());
    pictures.setSize (64, 36);
    pictures.skyParameters.amount = 1.0f;
    pictures.skyParameters.preDelay = 200.0f;
    runFrames (pictures, 1);
    EXPECT_FLOAT_EQ (pictures.world.coverage, 1.0f);
    EXPECT_FLOAT_EQ (pictures.world.clearBand, 1.0f);
}

TEST (PictureSky, TheLayersDriftWithTheMotionAndStandStillWhileFrozen)
{
    SyntheticSet set;
    sky::SkyPictures pictures (set.environment());
    pictures.setSize (64, 36);
    const double t = runFrames (pictures, 31);   // one second of frames after the first
    EXPECT_NEAR (pictures.layerDrift (0), std::fmod (40 * 0.018, 16.0), 1.0e-6);
    EXPECT_NEAR (pictures.layerDrift (1), std::fmod (40 * 0.0102, 16.0), 1.0e-6);
    EXPECT_NEAR (pictures.layerDrift (2), std::fmod (40 * 0.01848, 16.0), 1.0e-6);

    pictures.skyParameters.freeze = true;
    const double later = runFrames (pictures, 300, t);   // the motion eases to nothing
    const double held = pictures.layerDrift (1);
    runFrames (pictures, 30, later);
    EXPECT_EQ (pictures.layerDrift (1), held);
}

TEST (PictureSky, TheComposeTimeIsMeasuredOverThirtyFrames)
{
    SyntheticSet set;
    sky::SkyPictures pictures (set.environment());
    pictures.setSize (64, 36);
    runFrames (pictures, 29);
    EXPECT_EQ (pictures.averageComposeMs, -1.0f);
    runFrames (pictures, 1, 5.0);
    EXPECT_GE (pictures.averageComposeMs, 0.0f);
}

TEST (PictureSky, AViewThatIsNotShowingRunsTheSlowTimer)
{
    SyntheticSet set;
    sky::SkyPictures pictures (set.environment());
    pictures.setSize (64, 36);
    EXPECT_EQ (pictures.frameInterval(), 250);
}
