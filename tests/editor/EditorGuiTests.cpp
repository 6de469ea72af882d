// The product's face as a person uses it, each case on an X server of its own: the editor alone
// in a borderless window at (0, 0), real clicks, drags and keys through xdotool, the screen read
// back, and screenshots of the face written into build/gui-screenshots.
#include "EditorHost.h"

#include "appkit/AboutOverlay.h"
#include "appkit/LoadPanel.h"
#include "appkit/PerfBadge.h"
#include "appkit/VersionBadgePanel.h"
#include "appkit/Theme.h"
#include "editor/FaceLayout.h"
#include "editor/FaceSize.h"
#include "editor/ui/Captions.h"
#include "processor/FactoryPresets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
using namespace editortest;
using namespace lumeral::testing;
namespace theme = keldaworks::appkit::theme;
using Wrapper = juce::AudioProcessor::WrapperType;

/** The host gestures and value changes one parameter reports. */
struct GestureLog : private juce::AudioProcessorParameter::Listener
{
    explicit GestureLog (juce::AudioProcessorParameter& p) : watched (p) { watched.addListener (this); }
    ~GestureLog() override { watched.removeListener (this); }

    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& watched;
    int begins = 0, ends = 0, changes = 0;
};

/** Waits for the editor's tick to have run at least `ticks` more times. */
bool waitTicks (LumeralEditor& editor, int ticks)
{
    const int target = editor.getTickCount() + ticks;
    return pumpUntil ([&] { return editor.getTickCount() >= target; }, 5.0);
}

