// The application binary as a user runs it: on an X server and a JACK server of the test's own
// (started by the wrapper), fed and recorded by a JACK client of the test's own; and started by
// the start script on a machine with no display and no sound card.

#include "AppSession.h"
#include "StoredStateValues.h"
#include "standalone/StoredState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <regex>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{

using namespace lumeral::testing;
using namespace lumeral::testing::e2e;

const std::string kApp = LUMERAL_APP_PATH;
const std::string kProbe = "lumeral-probe";
constexpr double kToneLeft = 500.0, kToneRight = 700.0;
constexpr int kLook = 12000; // 250 ms at 48 kHz

bool contains (const std::vector<std::string>& names, const std::string& wanted)
{
    return std::find (names.begin(), names.end(), wanted) != names.end();
}

/** A processor state with the given "mix", as base64 text the way the settings hold it. It
    carries one attribute the processor does not write itself, so a state the application saved
    is told apart from this one. */
juce::String stateWithMix (float mix)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    if (auto* p = findParameter (*processor, "mix"))
        p->setValueNotifyingHost (mix);
    juce::MemoryBlock data;
    processor->getStateInformation (data);
    auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), static_cast<int> (data.getSize()));
    if (xml == nullptr)
        return {};
    xml->setAttribute ("writtenByTheTest", 1);
    juce::MemoryBlock marked;
    juce::AudioProcessor::copyXmlToBinary (*xml, marked);
    return marked.toBase64Encoding();
}

/** Whether the input comes back through the processor as a new interface plays it: its first
    input (the left tone) alone, on both sides; the second input's tone is not heard. */
bool tonesComeBack (const JackProbe& probe)
{
    for (int k = 0; k < 2; ++k)
    {
        const auto back = probe.recent (k, kLook);
        const double first = JackProbe::toneAmplitude (back, probe.frequency (0), probe.sampleRate());
        const double second = JackProbe::toneAmplitude (back, probe.frequency (1), probe.sampleRate());
        if (JackProbe::rms (back) < 0.02 || first < 0.02 || second > 0.1 * first)
            return false;
    }
    return true;
}

double loudestBack (const JackProbe& probe)
{
    return std::max (JackProbe::rms (probe.recent (0, kLook)), JackProbe::rms (probe.recent (1, kLook)));
}

bool appPortsWiredTo (const JackProbe& probe, const std::string& source, const std::string& destination)
{
    return contains (probe.connectionsOf ("Lumeral:in_1"), source + "_1") && contains (probe.connectionsOf ("Lumeral:in_2"), source + "_2")
           && contains (probe.connectionsOf ("Lumeral:out_1"), destination + "_1")
           && contains (probe.connectionsOf ("Lumeral:out_2"), destination + "_2");
}

//==============================================================================
TEST (AppEndToEnd, FirstStartOpensTheDefaultDeviceMuted)
{
    settingsFile().deleteFile();
    JackProbe probe (kProbe, { kToneLeft, kToneRight });
    ASSERT_TRUE (probe.isRunning());

    AppSession run (kApp);
    ASSERT_TRUE (run.waitForWindow()) << run.output();
    // The default device is the server's own ports, opened with two inputs and two outputs.
    ASSERT_TRUE (waitFor (15, [&] { return appPortsWiredTo (probe, "system:capture", "system:playback"); })) << run.output();

    ASSERT_TRUE (waitFor (10, [&] { return probe.connectTo ("Lumeral"); }));
    pause (1.0);
    EXPECT_LT (loudestBack (probe), 1e-6) << "the input must be muted on a first start";

    run.app.signal (SIGTERM);
    EXPECT_EQ (run.app.waitForExit (20), 0) << run.output();
    const auto saved = readSettings();
    EXPECT_TRUE (saved->containsKey ("shouldMuteInput"));
    EXPECT_TRUE (saved->getBoolValue ("shouldMuteInput", false));
    EXPECT_TRUE (saved->containsKey ("windowX"));
    EXPECT_GE (parameterOfStoredState (saved->getValue ("filterState"), "mix"), 0.0f);
}

