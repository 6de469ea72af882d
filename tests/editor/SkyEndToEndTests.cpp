// The real application's sky as a user's machine decides it, each run on an X server of its own
// under Mesa's software renderer, with the GL guard's files in a folder of the test's own: the
// automatic mode falls back to the pictures, which move behind the face, the mode "live" draws live and the sky moves behind
// knobs that stay still, and a spoiled shader turns live into pictures with its failure as the
// reason. The sky log (LUMERAL_SKY_LOG) says which sky stands.
#include "AppSession.h"
#include "GuiTestHost.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
using namespace lumeral::testing;
using namespace lumeral::testing::e2e;

const std::string kApp = LUMERAL_APP_PATH;
const juce::Point<int> kEditorInWindow { 4, 30 };

/** A guard folder of the test's own with the given "mode" (none: no settings file). */
juce::File guardFolder (const char* mode)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("lumeral-gl", "", false);
    folder.createDirectory();
    if (mode != nullptr)
    {
        juce::PropertiesFile::Options o;
        juce::PropertiesFile gl (folder.getChildFile ("GL.settings"), o);
        gl.setValue ("mode", mode);
        gl.save();
    }
    return folder;
}

AppProcess::Launch launchWith (const juce::File& folder, std::vector<std::string> more = {})
{
    AppProcess::Launch launch;
    launch.setEnvironment = { "KELDAWORKS_GL_DIR=" + folder.getFullPathName().toStdString(), "LUMERAL_SKY_LOG=1" };
    launch.setEnvironment.insert (launch.setEnvironment.end(), more.begin(), more.end());
    return launch;
}

/** One run of the binary with a launch of the test's own. */
struct SkyRun
{
    SkyRun (const AppProcess::Launch& launch)
        : unmuted (writeSettings ([] (juce::PropertiesFile& f) { f.setValue ("shouldMuteInput", false); })),
          log (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("lumeral-sky", ".log", false)),
          app (kApp, log.getFullPathName().toStdString(), launch)
    {
    }
    ~SkyRun()
    {
        app.signal (SIGTERM);
        app.waitForExit (20);
        log.deleteFile();
    }
    juce::String output() const { return log.loadFileAsString(); }
    /** The last sky log line so far. */
    juce::String lastSkyLine() const
    {
        juce::String last;
        for (const auto& line : juce::StringArray::fromLines (output()))
            if (line.startsWith ("sky: frames "))
                last = line;
        return last;
    }
    bool waitForWindow()
    {
        return waitFor (20, [this] { window = desktop.findWindow ("Lumeral"); return window != 0 || ! app.isRunning(); }) && window != 0;
    }

    bool unmuted; // no mute bar: the face sits right under the title bar
    juce::File log;
    AppProcess app;
    XDesktop desktop;
    unsigned long window = 0;
};

juce::String settingOf (const juce::File& folder, const char* key)
{
    juce::PropertiesFile::Options o;
    juce::PropertiesFile gl (folder.getChildFile ("GL.settings"), o);
    return gl.getValue (key);
}

/** Two screenshots of the face a second apart: the sky behind it moves, the knobs stay still.
    The second is written as <name>.png for a person to look at. */
void expectTheSkyMovesBehindStillKnobs (const SkyRun& run, const char* name)
{
    Screen screen;
    ASSERT_TRUE (screen.isOpen());
    const auto at = run.desktop.positionOf (run.window);
    ASSERT_TRUE (at.has_value());
    const juce::Point<int> origin (at->x + kEditorInWindow.x, at->y + kEditorInWindow.y);
    const juce::Rectangle<int> sky (origin.x + 100, origin.y + 80, 1160, 420);
    const juce::Rectangle<int> knobs (origin.x + 170, origin.y + 589, 1020, 138);

    pause (1.0);
    const auto skyFirst = screen.grab (sky), knobsFirst = screen.grab (knobs);
    pause (1.0);
    const auto skyLater = screen.grab (sky), knobsLater = screen.grab (knobs);
    writePng (screen.grab ({ origin.x, origin.y, 1360, 765 }), name);
    const double skyMoved = meanDifference (skyFirst, skyLater), knobsMoved = meanDifference (knobsFirst, knobsLater);
    std::printf ("%s, a second later: the sky moved by %.3f, the knobs by %.3f\n", name, skyMoved, knobsMoved);
    EXPECT_GT (skyMoved, 0.05) << "the sky moves";
    EXPECT_LT (knobsMoved, 0.01) << "the knobs stay";
}

//==============================================================================
TEST (SkyEndToEnd, TheAutomaticModeFallsBackToThePicturesOnASoftwareRenderer)
{
    const auto folder = guardFolder (nullptr);
    SkyRun run (launchWith (folder));
    ASSERT_TRUE (run.waitForWindow()) << run.output();
    const auto started = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (waitFor (10, [&] { return settingOf (folder, "fallback").isNotEmpty(); })) << run.output();
    const double seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    EXPECT_LT (seconds, 3.5) << "the guard decided within the first-frame time";

    const auto reason = settingOf (folder, "fallback");
    EXPECT_TRUE (reason.startsWith ("a software renderer: llvmpipe")) << reason;
    const auto glLog = folder.getChildFile ("GL.log").loadFileAsString();
    EXPECT_TRUE (glLog.contains ("a software renderer: llvmpipe")) << glLog;
    ASSERT_TRUE (waitFor (5, [&] { return run.lastSkyLine().contains ("PICTURES"); })) << run.output();
    EXPECT_TRUE (run.lastSkyLine().contains ("cpu")) << run.lastSkyLine();
    expectTheSkyMovesBehindStillKnobs (run, "SkyEndToEnd.pictures");
}

TEST (SkyEndToEnd, TheModeLiveDrawsTheSkyLiveAndItMovesBehindKnobsThatStayStill)
{
    const auto folder = guardFolder ("live");
    SkyRun run (launchWith (folder));
    ASSERT_TRUE (run.waitForWindow()) << run.output();
    ASSERT_TRUE (waitFor (10, [&] { return run.lastSkyLine().contains (", GL;"); })) << run.output();
    EXPECT_TRUE (settingOf (folder, "fallback").isEmpty());

    expectTheSkyMovesBehindStillKnobs (run, "SkyEndToEnd.live");
    EXPECT_TRUE (run.lastSkyLine().contains (", GL;")) << run.lastSkyLine();
}

TEST (SkyEndToEnd, ASpoiledShaderTurnsTheLiveSkyIntoPicturesWithItsFailureAsTheReason)
{
    const auto folder = guardFolder ("live");
    SkyRun run (launchWith (folder, { "LUMERAL_SKY_SPOIL=1" }));
    ASSERT_TRUE (run.waitForWindow()) << run.output();
    ASSERT_TRUE (waitFor (10, [&] { return settingOf (folder, "fallback").isNotEmpty(); })) << run.output();
    const auto reason = settingOf (folder, "fallback");
    EXPECT_FALSE (reason.containsIgnoreCase ("software renderer")) << reason;
    EXPECT_TRUE (reason.containsIgnoreCase ("shader")) << reason;
    EXPECT_TRUE (waitFor (5, [&] { return run.lastSkyLine().contains ("PICTURES"); })) << run.output();
    EXPECT_EQ (settingOf (folder, "mode"), "live") << "the user's mode stays";
}

} // namespace