juce::Image snapshotOf (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

//==============================================================================
TEST (EditorFace, TheStandaloneHasTheInputButtonAndIconsAndAnotherWrapperHasNeither)
{
    struct Case
    {
        Wrapper wrapper;
        bool standalone;
    };
    const Case cases[] = { { juce::AudioProcessor::wrapperType_Standalone, true },
                           { juce::AudioProcessor::wrapperType_VST3, false } };
    for (const auto& c : cases)
    {
        EditorHost::Options o;
        o.wrapper = c.wrapper;
        EditorHost host (o);
        auto& editor = host.editor();
        auto parts = editor.parts();
        SCOPED_TRACE (host.processor().formatName());

        EXPECT_EQ (editor.isStandalone(), c.standalone);
        EXPECT_EQ (parts.inputButton.isShowing(), c.standalone);
        EXPECT_EQ (parts.header.rightSlotComponent (2), c.standalone ? &parts.fullScreenButton : nullptr);
        EXPECT_EQ (parts.header.rightSlotComponent (0), &parts.versionStamp);
        EXPECT_EQ (parts.header.rightSlotComponent (1), &parts.loadRun);
        EXPECT_EQ (parts.header.rightSlotComponent (3), &parts.gear);
        EXPECT_FALSE (editor.isFullScreen());

        // The load run: input button, badge and power button, the power button 4 px short of
        // the run's right edge.
        const int badge = keldaworks::appkit::perfBadgeWidth();
        const int inputWidth = c.standalone ? parts.inputButton.getWidth() : 0;
        // The header gives its slots 2 px of room on either side, which takes the 4 px the power
        // button leaves free at the run's end: it ends at the run's right edge.
        const int slotWidth = c.standalone ? inputWidth + 58 + badge : 40 + badge;
        EXPECT_EQ (parts.loadRun.getWidth(), slotWidth - 4);
        EXPECT_EQ (parts.power.getRight(), slotWidth - 4);
        EXPECT_EQ (parts.dspBadge.getParentComponent(), &parts.loadRun);
        if (c.standalone)
        {
            auto* tip = dynamic_cast<juce::SettableTooltipClient*> (&parts.inputButton);
            ASSERT_NE (tip, nullptr);
            EXPECT_EQ (tip->getTooltip(), "The interface's input that plays: one on both sides, two summed, or a stereo pair");
        }

        // Outside the standalone window nothing goes full screen.
        editor.setFullScreen (true);
        EXPECT_FALSE (editor.isFullScreen());
        EXPECT_EQ (parts.header.rightSlotComponent (2), c.standalone ? &parts.fullScreenButton : nullptr);
    }
}

//==============================================================================
TEST (EditorFace, DigitsSwitchRegistersCtrlZUndoesAndRedoesButNothingWhileAKnobIsHeld)
{
    EditorHost host;
    auto& editor = host.editor();
    auto& w = host.processor().getWorkspace();
    auto parts = editor.parts();

    // The face takes the keys once it has been clicked (on the sky, where nothing else is).
    ASSERT_TRUE (xdo::click ({ 600, 300 }));
    ASSERT_TRUE (xdo::key ("2"));
    EXPECT_EQ (w.compareHistory().activeRegister(), 1);
    EXPECT_EQ (parts.header.compareCell().state().active, 1) << "the cell follows at once";
    ASSERT_TRUE (xdo::key ("4"));
    EXPECT_EQ (w.compareHistory().activeRegister(), 3);
    ASSERT_TRUE (xdo::key ("5"));
    ASSERT_TRUE (xdo::key ("shift+1"));
    EXPECT_EQ (w.compareHistory().activeRegister(), 3) << "5 and Shift+1 are no register keys";
    ASSERT_TRUE (xdo::key ("1"));
    EXPECT_EQ (w.compareHistory().activeRegister(), 0);

    // An edit of the sound, one undo step; then undo and redo from the keyboard.
    const float before = host.plain ("mix");
    auto mix = w.handle ("mix");
    mix.setValue (70.0f);
    ASSERT_TRUE (w.compareHistory().canUndo());
    ASSERT_TRUE (xdo::key ("ctrl+z"));
    EXPECT_NEAR (host.plain ("mix"), before, 1e-3f);
    EXPECT_TRUE (parts.header.compareCell().state().canRedo);
    ASSERT_TRUE (xdo::key ("ctrl+shift+z"));
    EXPECT_NEAR (host.plain ("mix"), 70.0f, 1e-3f);

    // While the Amount knob is held, Ctrl+Z undoes nothing, yet the history display refreshes.
    const auto amountAt = EditorHost::centreOf (*parts.rowOne[1]);
    ASSERT_TRUE (xdo::moveTo (amountAt));
    ASSERT_TRUE (xdo::press());
    ASSERT_TRUE (xdo::moveTo (amountAt - juce::Point<int> (0, 20)));
    ASSERT_TRUE (parts.rowOne[1]->isDragging());
    const float held = host.plain ("amount");
    const int historyBefore = editor.pushCounts().history;
    ASSERT_TRUE (xdo::key ("ctrl+z"));
    EXPECT_NEAR (host.plain ("mix"), 70.0f, 1e-3f) << "nothing is undone while a knob is held";
    EXPECT_NEAR (host.plain ("amount"), held, 1e-6f);
    EXPECT_GT (editor.pushCounts().history, historyBefore);
    ASSERT_TRUE (xdo::release());
    // The release may reach a face busy with its sky's frame a moment later.
    EXPECT_TRUE (pumpUntil ([&] { return w.compareHistory().undoLabel() == "Amount"; }, 2.0))
        << "the drag was one step, not " << w.compareHistory().undoLabel();
    EXPECT_GT (host.plain ("amount"), 0.6f);
}

//==============================================================================
TEST (EditorFace, PowerInOneGestureAndEachProSwitchClickCountsOneChange)
{
    EditorHost host (EditorHost::Options { juce::AudioProcessor::wrapperType_Standalone, {}, true, true });
    auto& editor = host.editor();
    auto& w = host.processor().getWorkspace();
    auto parts = editor.parts();

    GestureLog bypass (*host.processor().getBypassParameter());
    ASSERT_TRUE (xdo::click (EditorHost::centreOf (parts.power)));
    EXPECT_EQ (host.plain ("bypass"), 1.0f);
    EXPECT_EQ (bypass.begins, 1);
    EXPECT_EQ (bypass.ends, 1);
    EXPECT_TRUE (parts.power.isLit());
    ASSERT_TRUE (xdo::click (EditorHost::centreOf (parts.power)));
    EXPECT_EQ (host.plain ("bypass"), 0.0f);
    EXPECT_EQ (bypass.begins, 2);
    EXPECT_FALSE (parts.power.isLit());

    // The strip opens the panel (on the test clock: 180 ms), then the switch flips PRO.
    EXPECT_FALSE (parts.innerClip.isVisible());
    ASSERT_TRUE (xdo::click (EditorHost::centreOf (parts.proStrip)));
    EXPECT_TRUE (editor.isProOpen());
    EXPECT_TRUE (parts.proStrip.isOpen());
    host.advance (90.0);
    ASSERT_TRUE (waitTicks (editor, 2));
    EXPECT_NEAR (editor.proFoldProgress(), 0.5f, 1e-4f);
    host.advance (90.0);
    ASSERT_TRUE (waitTicks (editor, 2));
    EXPECT_EQ (editor.proLift(), 100);
    EXPECT_TRUE (parts.innerClip.isVisible());

    for (int click = 1; click <= 3; ++click)
    {
        const bool before = w.pro.load();
        const int changes = w.changeCount.load();
        ASSERT_TRUE (xdo::click (EditorHost::centreOf (parts.proSwitch)));
        EXPECT_NE (w.pro.load(), before) << "click " << click;
        EXPECT_EQ (w.changeCount.load(), changes + 1) << "click " << click;
        EXPECT_EQ (parts.proSwitch.isOn(), w.pro.load());
        EXPECT_EQ (parts.proStrip.isProOn(), w.pro.load());
        EXPECT_NEAR (parts.rowTwo[0]->getAlpha(), w.pro.load() ? 1.0f : 0.45f, 0.005f);
    }

    // Clicked again, the panel folds away.
    ASSERT_TRUE (xdo::click (EditorHost::centreOf (parts.proStrip)));
    host.advance (200.0);
    ASSERT_TRUE (waitTicks (editor, 2));
    EXPECT_EQ (editor.proLift(), 0);
    EXPECT_FALSE (parts.innerClip.isVisible());
    EXPECT_FALSE (parts.proStrip.isOpen());
}

//==============================================================================
TEST (EditorFace, TheFaceKeepsItsAspectAndLaysItselfOutAtEverySize)
{
    EditorHost host;
    auto& editor = host.editor();
    auto parts = editor.parts();

    // Resizing as the window's corner or a host would: through the editor's constrainer.
    struct Case
    {
        juce::Rectangle<int> proposed;
        lumeral::SizePair size;
    };
    const Case cases[] = {
        { { 0, 0, 1360, 900 }, { 1600, 900 } },  // the height dragged
        { { 0, 0, 1700, 900 }, { 1700, 956 } },  // the width dragged
        { { 0, 0, 1020, 956 }, { 1020, 574 } },
        { { 0, 0, 500, 300 }, { 952, 536 } },    // never below the smallest scale
        { { 0, 0, 1360, 765 }, { 1360, 765 } },
    };
    for (const auto& c : cases)
    {
        editor.setBoundsConstrained (c.proposed);
        EXPECT_EQ (editor.getWidth(), c.size.first) << c.proposed.toString();
        EXPECT_EQ (editor.getHeight(), c.size.second) << c.proposed.toString();

        // The canvas covers the editor and the face fits the canvas.
        const auto canvas = parts.canvas.getBoundsInParent();
        EXPECT_GE (canvas.getRight(), editor.getWidth() - 1);
        EXPECT_GE (canvas.getBottom(), editor.getHeight() - 1);
        EXPECT_EQ (parts.header.getWidth(), parts.canvas.getWidth());
        EXPECT_EQ (parts.freeze.getBottom(), parts.canvas.getHeight() - 176 + 138);
        EXPECT_LE (parts.rowOne[4]->getRight(), parts.freeze.getX());
    }

    // A face of another shape (a host that ignores the aspect) is wider, not distorted.
    editor.setSize (2000, 765);
    EXPECT_EQ (parts.canvas.getWidth(), 2000);
    EXPECT_EQ (parts.canvas.getHeight(), 765);
    EXPECT_EQ (parts.proStrip.getWidth(), 1008);
    EXPECT_EQ (parts.proStrip.getBounds().getCentreX(), 1000);

    // An editor with no area keeps its last layout rather than dividing by zero.
    const auto before = parts.canvas.getBounds();
    editor.setSize (0, 0);
    EXPECT_EQ (parts.canvas.getBounds(), before);
    editor.setSize (1360, 765);

    // Voice B, Bloom and Duck hidden: five knobs remain, centred, the switch 88 units left.
    auto& w = host.processor().getWorkspace();
    w.setViewFlag (w.showVoiceB, false);
    w.setViewFlag (w.showBloom, false);
    w.setViewFlag (w.showDuck, false);
    editor.refresh();
    int shown = 0, left = 100000, right = 0;
    for (auto* knob : parts.rowTwo)
        if (knob->isVisible())
        {
            ++shown;
            left = std::min (left, knob->getX());
            right = std::max (right, knob->getRight());
        }
    EXPECT_EQ (shown, 5);
    EXPECT_FALSE (parts.rowTwo[1]->isVisible()) << "B level goes with voice B";
    EXPECT_EQ (left + right, 2 * (28 + 652));
    EXPECT_EQ (parts.proSwitch.getX(), left - 88);
}

//==============================================================================
TEST (EditorFace, TheZoomComesFromTheSettingsAndIsStoredOnlyWhenTheUserChoseASize)
{
    EditorHost::Options hidden;
    hidden.show = false;
    hidden.testClock = true;
    EditorHost host (hidden);
    host.settings().setValue ("zoom", 0.75);
    ASSERT_TRUE (host.showEditor());
    auto& editor = host.editor();
    EXPECT_EQ (editor.getWidth(), 1020);
    EXPECT_EQ (editor.getHeight(), 574);
    ASSERT_TRUE (waitTicks (editor, 2));
    EXPECT_FALSE (editor.isZoomPending()) << "a fitted size is not stored";

    // A size set from outside is stored half a second after the last change.
    editor.setBoundsConstrained ({ 0, 0, 1360, 765 });
    EXPECT_TRUE (editor.isZoomPending());
    host.advance (400.0);
    ASSERT_TRUE (waitTicks (editor, 2));
    EXPECT_NEAR (host.settings().getDoubleValue ("zoom"), 0.75, 1e-9) << "not yet";
    host.advance (100.0);
    ASSERT_TRUE (waitTicks (editor, 2));
    EXPECT_FALSE (editor.isZoomPending());
    EXPECT_NEAR (host.settings().getDoubleValue ("zoom"), 1.0, 1e-9);

    // A window-size choice is stored at once.
    editor.chooseWindowScale (1.25);
    EXPECT_EQ (editor.getWidth(), 1700);
    EXPECT_NEAR (host.settings().getDoubleValue ("zoom"), 1.25, 1e-9);
    EXPECT_FALSE (editor.isZoomPending());

    // The resize corner, dragged by hand: stored once, when it is let go.
    auto* corner = editor.resizableCorner.get();
    ASSERT_NE (corner, nullptr);
    const auto from = corner->getScreenBounds().getCentre();
    ASSERT_TRUE (xdo::moveTo (from));
    ASSERT_TRUE (xdo::press());
    ASSERT_TRUE (xdo::moveTo (from - juce::Point<int> (200, 100)));
    ASSERT_TRUE (xdo::moveTo (from - juce::Point<int> (300, 150)));
    host.advance (1000.0);
    ASSERT_TRUE (waitTicks (editor, 2));
    EXPECT_TRUE (editor.isZoomPending()) << "never while the corner is held";
    EXPECT_NEAR (host.settings().getDoubleValue ("zoom"), 1.25, 1e-9);
    ASSERT_TRUE (xdo::release());
    ASSERT_TRUE (waitTicks (editor, 2));
    EXPECT_FALSE (editor.isZoomPending());
    const double dragged = (double) editor.getWidth() / 1360.0;
    EXPECT_LT (editor.getWidth(), 1700);
    EXPECT_NEAR (host.settings().getDoubleValue ("zoom"), dragged, 1e-9);
    EXPECT_NEAR (editor.getHeight(), 765.0 * dragged, 1.0) << "the aspect held while dragging";

    // Deleted with a change pending: stored on the way out, and written to the file.
    editor.setBoundsConstrained ({ 0, 0, 1360, 765 });
    ASSERT_TRUE (editor.isZoomPending());
    host.deleteEditor();
    EXPECT_NEAR (host.settings().getDoubleValue ("zoom"), 1.0, 1e-9);
    juce::PropertiesFile onDisk (host.settings().getFile(), lumeral::Settings::options());
    EXPECT_NEAR (onDisk.getDoubleValue ("zoom"), 1.0, 1e-9);
}

//==============================================================================
TEST (EditorFace, FullScreenInAWindowWithItsOwnTitleBarAndEscapeLeavesIt)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    LumeralProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    // The standalone's window draws its own title bar, as this one does.
    juce::DocumentWindow window ("Lumeral", juce::Colours::black, juce::DocumentWindow::closeButton);
    window.setUsingNativeTitleBar (false);
    // On the picture sky: no GL, and the sky's pixels do not depend on the driver.
    auto env = lumeral::EditorEnvironment::fromProcess();
    env.variable = [] (const char* name) { return juce::String (name) == "LUMERAL_SKY" ? juce::String ("pictures") : juce::String(); };
    auto* editor = new LumeralEditor (processor, env);
    window.setContentOwned (editor, true);
    window.setResizable (true, false);
    window.setTopLeftPosition (40, 30);
    window.setVisible (true);
    // Mapped and painted: the editor's background shows on the screen.
    Screen screen;
    ASSERT_TRUE (pumpUntil ([&] {
        const auto bounds = editor->getScreenBounds();
        return editor->isShowing()
               && colourDistance (screen.pixelAt ({ bounds.getCentreX(), bounds.getBottom() - 2 }), juce::Colour (0xff09090e)) < 5;
    }));
    auto parts = editor->parts();
    const auto windowed = editor->getBounds().getWidth();
    EXPECT_EQ (windowed, 1360);

    ASSERT_TRUE (xdo::click (EditorHost::centreOf (parts.fullScreenButton)));
    ASSERT_TRUE (pumpUntil ([&] { return editor->isFullScreen(); }))
        << "window " << window.getScreenBounds().toString() << ", button " << parts.fullScreenButton.getScreenBounds().toString()
        << " showing " << (int) parts.fullScreenButton.isShowing();
    const auto user = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_EQ (window.getBounds(), user);
    ASSERT_TRUE (pumpUntil ([&] { return parts.header.rightSlotComponent (2) == &parts.leaveFullScreenButton; }));
    // The aspect lets go: the editor takes the whole content area (wider than 16:9 under the
    // title bar), and the canvas shows a wider face rather than a stretched one.
    EXPECT_EQ (editor->getWidth(), window.getContentComponent()->getWidth());
    EXPECT_EQ (editor->getHeight(), window.getContentComponent()->getHeight());
    const float scale = parts.canvas.getTransform().mat00;
    EXPECT_EQ (parts.canvas.getTransform().mat11, scale);
    EXPECT_EQ (parts.canvas.getHeight(), 765);
    EXPECT_GT (parts.canvas.getWidth(), 1360);
    EXPECT_NEAR (parts.canvas.getWidth() * scale, editor->getWidth(), 1.0);
    EXPECT_NEAR (765 * scale, editor->getHeight(), 1.0);
    ASSERT_TRUE (waitTicks (*editor, 20));
    EXPECT_FALSE (editor->isZoomPending()) << "a full-screen size is never stored";

    ASSERT_TRUE (xdo::click ({ 900, 400 }));
    ASSERT_TRUE (xdo::key ("Escape"));
    ASSERT_TRUE (pumpUntil ([&] { return ! editor->isFullScreen(); }));
    ASSERT_TRUE (pumpUntil ([&] { return parts.header.rightSlotComponent (2) == &parts.fullScreenButton; }));
    ASSERT_TRUE (pumpUntil ([&] { return editor->getWidth() == windowed; }));
    EXPECT_EQ (editor->getHeight(), 765);
}