TEST (AppEndToEnd, UnmutedTonesComeBackThroughTheProcessor)
{
    ASSERT_TRUE (writeSettings ([] (juce::PropertiesFile& f) { f.setValue ("shouldMuteInput", false); }));
    JackProbe probe (kProbe, { kToneLeft, kToneRight });
    ASSERT_TRUE (probe.isRunning());

    AppSession run (kApp);
    ASSERT_TRUE (run.waitForWindow()) << run.output();
    ASSERT_TRUE (waitFor (15, [&] { return probe.connectTo ("Lumeral"); })) << run.output();
    EXPECT_TRUE (waitFor (10, [&] { return tonesComeBack (probe); }))
        << "left " << JackProbe::rms (probe.recent (0, kLook)) << ", right " << JackProbe::rms (probe.recent (1, kLook));

    // With the factory settings (+12, amount 60 %, decay 4 s, mix 35 %) the reverb's tail goes
    // on after the input stops, and the fed-back copies an octave up are in it.
    juce::Thread::sleep (1500); // let the cloud build
    probe.setSilent (true);
    juce::Thread::sleep (400);  // the last 250 ms are all tail

    const auto tail = probe.recent (0, kLook);
    const double rate = probe.sampleRate();
    const double octave = JackProbe::toneAmplitude (tail, 2.0 * kToneLeft, rate);
    const double between = JackProbe::toneAmplitude (tail, 1.8 * kToneLeft, rate);
    std::printf ("tail after the input stopped: rms %.4f, %.0f Hz %.5f, %.0f Hz %.5f\n", JackProbe::rms (tail),
                 2.0 * kToneLeft, octave, 1.8 * kToneLeft, between);
    EXPECT_GT (JackProbe::rms (tail), 0.002);
    EXPECT_GT (octave, 4.0 * between);

    run.app.signal (SIGTERM);
    EXPECT_EQ (run.app.waitForExit (20), 0) << run.output();
}

//==============================================================================
enum class WayOut { closeButton, sigterm };

/** Runs the application on a set-up that names the probe as its device, unmuted, with a known
    state; moves the window, leaves the way given, and checks that every key was saved and that
    a restart comes back exactly so. */
void savesAndRestores (WayOut wayOut)
{
    const float mix = 0.3f;
    JackProbe probe (kProbe, { kToneLeft, kToneRight });
    ASSERT_TRUE (probe.isRunning());

    // Every value is written the way an earlier run would read the same but never write itself
    // (spaced XML, "00" for false, a marked state), so what the run saves is told apart from
    // what was already there.
    const juce::String storedSetup = "<DEVICESETUP  deviceType=\"JACK\"  audioInputDeviceName=\"" + juce::String (kProbe)
                                     + "\"  audioOutputDeviceName=\"" + juce::String (kProbe) + "\"/>";
    const juce::String storedMute = "00";
    const auto storedState = stateWithMix (mix);
    ASSERT_TRUE (storedState.isNotEmpty());
    ASSERT_TRUE (writeSettings ([&] (juce::PropertiesFile& f)
    {
        f.setValue ("audioSetup", storedSetup);
        f.setValue ("shouldMuteInput", storedMute);
        f.setValue ("filterState", storedState);
    }));

    const std::string tones = kProbe + ":tone", backs = kProbe + ":back";
    {
        AppSession run (kApp);
        ASSERT_TRUE (run.waitForWindow()) << run.output();
        // The application wires itself to the probe: the stored device set-up was applied.
        ASSERT_TRUE (waitFor (15, [&] { return appPortsWiredTo (probe, tones, backs); })) << run.output();
        EXPECT_TRUE (waitFor (10, [&] { return tonesComeBack (probe); })) << "the stored mute (off) was not applied";

        run.desktop.move (run.window, 123, 77);
        ASSERT_TRUE (waitFor (5, [&] { return run.desktop.positionOf (run.window) == XDesktop::Position { 123, 77 }; }));
        pause (0.3); // let the application see where its window went

        if (wayOut == WayOut::closeButton)
            run.desktop.requestClose (run.window);
        else
            run.app.signal (SIGTERM);
        ASSERT_EQ (run.app.waitForExit (20), 0) << run.output();
    }

    const auto saved = readSettings();
    EXPECT_NE (saved->getValue ("filterState"), storedState) << "the state was not saved";
    EXPECT_NEAR (parameterOfStoredState (saved->getValue ("filterState"), "mix"), mix, 1e-4f);
    EXPECT_NE (saved->getValue ("audioSetup"), storedSetup) << "the device set-up was not saved";
    EXPECT_NE (saved->getValue ("shouldMuteInput"), storedMute) << "the mute was not saved";
    EXPECT_EQ (saved->getIntValue ("windowX", -1), 123);
    EXPECT_EQ (saved->getIntValue ("windowY", -1), 77);
    EXPECT_TRUE (saved->containsKey ("shouldMuteInput"));
    EXPECT_FALSE (saved->getBoolValue ("shouldMuteInput", true));
    const auto savedSetup = saved->getXmlValue ("audioSetup");
    ASSERT_NE (savedSetup, nullptr);
    EXPECT_EQ (savedSetup->getStringAttribute ("deviceType"), "JACK");
    EXPECT_EQ (savedSetup->getStringAttribute ("audioInputDeviceName"), juce::String (kProbe));
    EXPECT_EQ (savedSetup->getStringAttribute ("audioOutputDeviceName"), juce::String (kProbe));

    // The restart comes back as it was left.
    AppSession again (kApp);
    ASSERT_TRUE (again.waitForWindow()) << again.output();
    EXPECT_TRUE (waitFor (5, [&] { return again.desktop.positionOf (again.window) == XDesktop::Position { 123, 77 }; }));
    EXPECT_TRUE (waitFor (15, [&] { return appPortsWiredTo (probe, tones, backs); })) << again.output();
    EXPECT_TRUE (waitFor (10, [&] { return tonesComeBack (probe); }));
    again.app.signal (SIGTERM);
    EXPECT_EQ (again.app.waitForExit (20), 0) << again.output();
    EXPECT_NEAR (parameterOfStoredState (readSettings()->getValue ("filterState"), "mix"), mix, 1e-4f);
}

