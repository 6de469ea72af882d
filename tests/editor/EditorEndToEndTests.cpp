// The real application with its face, as a user runs it on an X server of its own: xdotool drags
// the Amount knob, the application quits the normal way, and a restart shows the knob where it
// was left.
#include "AppSession.h"
#include "GuiTestHost.h"
#include "StoredStateValues.h"
#include "standalone/StoredState.h"


#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <csignal>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
using namespace lumeral::testing;
using namespace lumeral::testing::e2e;

const std::string kApp = LUMERAL_APP_PATH;

// Where the editor sits in the main window: inside the window's 4 px border, under its 26 px
// title bar (JUCE draws both; the mute bar is off in these runs). Checked on the screen below.
const juce::Point<int> kEditorInWindow { 4, 30 };
// The Amount knob in the face at its design size: the second of six 168-unit cells centred in
// the first row (x 344 .. 512, y 589 .. 727).
const juce::Rectangle<int> kAmountKnob { 344, 589, 168, 138 };

/** The editor's top left on the screen once the face has painted there. */
std::optional<juce::Point<int>> editorOrigin (AppSession& run, const Screen& screen)
{
    std::optional<juce::Point<int>> origin;
    waitFor (10.0, [&] {
        pumpFor (0.05);
        const auto at = run.desktop.positionOf (run.window);
        if (! at.has_value())
            return false;
        const juce::Point<int> o (at->x + kEditorInWindow.x, at->y + kEditorInWindow.y);
        // The backdrop's bottom band, below the sky and the knobs, shows once the face has painted.
        if (colourDistance (screen.pixelAt (o + juce::Point<int> (680, 763)), juce::Colour (0xff09090e)) > 4)
            return false;
        origin = o;
        return true;
    });
    return origin;
}


TEST (EditorEndToEnd, ADraggedAmountKnobIsWhereItWasLeftAfterARestart)
{
    ASSERT_TRUE (writeSettings ([] (juce::PropertiesFile& f) { f.setValue ("shouldMuteInput", false); }));
    Screen screen;
    ASSERT_TRUE (screen.isOpen());

    juce::Image untouched, dragged;
    {
        AppSession run (kApp);
        ASSERT_TRUE (run.waitForWindow()) << run.output();
        const auto origin = editorOrigin (run, screen);
        ASSERT_TRUE (origin.has_value()) << "the face did not show where expected\n" << run.output();
        const auto knob = kAmountKnob + *origin;
        ASSERT_TRUE (xdo::moveTo ({ 5, 5 }));
        pumpFor (0.3);
        untouched = screen.grab (knob);

        // Up by 80 pixels in small steps, as a hand drags.
        const juce::Point<int> from (knob.getCentreX(), knob.getY() + 45);
        ASSERT_TRUE (xdo::drag (from, from - juce::Point<int> (0, 80), 16));
        ASSERT_TRUE (xdo::moveTo ({ 5, 5 }));
        pumpFor (0.5);
        dragged = screen.grab (knob);
        writePng (screen.grab ({ origin->x, origin->y, 1360, 765 }), "EditorEndToEnd.dragged");
        EXPECT_GT (meanDifference (untouched, dragged), 1.0) << "the knob did not move on the screen";

        run.app.signal (SIGTERM);
        ASSERT_EQ (run.app.waitForExit (20), 0) << run.output();
    }

    const float stored = parameterOfStoredState (readSettings()->getValue ("filterState"), "amount");
    EXPECT_GT (stored, 0.6f + 0.05f) << "the drag raised the amount from its default 60 %";

    AppSession again (kApp);
    ASSERT_TRUE (again.waitForWindow()) << again.output();
    const auto origin = editorOrigin (again, screen);
    ASSERT_TRUE (origin.has_value()) << again.output();
    pumpFor (0.5);
    const auto restored = screen.grab (kAmountKnob + *origin);
    writePng (restored, "EditorEndToEnd.restored");
    EXPECT_LT (meanDifference (restored, dragged), 1.0) << "the restarted face shows another knob";
    EXPECT_GT (meanDifference (restored, untouched), 1.0) << "the restarted face shows the default";

    again.app.signal (SIGTERM);
    EXPECT_EQ (again.app.waitForExit (20), 0) << again.output();
    EXPECT_NEAR (parameterOfStoredState (readSettings()->getValue ("filterState"), "amount"), stored, 1e-6f);
}

} // namespace