//==============================================================================
TEST (EditorFace, AnIdleFacePushesAndPaintsNothingAndAChangePushesOnlyItself)
{
    // The host's still behind the face: a sky that moves repaints by design.
    EditorHost host;
    auto& editor = host.editor();
    ASSERT_TRUE (waitTicks (editor, 10));

    const auto counts = editor.pushCounts();
    const int paints = host.window().paintCount();
    ASSERT_TRUE (waitTicks (editor, 30));
    EXPECT_EQ (editor.pushCounts().history, counts.history);
    EXPECT_EQ (editor.pushCounts().presetCell, counts.presetCell);
    EXPECT_EQ (editor.pushCounts().sky, counts.sky);
    EXPECT_EQ (editor.pushCounts().badge, counts.badge);
    EXPECT_EQ (editor.pushCounts().rows, counts.rows);
    EXPECT_EQ (editor.pushCounts().layouts, counts.layouts);
    EXPECT_EQ (editor.pushCounts().inputCaption, counts.inputCaption);
    EXPECT_EQ (host.window().paintCount(), paints) << "a second of ticks with nothing changed repainted the face";

    // A change from outside: the knob repaints, the sky is told once, the rest stays.
    host.setPlain ("decay", 9.0f);
    ASSERT_TRUE (waitTicks (editor, 3));
    EXPECT_EQ (editor.pushCounts().sky, counts.sky + 1);
    EXPECT_GT (host.window().paintCount(), paints);
    EXPECT_EQ (editor.pushCounts().rows, counts.rows);

    // Hiding voice B twice lays the row out once.
    auto& w = host.processor().getWorkspace();
    w.setViewFlag (w.showVoiceB, ! w.showVoiceB.load());
    ASSERT_TRUE (waitTicks (editor, 2));
    w.setViewFlag (w.showVoiceB, w.showVoiceB.load());
    ASSERT_TRUE (waitTicks (editor, 2));
    EXPECT_EQ (editor.pushCounts().rows, counts.rows + 1);
    EXPECT_EQ (editor.pushCounts().layouts, counts.layouts + 1);
}

