// The GPU host on a real X server with Mesa: each test runs in a process and on an Xvfb of its
// own, the face alone in a window at (0, 0), so screen pixels are face pixels.
#include "GuiTestHost.h"
#include "TestScene.h"

#include "appkit/GpuHost.h"

#include <gtest/gtest.h>

using keldaworks::appkit::GlEnvironment;
using keldaworks::appkit::GlGuard;
using keldaworks::appkit::GpuHost;
using namespace lumeral::testing;

namespace
{
const juce::Colour clearColour { 0xff303848 };
const juce::Colour faceColour { 0xff101019 };
const juce::Colour blue { 0xff2040e0 };
const juce::Colour green { 0xff20c040 };

// A face: paints its own background only when the host does not draw, like the editor; a
// blue control on its own, a green one over the scene's area.
struct Face : juce::Component
{
    Face()
    {
        setSize (400, 225);
        sceneArea.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (sceneArea);
        addAndMakeVisible (bluePanel);
        addAndMakeVisible (greenPanel);
        sceneArea.setBounds (200, 20, 180, 160);
        bluePanel.setBounds (20, 20, 100, 60);
        greenPanel.setBounds (260, 60, 60, 40);
    }

    void paint (juce::Graphics& g) override
    {
        if (host == nullptr || ! host->isLive())
            g.fillAll (faceColour);
    }

    GpuHost* host = nullptr;
    juce::Component sceneArea;
    Panel bluePanel { blue }, greenPanel { green };
};

const juce::Point<int> inScene { 300, 150 }, onGreen { 290, 80 }, onBlue { 50, 40 }, bare { 150, 200 };

struct HostRig
{
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();
    GlEnvironment env = GlEnvironment::fromProcess();
    std::unique_ptr<GpuHost> host;
    Face face;
    TestScene scene;
    int failures = 0;
    juce::String failure;
    int ticks = 0;

    explicit HostRig (std::function<void (GlEnvironment&, GpuHost::Options&)> adjust = {})
    {
        folder.createDirectory();
        env.glFail.clear();
        env.glPacing.clear();
        GpuHost::Options options { "Tallowmere", "Lumeral", "0.1.5", folder, 3, 3000, clearColour, 30 };
        if (adjust)
            adjust (env, options);
        host = std::make_unique<GpuHost> (options, env);
        // llvmpipe is a software renderer: the automatic mode would show pictures.
        host->guard().setMode (GlGuard::live);
        host->onFailure = [this] (const juce::String& reason) { ++failures; failure = reason; };
        host->onTick = [this] { ++ticks; };
        face.host = host.get();
    }

    ~HostRig()
    {
        host->detach();
        folder.deleteRecursively();
    }

    bool attach() { return host->attach (face, scene, &face.sceneArea); }

    juce::String stored (const char* key)
    {
        host->guard().reload();
        return host->guard().settings().getValue (key);
    }

    static ::testing::AssertionResult screenShows (juce::Point<int> at, juce::Colour colour, double seconds = 5.0)
    {
        Screen screen;
        juce::Colour seen;
        if (pumpUntil ([&] { seen = screen.pixelAt (at); return colourDistance (seen, colour) <= 8; }, seconds))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at " << at.toString() << " the screen shows "
                                             << seen.toDisplayString (false) << ", not " << colour.toDisplayString (false);
    }
};
} // namespace

TEST (GpuHostGui, DrawsTheSceneUnderTheComponents)
{
    HostRig rig;
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (rig.attach());

    EXPECT_TRUE (HostRig::screenShows (inScene, rig.scene.colour));
    EXPECT_TRUE (HostRig::screenShows (onGreen, green));
    EXPECT_TRUE (HostRig::screenShows (onBlue, blue));
    EXPECT_TRUE (HostRig::screenShows (bare, clearColour));
    writePng (Screen().grab ({ 0, 0, 400, 225 }), "GpuHostGui.DrawsTheSceneUnderTheComponents");

    // The scene was handed its area in device pixels, and the start became healthy.
    EXPECT_EQ (rig.scene.lastWidth.load(), 180);
    EXPECT_EQ (rig.scene.lastHeight.load(), 160);
    EXPECT_TRUE (pumpUntil ([&] { return rig.host->guard().isHealthy(); }));
    EXPECT_TRUE (rig.stored ("trialPid").isEmpty());
    EXPECT_TRUE (rig.stored ("healthyRenderer").containsIgnoreCase ("llvmpipe"));
    EXPECT_TRUE (rig.host->isLive());
    EXPECT_EQ (rig.failures, 0);

    // Once detached, the face paints itself again.
    rig.host->detach();
    EXPECT_EQ (rig.scene.closed.load(), rig.scene.created.load());
    EXPECT_TRUE (HostRig::screenShows (bare, faceColour));
    EXPECT_TRUE (HostRig::screenShows (inScene, faceColour));
    EXPECT_TRUE (HostRig::screenShows (onBlue, blue));
}

