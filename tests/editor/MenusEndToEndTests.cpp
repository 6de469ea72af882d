// The real application's input menu on a four-input interface (JACK's dummy backend with four
// capture ports, fed by a client of the test's own): the menu opens with its live meters, a
// click on an input routes that input to both sides of the effect. And the loop player, whose
// buttons this face keeps hidden: the application's own main window, holder, processor and
// editor in this process on the same server, the loop menu opened and chosen from with the
// keyboard, the Play button's click, and the effect's output heard with no input at all.
#include "AppSession.h"
#include "GuiTestHost.h"

#include "appkit/Theme.h"
#include "editor/LumeralEditor.h"
#include "standalone/StandaloneFilterWindow.h"

#include "ToneFile.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
using namespace lumeral::testing;
using namespace lumeral::testing::e2e;

const std::string kApp = LUMERAL_APP_PATH;
const std::vector<double> kTones { 524.0, 812.0, 1188.0, 1432.0 };
constexpr int kLook = 12000; // 250 ms at 48 kHz

/** The top-left corner of the chosen row's frame (the warm outline) in `area`, if one shows. */
std::optional<juce::Point<int>> chosenRow (const Screen& screen, juce::Rectangle<int> area)
{
    const auto shot = screen.grab (area);
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            if (colourDistance (shot.getPixelAt (x, y), keldaworks::appkit::theme::warm) < 40)
                return area.getPosition() + juce::Point<int> (x, y);
    return std::nullopt;
}

std::array<double, 4> tonesOn (const JackProbe& probe, int side)
{
    const auto back = probe.recent (side, kLook);
    std::array<double, 4> found {};
    for (size_t k = 0; k < 4; ++k)
        found[k] = JackProbe::toneAmplitude (back, kTones[k], probe.sampleRate());
    return found;
}

TEST (MenusEndToEnd, TheInputMenuOnAFourInputInterfaceRoutesTheChosenInput)
{
    ASSERT_TRUE (writeSettings ([] (juce::PropertiesFile& f) { f.setValue ("shouldMuteInput", false); }));
    JackProbe probe ("lumeral-inputs", kTones, 0.25f);
    ASSERT_TRUE (probe.isRunning());

    AppProcess::Launch launch;
    launch.setEnvironment = { "LUMERAL_OPEN=input" };
    const auto log = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("lumeral-app", ".log", false);
    AppProcess app (kApp, log.getFullPathName().toStdString(), launch);
    XDesktop desktop;
    unsigned long window = 0;
    ASSERT_TRUE (waitFor (20, [&] { window = desktop.findWindow ("Lumeral"); return window != 0; })) << log.loadFileAsString();
    // The picker opens all four inputs of an interface it sees first; then the tones go in.
    ASSERT_TRUE (waitFor (15, [&] { return probe.portExists ("Lumeral:in_4"); })) << log.loadFileAsString();
    ASSERT_TRUE (waitFor (10, [&] { return probe.connectTo ("Lumeral"); }));

    // The menu opens by itself (LUMERAL_OPEN) below the input button, the first input chosen.
    Screen screen;
    const auto at = desktop.positionOf (window);
    ASSERT_TRUE (at.has_value());
    const juce::Rectangle<int> below (at->x + 700, at->y + 60, 1220, 400);
    std::optional<juce::Point<int>> row;
    ASSERT_TRUE (waitFor (10, [&] { row = chosenRow (screen, below); return row.has_value(); })) << "no input menu opened";
    pause (0.5);
    writePng (screen.grab ({ 0, 0, 1920, 820 }), "MenusEndToEnd.inputMenu");
    ASSERT_TRUE (waitFor (5, [&] {
        const auto first = tonesOn (probe, 0);
        return first[0] > 0.05 && first[2] < 0.01;
    })) << "the first input plays before the click";

    // A click on IN 3, two rows below.
    ASSERT_TRUE (xdo::click (*row + juce::Point<int> (40, 12 + 2 * 28)));
    pause (0.5);
    writePng (screen.grab ({ 0, 0, 1920, 820 }), "MenusEndToEnd.inputMenuThirdChosen");
    const auto third = chosenRow (screen, below);
    ASSERT_TRUE (third.has_value());
    EXPECT_NEAR (third->y, row->y + 2 * 28, 2) << "the frame moved to IN 3";

    pause (1.0);
    for (int side = 0; side < 2; ++side)
    {
        const auto found = tonesOn (probe, side);
        std::printf ("side %d: %.4f %.4f %.4f %.4f\n", side, found[0], found[1], found[2], found[3]);
        EXPECT_GT (found[2], 0.05) << "input 3 plays on side " << side;
        EXPECT_GT (found[2], 3.0 * found[0]) << "input 1 only rings on in the tail";
        EXPECT_LT (found[1], 0.01);
        EXPECT_LT (found[3], 0.01);
    }

    app.signal (SIGTERM);
    EXPECT_EQ (app.waitForExit (20), 0) << log.loadFileAsString();
    EXPECT_EQ (readSettings()->getValue ("audioSetup").isNotEmpty(), true);
    log.deleteFile();
}