//==============================================================================
TEST (EditorFace, TeardownClearsTheWorkspacesCallbackAndStopsEverything)
{
    EditorHost host;
    auto& w = host.processor().getWorkspace();
    ASSERT_TRUE (static_cast<bool> (w.onChanged));
    ASSERT_TRUE (waitTicks (host.editor(), 2));
    host.deleteEditor();
    EXPECT_FALSE (static_cast<bool> (w.onChanged));

    // Changes after the editor has gone reach nothing (a call into the deleted editor would be
    // caught by the address sanitiser this executable is built with).
    w.loadFactoryPreset (2);
    w.undo();
    pumpFor (0.2);

    // A second editor of the same processor works as the first did.
    ASSERT_TRUE (host.showEditor());
    w.loadFactoryPreset (1);
    EXPECT_EQ (host.editor().parts().header.presetCell().state().name, lumeral::factoryPresetName (1));
}

//==============================================================================
TEST (EditorFace, TheFaceAtItsSizesWithThePanelOpenAndFoldedIsWrittenAsScreenshots)
{
    EditorHost::Options o;
    o.testClock = true;
    o.pictures = true;
    EditorHost host (o);
    auto& editor = host.editor();
    auto parts = editor.parts();
    Screen screen;
    ASSERT_TRUE (screen.isOpen());
    ASSERT_TRUE (waitTicks (editor, 3));

    const auto folded = screen.grab (editor.getScreenBounds());
    writePng (folded, "EditorFace.defaultSize");
    // The sky stands behind the face, not the plain background; the first row's knobs sit on the
    // backdrop's dark band at the bottom.
    EXPECT_FALSE (regionNear (folded, { 500, 300, 200, 100 }, theme::bgEditor, 3, 0.5));
    EXPECT_TRUE (regionNear (folded, { 0, 759, 1360, 6 }, juce::Colour (0xff09090e), 4, 0.9));
    // The header plate: the well colour over what lies behind, across the strip and round the
    // blister; seen over the editor's own background with the sky put aside for a moment.
    juce::Component* sky = editor.getSkyView() != nullptr ? static_cast<juce::Component*> (editor.getSkyView())
                                                          : editor.getSkyPictures();
    ASSERT_NE (sky, nullptr);
    sky->setVisible (false);
    juce::Image plain;
    ASSERT_TRUE (pumpUntil ([&] {
        plain = screen.grab (editor.getScreenBounds());
        return (bool) regionNear (plain, { 500, 300, 200, 100 }, theme::bgEditor, 3);
    }));
    const auto plate = theme::bgEditor.interpolatedWith (theme::bgWell, 0.55f);
    EXPECT_TRUE (regionNear (plain, { 700, 36, 100, 10 }, theme::bgEditor, 3)) << "below the strip, off the blister";
    EXPECT_TRUE (pixelNear (plain, { 400, 4 }, plate, 3));
    sky->setVisible (true);
    // The PRO strip's lamp is grey while PRO is off and glows orange while it is on.
    const auto strip = parts.proStrip.getScreenBounds();
    const int capW = lumeral::ui::proCaptionWidth();
    const juce::Point<int> lamp (strip.getX() + strip.getWidth() / 2 - (capW + 33) / 2 + capW + 11, strip.getY() + 11);
    EXPECT_TRUE (pixelNear (folded, lamp, juce::Colour (0xff4a4a56), 16));
    host.processor().getWorkspace().setViewFlag (host.processor().getWorkspace().pro, true);
    ASSERT_TRUE (waitTicks (editor, 2));
    EXPECT_TRUE (pumpUntil ([&] { return screen.pixelAt (lamp).getRed() > 200 && screen.pixelAt (lamp).getBlue() < 150; }))
        << "the lamp shows " << screen.pixelAt (lamp).toDisplayString (false);

    // Open the panel: the rows lift by 100 and the second row shows.
    ASSERT_TRUE (xdo::click (EditorHost::centreOf (parts.proStrip)));
    host.advance (400.0);
    ASSERT_TRUE (waitTicks (editor, 3));
    ASSERT_EQ (editor.proLift(), 100);
    const auto open = screen.grab (editor.getScreenBounds());
    writePng (open, "EditorFace.proOpen");
    EXPECT_EQ (parts.proStrip.getScreenBounds().getY(), strip.getY() - 100);
    const auto row2 = parts.rowTwo[2]->getScreenBounds();
    EXPECT_GE (row2.getY(), parts.proStrip.getScreenBounds().getBottom());
    EXPECT_LE (row2.getBottom(), editor.getHeight());
    EXPECT_FALSE (regionNear (open, row2.reduced (row2.getWidth() / 4, row2.getHeight() / 4), theme::bgEditor, 3, 0.98))
        << "a second-row knob is drawn there";

    // The face at 0.75 and 1.5 (larger than this screen, so taken from the editor itself).
    editor.chooseWindowScale (0.75);
    ASSERT_TRUE (waitTicks (editor, 3));
    EXPECT_EQ (editor.getWidth(), 1020);
    writePng (screen.grab (editor.getScreenBounds()), "EditorFace.zoom075");
    editor.setSize (2040, 1148);
    writePng (snapshotOf (editor), "EditorFace.zoom150");
    EXPECT_EQ (parts.canvas.getTransform().mat00, 1.5f);
}

} // namespace

