// The picture sky in a window of its own on an X server: the pace of its timer while shown and
// hidden, and the sky moving on screen behind a control that stays still.
#include "GuiTestHost.h"
#include "PictureSetFixture.h"

#include "sky/SkyResources.h"

#include <gtest/gtest.h>

using namespace lumeral;
using namespace lumeral::testing;

namespace
{
const juce::Colour knobColour { 0xff2040e0 };

// A face like the editor's: the picture sky behind, one opaque control over it.
struct Face : juce::Component
{
    explicit Face (sky::SkyPictures::Environment environment) : sky (std::move (environment))
    {
        setSize (400, 225);
        addAndMakeVisible (sky);
        addAndMakeVisible (knob);
        sky.setBounds (getLocalBounds());
        knob.setBounds (20, 150, 60, 50);
    }

    struct Knob : juce::Component
    {
        Knob() { setOpaque (true); }
        void paint (juce::Graphics& g) override { g.fillAll (knobColour); }
    };

    sky::SkyPictures sky;
    Knob knob;
};

sky::SkyPictures::Environment embedded()
{
    sky::SkyPictures::Environment e;
    e.loader = &sky::loadPictureResource;
    return e;
}

// How many pixels of two grabs differ by more than a little.
int differing (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    return differingPixels (a, b, area, 4);
}
} // namespace

TEST (PictureSkyGui, TheTimerRunsAtThirtyFramesWhileShownAndFourOtherwise)
{
    SyntheticSet set;
    Face face (set.environment());
    EXPECT_EQ (face.sky.frameInterval(), 250);   // not on screen yet
    TestWindow window (face);
    ASSERT_TRUE (window.waitUntilShown());
    EXPECT_TRUE (pumpUntil ([&] { return face.sky.frameInterval() == 33; })) << face.sky.frameInterval();
    EXPECT_TRUE (pumpUntil ([&] { return face.sky.frameCount > 3; })) << "no frames while shown";

    face.sky.setSize (0, 225);   // a view with no width composes nothing
    EXPECT_EQ (face.sky.frameInterval(), 250);
    const int frames = face.sky.frameCount;
    pumpFor (0.6);
    EXPECT_EQ (face.sky.frameCount, frames);

    face.sky.setBounds (face.getLocalBounds());
    EXPECT_EQ (face.sky.frameInterval(), 33);
    face.sky.setVisible (false);
    EXPECT_EQ (face.sky.frameInterval(), 250);
    face.sky.setVisible (true);
    EXPECT_EQ (face.sky.frameInterval(), 33);
}

TEST (PictureSkyGui, ThePictureSkyMovesOnScreen)
{
    Face face (embedded());
    ASSERT_TRUE (face.sky.hasPictures());
    TestWindow window (face);
    ASSERT_TRUE (window.waitUntilShown());

    Screen screen;
    ASSERT_TRUE (pumpUntil ([&] { return face.sky.frameCount > 5; }));
    const auto first = screen.grab ({ 0, 0, 400, 225 });
    pumpFor (2.0);
    const auto second = screen.grab ({ 0, 0, 400, 225 });
    writePng (second, "PictureSkyGui.ThePictureSkyMovesOnScreen");

    EXPECT_GT (differing (first, second, { 100, 100, 300, 125 }), 50) << "the clouds stood still";
    EXPECT_EQ (differing (first, second, { 24, 154, 52, 42 }), 0) << "the control changed";
    EXPECT_LE (colourDistance (second.getPixelAt (50, 175), knobColour), 8);
    // The dusk above, violet; the dawn warmer low in the view.
    const auto top = second.getPixelAt (200, 8);
    EXPECT_GT (top.getBlue(), top.getRed());
    EXPECT_GT (second.getPixelAt (150, 135).getRed(), top.getRed());
    EXPECT_GE (face.sky.averageComposeMs, 0.0f);
}