TEST (GpuHostGui, AChildRepaintWaitsForTheNextPacedFrame)
{
    HostRig rig ([] (GlEnvironment&, GpuHost::Options& o) { o.frameRate = 2; o.healthyFrames = 1; });
    rig.scene.animating = false;
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (rig.attach());
    ASSERT_TRUE (HostRig::screenShows (onBlue, blue));
    ASSERT_TRUE (pumpUntil ([&] { return rig.host->guard().isHealthy(); }));

    // Right after a tick, so the next one is half a second away.
    const int ticksBefore = rig.ticks;
    ASSERT_TRUE (pumpUntil ([&] { return rig.ticks > ticksBefore; }));
    pumpFor (0.05);
    const int framesBefore = rig.scene.frames.load();

    rig.face.bluePanel.colour = green;
    rig.face.bluePanel.repaint();
    EXPECT_TRUE (rig.host->surface().isComponentLayerDirty());
    pumpFor (0.2);
    EXPECT_EQ (rig.scene.frames.load(), framesBefore) << "a child repaint started a frame of its own";
    EXPECT_TRUE (HostRig::screenShows (onBlue, blue, 0.0));

    EXPECT_TRUE (HostRig::screenShows (onBlue, green, 2.0));
    EXPECT_GT (rig.scene.frames.load(), framesBefore);
    EXPECT_FALSE (rig.host->surface().isComponentLayerDirty());
    // Nothing animates and nothing is dirty: the frames stop.
    const int framesAfter = rig.scene.frames.load();
    pumpFor (1.2);
    EXPECT_EQ (rig.scene.frames.load(), framesAfter);
}

TEST (GpuHostGui, WithPacingOffAChildRepaintStartsAFrameAtOnce)
{
    HostRig rig ([] (GlEnvironment& e, GpuHost::Options& o) { e.glPacing = "off"; o.frameRate = 1; });
    ASSERT_FALSE (rig.host->isPacing());
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (rig.attach());
    ASSERT_TRUE (HostRig::screenShows (onBlue, blue));
    ASSERT_TRUE (HostRig::screenShows (inScene, rig.scene.colour));

    const int ticksBefore = rig.ticks;
    pumpFor (0.05);
    rig.face.bluePanel.colour = green;
    rig.face.bluePanel.repaint();
    EXPECT_TRUE (HostRig::screenShows (onBlue, green, 0.5));
    EXPECT_EQ (rig.ticks, ticksBefore); // no tick: pacing off never calls it
}

TEST (GpuHostGui, ABusyMessageThreadDoesNotStopTheScenesFrames)
{
    // Paced: frames draw without the message thread. Not paced: JUCE's own component painting
    // waits for the message thread's lock, so the frame waits for the block to end.
    struct Case { const char* pacing; bool framesDuringBlock; };
    for (const auto& c : { Case { "", true }, Case { "off", false } })
    {
        HostRig rig ([&c] (GlEnvironment& e, GpuHost::Options& o) { e.glPacing = c.pacing; o.frameRate = 1; });
        TestWindow window (rig.face);
        ASSERT_TRUE (window.waitUntilShown());
        ASSERT_TRUE (rig.attach());
        ASSERT_TRUE (HostRig::screenShows (inScene, rig.scene.colour)) << c.pacing;
        pumpFor (0.3);

        int gained = 0;
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            const int before = rig.scene.frames.load();
            rig.host->surface().triggerRepaint();
            juce::Thread::sleep (200); // the message thread is busy
            gained = std::max (gained, rig.scene.frames.load() - before);
            pumpFor (0.1);
        }
        EXPECT_EQ (gained > 0, c.framesDuringBlock) << "pacing '" << c.pacing << "'";
    }
}