namespace
{
//==============================================================================
EditorHost::Options withSwitches (std::map<juce::String, juce::String> switches)
{
    EditorHost::Options o;
    o.switches = std::move (switches);
    return o;
}

TEST (EditorFace, TheStartUpSwitchesDoWhatTheySayAndNothingElse)
{
    // The load test's knob timer: only for a positive number of ticks a second.
    for (const char* hz : { "0", "fast", "-3" })
    {
        EditorHost host (withSwitches ({ { "LUMERAL_PERF_KNOB_HZ", hz }, { "LUMERAL_PERF_KNOB_MOVE", "1" } }));
        ASSERT_TRUE (waitTicks (host.editor(), 3));
        EXPECT_FALSE (host.editor().isLoadTestRunning()) << hz;
    }
    {
        EditorHost host (withSwitches ({ { "LUMERAL_PERF_KNOB_HZ", "30" }, { "LUMERAL_PERF_KNOB_MOVE", "1" } }));
        ASSERT_TRUE (waitTicks (host.editor(), 3));
        EXPECT_TRUE (host.editor().isLoadTestRunning());
        const float first = host.plain ("amount");
        pumpFor (0.3);
        const float later = host.plain ("amount");
        EXPECT_NE (first, later) << "the amount swings";
        for (float v : { first, later })
        {
            EXPECT_GE (v, 0.05f - 1e-4f);
            EXPECT_LE (v, 0.95f + 1e-4f);
        }
    }

    // "sky" flips the sky mode to pictures and, three seconds later, back.
    EditorHost::Options o = withSwitches ({ { "LUMERAL_OPEN", "sky" } });
    o.show = false;
    EditorHost host (o);
    ASSERT_TRUE (host.showEditor());
    auto& guard = host.editor().getGpuHost().guard();
    guard.setMode (keldaworks::appkit::GlGuard::live);
    EXPECT_TRUE (pumpUntil ([&] { guard.reload(); return guard.mode() == keldaworks::appkit::GlGuard::pictures; }, 3.0));
    EXPECT_TRUE (pumpUntil ([&] { guard.reload(); return guard.mode() == keldaworks::appkit::GlGuard::automatic; }, 5.0))
        << "from live it comes back to auto";

    // An action that is not one does nothing, and "input" does nothing outside the standalone.
    for (const auto& [wrapper, action] : { std::pair { juce::AudioProcessor::wrapperType_VST3, "input" },
                                           std::pair { juce::AudioProcessor::wrapperType_Standalone, "Sky" } })
    {
        EditorHost::Options other = withSwitches ({ { "LUMERAL_OPEN", action } });
        other.wrapper = wrapper;
        EditorHost quiet (other);
        auto& otherGuard = quiet.editor().getGpuHost().guard();
        otherGuard.setMode (keldaworks::appkit::GlGuard::pictures);
        pumpFor (1.8);  // the action would have run after 1.5 s
        otherGuard.reload();
        EXPECT_EQ (otherGuard.mode(), keldaworks::appkit::GlGuard::pictures) << action;
    }
}

/** What the process writes to its standard error stream while `run` runs. */
juce::String standardErrorOf (const std::function<void()>& run)
{
    const auto file = juce::File::createTempFile (".stderr");
    std::fflush (stderr);
    const int saved = dup (2);
    const int into = open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2 (into, 2);
    run();
    std::fflush (stderr);
    dup2 (saved, 2);
    close (into);
    close (saved);
    const auto text = file.loadFileAsString();
    file.deleteFile();
    return text;
}

TEST (EditorFace, TheSkyLogWritesOneLineASecondWhenAsked)
{
    const auto lines = [] (const char* log) {
        EditorHost host (withSwitches ({ { "LUMERAL_SKY_LOG", log } }));
        const auto text = standardErrorOf ([&] { waitTicks (host.editor(), 61); });
        juce::StringArray found;
        for (const auto& line : juce::StringArray::fromLines (text))
            if (line.startsWith ("sky: "))
                found.add (line);
        return found;
    };

    const auto none = lines ("");
    EXPECT_TRUE (none.isEmpty()) << none.joinIntoString ("\n");
    const auto logged = lines ("1");
    ASSERT_EQ (logged.size(), 2) << logged.joinIntoString ("\n");
    // Without its pictures the face shows the still, which draws no frames, and says why.
    EXPECT_EQ (logged[0], "sky: frames 0, gpu -1.00 ms, scale 1.0, STILL: the pictures could not be read; editor 1360x765, "
                          "canvas 1360 wide, full screen 0");
}
} // namespace