TEST (AppEndToEnd, CloseButtonSavesEverythingAndARestartRestoresIt)
{
    savesAndRestores (WayOut::closeButton);
}

TEST (AppEndToEnd, SigtermSavesEverythingAndARestartRestoresIt)
{
    savesAndRestores (WayOut::sigterm);
}

//==============================================================================
TEST (AppEndToEnd, StartsWithoutAnyDevice)
{
    settingsFile().deleteFile();
    AppSession run (kApp);
    ASSERT_TRUE (run.waitForWindow()) << run.output();
    pause (2.0);
    EXPECT_TRUE (run.app.isRunning()) << run.output();

    run.app.signal (SIGINT);
    EXPECT_EQ (run.app.waitForExit (20), 0) << run.output();
    const auto saved = readSettings();
    EXPECT_GE (parameterOfStoredState (saved->getValue ("filterState"), "mix"), 0.0f);
    EXPECT_TRUE (saved->getBoolValue ("shouldMuteInput", false));
}


//==============================================================================
/** The process ids the start script announced ("... (pid N ..."), in the order it said them. */
std::vector<pid_t> announcedProcesses (const std::string& output)
{
    std::vector<pid_t> pids;
    const std::regex pid ("\\(pid ([0-9]+)");
    for (auto m = std::sregex_iterator (output.begin(), output.end(), pid); m != std::sregex_iterator(); ++m)
        pids.push_back (static_cast<pid_t> (std::stol ((*m)[1].str())));
    return pids;
}

bool processIsGone (pid_t pid)
{
    return ::kill (pid, 0) != 0 && errno == ESRCH;
}

TEST (AppEndToEnd, CtrlCOnAHeadlessStartQuitsTheNormalWayAndLeavesNothingRunning)
{
    const float mix = 0.3f;
    const auto storedState = stateWithMix (mix);
    ASSERT_TRUE (storedState.isNotEmpty());
    ASSERT_TRUE (writeSettings ([&] (juce::PropertiesFile& f) { f.setValue ("filterState", storedState); }));

    // The script as a newcomer runs it on a machine with no display and no sound card: it starts
    // an Xvfb and a dummy JACK server of its own, in a process group of its own as a terminal's job.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("start-app");
    ASSERT_TRUE (folder.createDirectory());
    const auto log = folder.getChildFile ("start-app.log");
    AppProcess::Launch launch;
    launch.arguments = { kApp };
    launch.unsetEnvironment = { "DISPLAY" };
    launch.setEnvironment = { "LUMERAL_BUILD=" + folder.getFullPathName().toStdString(), "LUMERAL_SCREENSHOT_DELAY=1" };
    launch.ownProcessGroup = true;
    AppProcess script (LUMERAL_START_SCRIPT, log.getFullPathName().toStdString(), launch);
    ASSERT_TRUE (script.started());
    const auto output = [&] { return log.loadFileAsString().toStdString(); };

    ASSERT_TRUE (waitFor (60, [&] { return output().find ("Ctrl-C quits") != std::string::npos || ! script.isRunning(); })
                 && script.isRunning())
        << output();
    EXPECT_NE (output().find ("saved a screenshot"), std::string::npos) << output();
    pause (1.0); // the application is past its start-up and listens for quit signals

    // What a Ctrl-C in the terminal does: SIGINT to every process of the foreground group.
    script.signalGroup (SIGINT);
    EXPECT_EQ (script.waitForExit (60), 0) << output();

    const auto saved = readSettings();
    EXPECT_TRUE (saved->getValue ("filterState") != storedState) << "the state was not saved";
    EXPECT_NEAR (parameterOfStoredState (saved->getValue ("filterState"), "mix"), mix, 1e-4f);

    // The application, Xvfb and the JACK server: announced, then all gone, none of them killed.
    const auto pids = announcedProcesses (output());
    EXPECT_EQ (pids.size(), 3u) << output();
    for (const auto pid : pids)
        EXPECT_TRUE (processIsGone (pid)) << "process " << pid << " is still there";
    EXPECT_TRUE (processIsGone (-script.processId())) << "the script's process group is not empty";
    EXPECT_EQ (output().find ("did not stop within"), std::string::npos) << output();
    folder.deleteRecursively();
}