TEST (GpuHostGui, DetachWhileFramesAreInFlight)
{
    HostRig rig ([] (GlEnvironment&, GpuHost::Options& o) { o.frameRate = 120; });
    rig.scene.renderMs = 15;
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());

    for (int round = 0; round < 4; ++round)
    {
        ASSERT_TRUE (rig.attach());
        const int before = rig.scene.frames.load();
        ASSERT_TRUE (pumpUntil ([&] { return rig.scene.frames.load() > before + 2; })) << "round " << round;
        pumpFor (0.013 * round);
        rig.host->detach();
        EXPECT_EQ (rig.scene.host.load(), nullptr);
        EXPECT_EQ (rig.scene.closed.load(), rig.scene.created.load()) << "round " << round;
        const int afterDetach = rig.scene.frames.load();
        pumpFor (0.1);
        EXPECT_EQ (rig.scene.frames.load(), afterDetach) << "a frame after the detach, round " << round;
    }
    EXPECT_EQ (rig.scene.created.load(), 4);
    EXPECT_TRUE (HostRig::screenShows (inScene, faceColour));

    // Attaching again while attached lets the first scene go before the second starts.
    ASSERT_TRUE (rig.attach());
    ASSERT_TRUE (pumpUntil ([&] { return rig.scene.created.load() == 5; }));
    TestScene second;
    second.colour = juce::Colour (0xffe0c020);
    ASSERT_TRUE (rig.host->attach (rig.face, second, &rig.face.sceneArea));
    EXPECT_EQ (rig.scene.host.load(), nullptr);
    EXPECT_EQ (rig.scene.closed.load(), 5);
    EXPECT_TRUE (HostRig::screenShows (inScene, second.colour));
    rig.host->detach();
    EXPECT_EQ (second.closed.load(), second.created.load());
    EXPECT_TRUE (HostRig::screenShows (onBlue, blue));
    EXPECT_EQ (rig.failures, 0);
}

namespace
{
// A fault switch that fails the start: the owner hears it, the record is written, and the face
// paints itself again.
void expectContextFailure (const char* stage, const juce::String& text)
{
    HostRig rig ([stage] (GlEnvironment& e, GpuHost::Options&) { e.glFail = stage; });
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (rig.attach());

    ASSERT_TRUE (pumpUntil ([&] { return rig.failures > 0; }, 3.0));
    EXPECT_EQ (rig.failure, "the GL context failed: " + text);
    EXPECT_EQ (rig.stored ("fallback"), "the GL context failed: " + text);
    EXPECT_TRUE (rig.stored ("trialPid").isEmpty());
    EXPECT_FALSE (rig.host->isLive());
    EXPECT_EQ (rig.scene.created.load(), 0);
    EXPECT_EQ (rig.scene.frames.load(), 0);

    EXPECT_TRUE (HostRig::screenShows (bare, faceColour));
    EXPECT_TRUE (HostRig::screenShows (inScene, faceColour));
    EXPECT_TRUE (HostRig::screenShows (onBlue, blue));
    EXPECT_TRUE (HostRig::screenShows (onGreen, green));
    writePng (Screen().grab ({ 0, 0, 400, 225 }), juce::String ("GpuHostGui.fail-") + stage);

    const auto log = rig.folder.getChildFile ("GL.log").loadFileAsString();
    EXPECT_TRUE (log.contains ("the GL context failed: " + text)) << log;
    EXPECT_EQ (rig.failures, 1);
}
} // namespace

TEST (GpuHostGui, TheCreateFaultFailsTheContextBeforeJuceIsAttached)
{
    expectContextFailure ("create", keldaworks::appkit::GlSurface::couldNotCreate);
}

TEST (GpuHostGui, TheInitFaultFailsTheContextOnTheGlThread)
{
    expectContextFailure ("init", keldaworks::appkit::GlSurface::couldNotInitialise);
}