namespace
{
//==============================================================================
/** The editor's open call-out boxes of one kind of content. */
template <typename Content>
std::vector<Content*> openPanels (LumeralEditor& editor)
{
    std::vector<Content*> found;
    for (auto* child : editor.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child); box != nullptr && box->isVisible())
            if (auto* content = dynamic_cast<Content*> (box->getChildComponent (0)))
                found.push_back (content);
    return found;
}

TEST (EditorFace, TheAboutOverlayAndTheLoadPanelOpenFromTheFace)
{
    EditorHost host;
    auto& editor = host.editor();
    auto parts = editor.parts();
    Screen screen;
    ASSERT_TRUE (waitTicks (editor, 3));
    EXPECT_FALSE (parts.versionBadge.isVisible()) << "the badge only holds the overlay";

    // The stamp in the header opens the about overlay over the whole face.
    ASSERT_TRUE (xdo::click (EditorHost::centreOf (parts.versionStamp)));
    ASSERT_TRUE (pumpUntil ([&] { return parts.versionBadge.aboutOverlay() != nullptr; }));
    auto* overlay = parts.versionBadge.aboutOverlay();
    EXPECT_EQ (overlay->getParentComponent(), &editor);
    EXPECT_EQ (overlay->getBounds(), editor.getLocalBounds());
    auto& panel = overlay->panel();
    EXPECT_EQ (panel.getBounds().getCentre(), editor.getLocalBounds().getCentre());
    const auto productLine = juce::StringArray::fromLines (panel.buildStamp())[0];
    EXPECT_TRUE (productLine.startsWith ("Lumeral ") && productLine.contains (" v0.1.5 ")) << panel.buildStamp();
    EXPECT_TRUE (panel.buildStamp().contains ("\nJUCE ")) << panel.buildStamp();
    EXPECT_TRUE (panel.platformLabel().getText().startsWith ("Standalone")) << panel.platformLabel().getText();
    pumpFor (0.3);
    const auto about = screen.grab (editor.getScreenBounds());
    writePng (about, "EditorFace.about");
    EXPECT_TRUE (pixelNear (about, panel.getBounds().getTopLeft() + juce::Point<int> (panel.getWidth() - 20, panel.buildBoxArea().getBottom() + 12),
                            theme::bgPanel, 6));

    // Escape closes it; the editor's own keys are not reached meanwhile.
    const int register0 = host.report().activeRegister;
    ASSERT_TRUE (xdo::key ("Escape"));
    ASSERT_TRUE (pumpUntil ([&] { return parts.versionBadge.aboutOverlay() == nullptr; }));
    EXPECT_EQ (host.report().activeRegister, register0);

    // The DSP badge opens the load panel on the processor's meter, pointing at the badge.
    ASSERT_TRUE (xdo::click (EditorHost::centreOf (parts.dspBadge)));
    ASSERT_TRUE (pumpUntil ([&] { return openPanels<keldaworks::appkit::LoadPanel> (editor).size() == 1; }));
    auto* load = openPanels<keldaworks::appkit::LoadPanel> (editor).front();
    EXPECT_TRUE (load->isReading());
    EXPECT_EQ (load->figures().stages, host.processor().getLoadMeter().stageCount());
    EXPECT_TRUE (load->copyReport().startsWith ("Lumeral DSP report  |  ")) << load->copyReport();
    EXPECT_TRUE (load->copyReport().contains ("\nCHAIN ")) << load->copyReport();
    EXPECT_GT (load->getParentComponent()->getScreenBounds().getCentreY(), parts.dspBadge.getScreenBounds().getBottom());
    EXPECT_EQ (editor.openCallOuts().openCount(), 1);
    pumpFor (0.3);
    writePng (screen.grab (editor.getScreenBounds()), "EditorFace.loadPanel");

    // A click beside it closes it.
    ASSERT_TRUE (xdo::click ({ 40, editor.getHeight() - 40 }));
    ASSERT_TRUE (pumpUntil ([&] { return openPanels<keldaworks::appkit::LoadPanel> (editor).empty(); }));
}

