// The live sky inside the real GPU host on an X server with Mesa: each test in a process and on
// an Xvfb of its own, the face alone in a window at (0, 0), so screen pixels are face pixels.
#include "GuiTestHost.h"

#include "appkit/GpuHost.h"
#include "sky/juce/SkyView.h"

#include <gtest/gtest.h>

using keldaworks::appkit::GlEnvironment;
using keldaworks::appkit::GlGuard;
using keldaworks::appkit::GpuHost;
using namespace lumeral::testing;

namespace
{
const juce::Colour clearColour { 0xff101019 };
const juce::Colour knobColour { 0xff2040e0 };

// A face like the editor's: the sky behind everything, one opaque control over it.
struct Face : juce::Component
{
    Face()
    {
        setSize (400, 225);
        addAndMakeVisible (sky);
        addAndMakeVisible (knob);
        sky.setBounds (getLocalBounds());
        knob.setBounds (20, 150, 60, 50);
    }

    void paint (juce::Graphics& g) override
    {
        if (host == nullptr || ! host->isLive())
            g.fillAll (clearColour);
    }

    struct Knob : juce::Component
    {
        Knob() { setOpaque (true); }
        void paint (juce::Graphics& g) override { g.fillAll (knobColour); }
    };

    GpuHost* host = nullptr;
    lumeral::sky::SkyView sky { "Lumeral Standalone" };
    Knob knob;
};

struct SkyHostRig
{
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();
    std::unique_ptr<GpuHost> host;
    Face face;
    int failures = 0;
    juce::String failure;

    SkyHostRig()
    {
        folder.createDirectory();
        auto env = GlEnvironment::fromProcess();
        env.glFail.clear();
        env.glPacing.clear();
        host = std::make_unique<GpuHost> (GpuHost::Options { "Tallowmere", "Lumeral", "0.1.5", folder, 3, 3000, clearColour, 30 }, env);
        // Mesa's llvmpipe is a software renderer: the automatic mode would show the pictures.
        host->guard().setMode (GlGuard::live);
        host->onFailure = [this] (const juce::String& reason) { ++failures; failure = reason; };
        face.host = host.get();
    }

    ~SkyHostRig()
    {
        host->detach();
        folder.deleteRecursively();
    }

    bool attach() { return host->attach (face, face.sky, &face.sky); }
};

// How many pixels of two grabs differ by more than a little.
int differing (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    return differingPixels (a, b, area, 6);
}
} // namespace

TEST (SkyViewGui, TheLiveSkyDrawsAndMovesBehindTheControls)
{
    SkyHostRig rig;
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (rig.attach());

    Screen screen;
    // The dusk at the top of the view: violet, not the clear colour.
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                const auto c = screen.pixelAt ({ 200, 10 });
                                return rig.face.sky.frames.load() > 3 && c.getBlue() > c.getRed() && colourDistance (c, clearColour) > 10;
                            },
                            10.0))
        << "the sky never showed: " << rig.face.sky.refusal();
    const auto first = screen.grab ({ 0, 0, 400, 225 });
    pumpFor (1.0);
    const auto second = screen.grab ({ 0, 0, 400, 225 });
    writePng (second, "SkyViewGui.TheLiveSkyDrawsAndMovesBehindTheControls");

    EXPECT_GT (differing (first, second, { 100, 0, 300, 225 }), 50) << "the sky stood still";
    EXPECT_EQ (differing (first, second, { 24, 154, 52, 42 }), 0) << "the control changed";
    EXPECT_LE (colourDistance (second.getPixelAt (50, 175), knobColour), 8);
    // Warmer low in the view, where the dawn is.
    EXPECT_GT (second.getPixelAt (200, 150).getRed(), second.getPixelAt (200, 10).getRed());
    EXPECT_TRUE (rig.host->isLive());
    EXPECT_EQ (rig.failures, 0);
    EXPECT_TRUE (rig.face.sky.refusal().empty());
    EXPECT_GT (rig.face.sky.gpuMs.load(), 0.0f);
}

TEST (SkyViewGui, ASpoiledSkyFallsBackAndPaintsItsPicture)
{
    SkyHostRig rig;
    rig.face.sky.spoil = true;
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (rig.attach());

    ASSERT_TRUE (pumpUntil ([&] { return rig.failures > 0; }, 10.0)) << "the guard never fell back";
    EXPECT_TRUE (rig.failure.startsWith (juce::String::fromUTF8 ("its shader did not build \xe2\x80\x94 the clouds' shader: fragment: ")))
        << rig.failure;
    EXPECT_FALSE (rig.host->isLive());
    EXPECT_EQ (rig.face.sky.frames.load(), 0);

    // The view paints its still picture (or, without one, the sky's darkest colour) by itself.
    Screen screen;
    const bool hasStill = rig.face.sky.stillPicture().isValid();
    EXPECT_TRUE (pumpUntil ([&]
                            {
                                const auto c = screen.pixelAt ({ 200, 60 });
                                return hasStill ? colourDistance (c, clearColour) > 10 : colourDistance (c, juce::Colour (0xff0b0d22)) <= 8;
                            }));
    writePng (screen.grab ({ 0, 0, 400, 225 }), "SkyViewGui.ASpoiledSkyFallsBackAndPaintsItsPicture");
}