//==============================================================================
/** Leaves exactly these bytes in `file` (in a folder made for it). */
void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    out.write (bytes.data(), bytes.size());
}

/** The one file beside `file` whose name is its name with ".damaged-" and a date. */
juce::File keptAside (const juce::File& file)
{
    const auto kept = file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileName() + ".damaged-*");
    return kept.size() == 1 ? kept[0] : juce::File();
}

TEST (AppEndToEnd, DamagedSettingsFilesAreKeptAsideAndTheUserIsTold)
{
    // The wrapper's file holds what used to hang the application at every start (invalid UTF-8
    // and a NUL in an unterminated value after a processing instruction); the product's own file
    // was cut short in the middle of a value.
    const std::string hanging = std::string ("<?xml version=\"1.0\"?><?x?>\n<PROPERTIES><VALUE name=\"filterState\" val=\"\xf0\x9f")
                                + std::string (1, '\0') + "\xc3";
    const std::string cutShort = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"zoom\" val=\"1.";
    const auto productFile = settingsFile().getParentDirectory().getParentDirectory().getChildFile ("Tallowmere/Lumeral/Lumeral.settings");
    writeBytes (settingsFile(), hanging);
    writeBytes (productFile, cutShort);

    AppSession run (kApp);
    ASSERT_TRUE (run.waitForWindow()) << run.output();
    unsigned long box = 0;
    EXPECT_TRUE (waitFor (10, [&] { return (box = run.desktop.findWindow ("Settings could not be read")) != 0; }))
        << "no message box; the application printed:\n" << run.output();

    // Both files are kept, byte for byte, beside where they were.
    const auto keptWrapper = keptAside (settingsFile()), keptProduct = keptAside (productFile);
    ASSERT_TRUE (keptWrapper.existsAsFile());
    ASSERT_TRUE (keptProduct.existsAsFile());
    juce::MemoryBlock wrapperBytes, productBytes;
    keptWrapper.loadFileAsData (wrapperBytes);
    keptProduct.loadFileAsData (productBytes);
    EXPECT_TRUE (wrapperBytes == juce::MemoryBlock (hanging.data(), hanging.size()));
    EXPECT_TRUE (productBytes == juce::MemoryBlock (cutShort.data(), cutShort.size()));

    // Told in words, once, with where the old files are.
    const auto said = run.output();
    EXPECT_NE (said.find (keptWrapper.getFullPathName().toStdString()), std::string::npos) << said;
    EXPECT_NE (said.find (keptProduct.getFullPathName().toStdString()), std::string::npos) << said;

    run.app.signal (SIGTERM);
    EXPECT_EQ (run.app.waitForExit (20), 0) << run.output();
    EXPECT_GE (parameterOfStoredState (readSettings()->getValue ("filterState"), "mix"), 0.0f) << "the run saved fresh settings";
    EXPECT_TRUE (keptWrapper.existsAsFile());

    // The next start finds nothing wrong and says nothing.
    AppSession again (kApp);
    ASSERT_TRUE (again.waitForWindow()) << again.output();
    pause (1.5);
    EXPECT_EQ (again.desktop.findWindow ("Settings could not be read"), 0u) << again.output();
    again.app.signal (SIGTERM);
    EXPECT_EQ (again.app.waitForExit (20), 0) << again.output();
}

} // namespace