TEST (GpuHostGui, TheHangFaultFallsBackAfterTheTimeOutAndStillLetsGo)
{
    HostRig rig ([] (GlEnvironment& e, GpuHost::Options&) { e.glFail = "hang"; });
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (HostRig::screenShows (onBlue, blue));
    ASSERT_TRUE (rig.attach());

    const auto start = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (pumpUntil ([&] { return rig.stored ("fallback").isNotEmpty(); }, 8.0));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 2900.0);
    EXPECT_EQ (rig.stored ("fallback"), "no frame 3.0 s after the attach (the GL thread did not come back)");

    // Stuck: the host stays attached and says nothing, and the face is still on the screen.
    pumpFor (0.3);
    EXPECT_EQ (rig.failures, 0);
    EXPECT_NE (rig.host->surface().getTargetComponent(), nullptr);
    EXPECT_TRUE (HostRig::screenShows (onBlue, blue, 0.5));
    writePng (Screen().grab ({ 0, 0, 400, 225 }), "GpuHostGui.fail-hang");

    // A detach lets the stuck thread go instead of waiting for ever.
    const auto detachStart = juce::Time::getMillisecondCounterHiRes();
    rig.host->detach();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - detachStart, 2000.0);
    EXPECT_EQ (rig.scene.frames.load(), 0);
    EXPECT_TRUE (HostRig::screenShows (inScene, faceColour));
}

TEST (GpuHostGui, ASceneRefusalFallsBackAndTheFaceKeepsItsFrames)
{
    HostRig rig;
    rig.scene.refuseWhenCreated = "this GL runs no shaders";
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (rig.attach());

    ASSERT_TRUE (pumpUntil ([&] { return rig.failures > 0; }, 3.0));
    EXPECT_EQ (rig.failure, "this GL runs no shaders");
    EXPECT_EQ (rig.stored ("fallback"), "this GL runs no shaders");
    EXPECT_EQ (rig.stored ("fallbackVersion"), "0.1.5");
    EXPECT_EQ (rig.scene.frames.load(), 0);
    EXPECT_EQ (rig.scene.closed.load(), 1); // a refusal inside contextCreated still closes
    EXPECT_TRUE (HostRig::screenShows (inScene, faceColour));
    EXPECT_TRUE (HostRig::screenShows (onGreen, green));
}

TEST (GpuHostGui, WhileRefusedTheFaceStillGetsItsFrames)
{
    HostRig rig ([] (GlEnvironment&, GpuHost::Options& o) { o.frameRate = 10; });
    // No fall-back is acted on: the host stays attached with its scene refused, as it does
    // while the guard has not decided yet.
    rig.host->guard().onFallBack = {};
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (rig.attach());
    ASSERT_TRUE (HostRig::screenShows (inScene, rig.scene.colour));

    rig.scene.refuse ("this GPU is too slow for it (31.250000 ms a frame)");
    EXPECT_FALSE (rig.host->isLive());
    rig.face.bluePanel.colour = green;
    rig.face.bluePanel.repaint();
    EXPECT_TRUE (HostRig::screenShows (onBlue, green, 2.0));
    // The scene is no longer drawn: its area shows the host's clear colour until the face next
    // paints there, and then the face's own background (the face paints it while not live).
    Screen screen;
    juce::Colour seen;
    EXPECT_TRUE (pumpUntil ([&] {
        seen = screen.pixelAt (inScene);
        return colourDistance (seen, clearColour) <= 8 || colourDistance (seen, faceColour) <= 8;
    }, 2.0)) << "the scene's area shows " << seen.toDisplayString (false);
    EXPECT_EQ (rig.failures, 0);
}

TEST (GpuHostGui, AnEmptySceneAreaDrawsNothingAndTimesOut)
{
    HostRig rig ([] (GlEnvironment&, GpuHost::Options& o) { o.firstFrameTimeoutMs = 500; });
    rig.face.sceneArea.setBounds (200, 20, 0, 160);
    TestWindow window (rig.face);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (rig.attach());

    ASSERT_TRUE (pumpUntil ([&] { return rig.failures > 0; }, 3.0));
    EXPECT_EQ (rig.failure, "no frame 0.5 s after the attach");
    EXPECT_EQ (rig.scene.created.load(), 1);
    EXPECT_EQ (rig.scene.frames.load(), 0);
    EXPECT_TRUE (HostRig::screenShows (bare, faceColour));
    EXPECT_TRUE (HostRig::screenShows (onBlue, blue));
}