TEST (EditorFace, DeletingTheEditorWhileTheLoadPanelIsOpenIsSafe)
{
    EditorHost host;
    auto& editor = host.editor();
    ASSERT_TRUE (waitTicks (editor, 3));
    ASSERT_TRUE (xdo::click (EditorHost::centreOf (editor.parts().dspBadge)));
    ASSERT_TRUE (pumpUntil ([&] { return openPanels<keldaworks::appkit::LoadPanel> (editor).size() == 1; }));
    juce::Component::SafePointer<keldaworks::appkit::LoadPanel> panel (openPanels<keldaworks::appkit::LoadPanel> (editor).front());
    pumpFor (0.2);

    // The window closes the editor with the panel open. The panel's box belongs to JUCE's modal
    // manager and is deleted a little later; meanwhile its 15 Hz timer must read nothing of the
    // deleted editor (this executable is built with the address sanitiser).
    host.deleteEditor();
    ASSERT_NE (panel, nullptr) << "JUCE deletes the box on a later pass";
    EXPECT_FALSE (panel->isReading());
    pumpFor (0.3);
    EXPECT_EQ (panel, nullptr) << "the box went with its modal state";
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // A second editor opens a panel of its own as the first did.
    ASSERT_TRUE (host.showEditor());
    ASSERT_TRUE (xdo::click (EditorHost::centreOf (host.editor().parts().dspBadge)));
    ASSERT_TRUE (pumpUntil ([&] { return openPanels<keldaworks::appkit::LoadPanel> (host.editor()).size() == 1; }));
    EXPECT_TRUE (openPanels<keldaworks::appkit::LoadPanel> (host.editor()).front()->isReading());
}

} // namespace