lumeral::LumeralEditor* editorIn (juce::Component& root)
{
    if (auto* editor = dynamic_cast<lumeral::LumeralEditor*> (&root))
        return editor;
    for (auto* child : root.getChildren())
        if (auto* found = editorIn (*child))
            return found;
    return nullptr;
}

TEST (MenusEndToEnd, ALoopChosenFromTheMenuAndPlayedGoesThroughTheEffectWithNoInput)
{
    const double loopTone = 660.0;
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    ASSERT_TRUE (writeTone (home.getChildFile ("samples/Lumeral/a hum.wav"), 440.0, 1.0));
    ASSERT_TRUE (writeTone (home.getChildFile ("samples/Lumeral/b tone.wav"), loopTone, 1.0));

    // Silent: nothing comes in but what the loop player plays.
    JackProbe probe ("lumeral-loop-probe", { 500.0, 700.0 }, 0.25f);
    ASSERT_TRUE (probe.isRunning());
    probe.setSilent (true);

    juce::PropertySet settings;
    auto holder = std::make_unique<juce::StandalonePluginHolder> (&settings, false);
    auto& devices = holder->deviceManager;
    devices.setCurrentAudioDeviceType ("JACK", true);
    auto setup = devices.getAudioDeviceSetup();
    setup.inputDeviceName = setup.outputDeviceName = "lumeral-loop-probe";
    setup.useDefaultInputChannels = setup.useDefaultOutputChannels = false;
    setup.inputChannels.clear();
    setup.inputChannels.setRange (0, 2, true);
    setup.outputChannels.clear();
    setup.outputChannels.setRange (0, 2, true);
    ASSERT_TRUE (devices.setAudioDeviceSetup (setup, true).isEmpty());
    holder->getMuteInputValue() = false;

    juce::StandaloneFilterWindow window ("Lumeral", juce::Colours::black, std::move (holder));
    window.setVisible (true);
    lumeral::LumeralEditor* editor = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { editor = editorIn (window); return editor != nullptr && editor->isShowing(); }, 10.0));
    pumpFor (1.0);
    EXPECT_LT (JackProbe::rms (probe.recent (0, kLook)), 1e-4) << "silence before the loop plays";

    // The loop menu at the (hidden) Loop button: down past "a hum" to "b tone".
    editor->showLoopMenu();
    ASSERT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }));
    pumpFor (0.3);
    ASSERT_TRUE (xdo::key ("Down"));
    ASSERT_TRUE (xdo::key ("Down"));
    ASSERT_TRUE (xdo::key ("Return"));
    auto& player = dynamic_cast<lumeral::LumeralProcessor&> (*editor->getAudioProcessor()).getLoopPlayer();
    ASSERT_TRUE (pumpUntil ([&] { return player.currentName() == "b tone"; })) << player.currentName();
    EXPECT_EQ (editor->parts().loopButton.getButtonText(), "b tone");
    EXPECT_FALSE (player.isActive()) << "choosing a loop does not start it";
    pumpFor (0.5);
    EXPECT_LT (JackProbe::rms (probe.recent (0, kLook)), 1e-4);

    // Play: the loop goes through the effect and out on both sides.
    editor->parts().playButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return player.isActive(); }));
    pumpFor (1.0);
    for (int side = 0; side < 2; ++side)
    {
        const auto back = probe.recent (side, kLook);
        const double tone = JackProbe::toneAmplitude (back, loopTone, probe.sampleRate());
        const double hum = JackProbe::toneAmplitude (back, 440.0, probe.sampleRate());
        std::printf ("side %d: %.0f Hz %.4f, 440 Hz %.4f\n", side, loopTone, tone, hum);
        EXPECT_GT (tone, 0.05) << "the chosen loop plays on side " << side;
        EXPECT_LT (hum, 0.01) << "not the other loop";
    }
    EXPECT_EQ (editor->parts().playButton.getButtonText(), "Stop");

    editor->togglePlay();
    EXPECT_FALSE (player.isActive());
}

} // namespace
