// The knob on the product's real parameters and workspace handles: each drag, reset, typed value
// and wheel notch is one host gesture (or joins the open one) and one undo step; a hover is none;
// the inline editor opens and closes safely however its closes and reopens interleave; a knob
// deleted mid-drag ends its gesture; a knob without a parameter does nothing at all.

#include "WidgetTestSupport.h"

#include "appkit/Theme.h"
#include "editor/ui/Knob.h"
#include "editor/ui/VoiceColours.h"

#include <gtest/gtest.h>

namespace
{
using namespace uitest;
using lumeral::ui::Knob;

constexpr int kFirstRowW = 168, kFirstRowH = 138, kSecondRowW = 112, kSecondRowH = 82;

/** Moves a parameter away from its default as a control would, in an undo step of its own. */
void startAt (LumeralProcessor& p, const char* id, float plainValue)
{
    p.getWorkspace().handle (id).setValue (plainValue);
}

/** One undo takes the parameter back to `before` (the action was one step); undoing what is
    left reaches the default and then nothing more (the start was one step too, or none). */
void expectOneStepBack (LumeralProcessor& p, const char* id, float before)
{
    auto& w = p.getWorkspace();
    ASSERT_TRUE (w.compareHistory().canUndo());
    EXPECT_EQ (w.compareHistory().undoLabel(), parameterOf (p, id).getName (64));
    EXPECT_TRUE (w.undo());
    EXPECT_NEAR (plain (p, id), before, 1e-3f + std::abs (before) * 1e-4f);
    auto& parameter = parameterOf (p, id);
    if (std::abs (before - parameter.convertFrom0to1 (parameter.getDefaultValue())) > 1e-4f)
    {
        EXPECT_TRUE (w.undo());
    }
    EXPECT_FALSE (w.compareHistory().canUndo());
}

std::unique_ptr<Knob> knobOn (LumeralProcessor& p, const char* id, int compact, int steps = 0)
{
    auto knob = std::make_unique<Knob> (p.getWorkspace().handle (id), compact, "", steps);
    knob->setSize (compact == 0 ? kFirstRowW : kSecondRowW, compact == 0 ? kFirstRowH : kSecondRowH);
    return knob;
}

/** A processor, a knob on one of its parameters (moved to a start value first, as a control
    would) and the log of that parameter's host gestures from then on. */
struct KnobRig
{
    KnobRig (const char* parameterId, int compact, int steps, float startPlain)
    {
        startAt (p, parameterId, startPlain);
        knob = knobOn (p, parameterId, compact, steps);
        log = std::make_unique<GestureLog> (parameterOf (p, parameterId));
    }

    LumeralProcessor p;
    std::unique_ptr<Knob> knob;
    std::unique_ptr<GestureLog> log;
};

juce::Point<float> discCentre (const Knob& knob)
{
    return { knob.getWidth() / 2.0f, knob.getHeight() / 2.0f };
}

juce::Point<float> valueStrip (const Knob& knob)
{
    return { knob.getWidth() / 2.0f, knob.getHeight() - 6.0f };
}

TEST (Knob, TakesItsParametersNameAndStartsIdleHoldingTheValue)
{
    LumeralProcessor p;
    const auto predelay = knobOn (p, "predelay", 1);
    EXPECT_EQ (predelay->getLabel(), "Pre-delay");
    EXPECT_TRUE (predelay->isCompact());
    EXPECT_EQ (predelay->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    EXPECT_FALSE (predelay->isHovered() || predelay->isDragging() || predelay->valueEditor() != nullptr);

    Knob named (p.getWorkspace().handle ("interval"), 0, "Interval", 6);
    EXPECT_EQ (named.getLabel(), "Interval");
    EXPECT_EQ (named.getSteps(), 6);
    EXPECT_EQ (named.parameter(), &parameterOf (p, "interval"));
}

struct DragCase
{
    const char* what;
    const char* id;
    int compact;
    int steps;
    float startPlain;
    std::vector<std::pair<float, bool>> moves; // distance from the press (down positive), Shift held
    float expectedPlain;
};

TEST (Knob, DragsMoveTheRealParameterInOneGestureAndOneUndoStep)
{
    const std::vector<DragCase> cases = {
        { "amount 44 px up", "amount", 0, 0, 0.6f, { { -20.0f, false }, { -44.0f, false } }, 0.8f },
        { "amount up past the top", "amount", 0, 0, 0.6f, { { -200.0f, false }, { -400.0f, false } }, 1.0f },
        { "mix down past the bottom", "mix", 0, 0, 35.0f, { { 100.0f, false }, { 300.0f, false } }, 0.0f },
        { "amount fine from the press", "amount", 0, 0, 0.6f, { { -110.0f, true }, { -220.0f, true } }, 0.7f },
        { "amount with Shift part-way", "amount", 0, 0, 0.5f,
          { { -22.0f, false }, { -44.0f, false }, { -44.0f, true }, { -264.0f, true }, { -286.0f, false }, { -308.0f, false } },
          0.9f },
        { "duck on the second row, 85 px up", "duck", 1, 0, 0.0f, { { -85.0f, false } }, 50.0f },
        { "interval, two positions up", "interval", 0, 6, 0.0f, { { -30.0f, false }, { -45.0f, true }, { -75.0f, true } }, 2.0f },
        { "voice B, back down to off", "voiceb", 1, 6, 3.0f, { { 200.0f, false } }, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        KnobRig rig (c.id, c.compact, c.steps, c.startPlain);
        auto& [p, knob, logged] = rig;
        auto& log = *logged;
        Mouse mouse (*knob);

        mouse.enter();
        const auto from = discCentre (*knob);
        mouse.press (from, c.moves.front().second ? shift : juce::ModifierKeys());
        EXPECT_TRUE (knob->isDragging());
        EXPECT_EQ (log.begins, 1);
        for (const auto& [distance, held] : c.moves)
            mouse.dragTo (from.translated (0.0f, distance), held ? shift : juce::ModifierKeys());
        mouse.release (from.translated (0.0f, c.moves.back().first));
        mouse.exit();

        EXPECT_NEAR (plain (p, c.id), c.expectedPlain, 1e-3f + std::abs (c.expectedPlain) * 1e-4f);
        EXPECT_FALSE (knob->isDragging());
        EXPECT_EQ (log.begins, 1);
        EXPECT_TRUE (log.paired());
        EXPECT_EQ (knob->getHandle().openGestures(), 0);
        expectOneStepBack (p, c.id, c.startPlain);
    }
}

TEST (Knob, HoveringAndARightClickOnTheStripChangeNothingButHoverAndTheDrag)
{
    LumeralProcessor p;
    auto knob = knobOn (p, "decay", 0);
    GestureLog log (parameterOf (p, "decay"));
    Mouse mouse (*knob);

    mouse.enter();
    EXPECT_TRUE (knob->isHovered());
    mouse.exit();
    EXPECT_FALSE (knob->isHovered());
    EXPECT_EQ (log.begins, 0);
    EXPECT_EQ (log.changes, 0);

    // A right press in the value strip starts a drag, never the text field.
    mouse.press (valueStrip (*knob), rightButton);
    EXPECT_EQ (knob->valueEditor(), nullptr);
    EXPECT_TRUE (knob->isDragging());
    mouse.release (valueStrip (*knob), rightButton);
    EXPECT_TRUE (log.paired());
    EXPECT_EQ (log.begins, 1);
    EXPECT_FALSE (p.getWorkspace().compareHistory().canUndo()) << "a gesture that changed nothing is no step";
}

TEST (Knob, WheelNotchesAreTimedEditsJoinADragOrBracketThemselvesWithoutACallback)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();
    auto mix = knobOn (p, "mix", 0);
    GestureLog log (parameterOf (p, "mix"));
    Mouse mouse (*mix);

    // Through the workspace's handle: the value callback opens a timed edit, the host still sees
    // one gesture a notch, and five quiet ticks make the notches one step.
    for (int i = 0; i < 3; ++i)
        mouse.wheel (discCentre (*mix), 0.25f);
    mouse.wheel (discCentre (*mix), -0.25f, false, shift);
    EXPECT_NEAR (normalised (p, "mix"), 0.35f + 0.06f - 0.002f, 1e-5f);
    EXPECT_EQ (log.begins, 4);
    EXPECT_TRUE (log.paired());
    EXPECT_FALSE (w.compareHistory().canUndo()) << "the edit stays open while the wheel turns";
    for (int i = 0; i < 5; ++i)
        w.timerCallback();
    ASSERT_TRUE (w.compareHistory().canUndo());
    EXPECT_EQ (w.compareHistory().undoLabel(), "Mix");
    EXPECT_TRUE (w.undo());
    EXPECT_FALSE (w.compareHistory().canUndo()) << "four notches, one step";

    // A notch during a drag joins the drag's gesture.
    log.begins = log.ends = 0;
    mouse.press (discCentre (*mix));
    mouse.wheel (discCentre (*mix), 0.25f);
    EXPECT_EQ (log.begins, 1);
    EXPECT_EQ (log.open, 1);
    mouse.release (discCentre (*mix));
    EXPECT_TRUE (log.paired());

    // No movement, no notch.
    log.begins = log.changes = 0;
    mouse.wheel (discCentre (*mix), 0.0f);
    EXPECT_EQ (log.begins + log.changes, 0);

    // A handle without callbacks: the knob brackets the notch with the handle's own gesture.
    auto& tone = parameterOf (p, "tone");
    Knob bare (lumeral::params::Handle (&tone), 0, "Tone", 0);
    bare.setSize (kFirstRowW, kFirstRowH);
    GestureLog toneLog (tone);
    const float before = tone.getValue();
    Mouse (bare).wheel (discCentre (bare), 0.25f, true);
    EXPECT_NEAR (tone.getValue(), before - 0.02f, 1e-5f) << "a reversed wheel turned up moves down";
    EXPECT_EQ (toneLog.begins, 1);
    EXPECT_TRUE (toneLog.paired());

    // A stepped knob moves one position a notch.
    auto interval = knobOn (p, "interval", 0, 6);
    Mouse (*interval).wheel (discCentre (*interval), 0.25f, false, shift);
    EXPECT_EQ (plain (p, "interval"), 1.0f);
}

TEST (Knob, DoubleClickRestoresTheDefaultInOneGestureUnlessTheTextFieldIsOpen)
{
    struct ResetCase
    {
        const char* id;
        int compact, steps;
        float away, defaultPlain;
    };
    const ResetCase cases[] = {
        { "decay", 0, 0, 8.0f, 4.0f }, { "tone", 0, 0, 2000.0f, 8890.0f }, { "lowcut", 1, 0, 900.0f, 200.0f },
        { "interval", 0, 6, 4.0f, 0.0f }, { "voiceblevel", 1, 0, -20.0f, -6.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        KnobRig rig (c.id, c.compact, c.steps, c.away);
        auto& [p, knob, logged] = rig;
        auto& log = *logged;
        Mouse (*knob).doubleClick (discCentre (*knob));
        EXPECT_NEAR (plain (p, c.id), c.defaultPlain, 1e-2f);
        EXPECT_TRUE (log.paired());
        EXPECT_EQ (log.begins, 3) << "two presses and the reset, each on its own";
        expectOneStepBack (p, c.id, c.away);
    }

    LumeralProcessor p;
    setPlain (p, "decay", 8.0f);
    auto knob = knobOn (p, "decay", 0);
    knob->openEditor();
    ASSERT_NE (knob->valueEditor(), nullptr);
    knob->mouseDoubleClick (Mouse (*knob).event (discCentre (*knob), {}, 2));
    EXPECT_NEAR (plain (p, "decay"), 8.0f, 1e-3f);
}

// Types into the open text field as a person would (the selection is replaced) and presses a key.
void typeAndPress (Knob& knob, const juce::String& text, int keyCode)
{
    auto* editor = knob.valueEditor();
    ASSERT_NE (editor, nullptr);
    editor->insertTextAtCaret (text);
    editor->keyPressed (juce::KeyPress (keyCode));
    pump(); // the field reports its keys through posted messages
}

TEST (Knob, ATypedValueIsSetInOneGestureAndGarbageOrEscapeLeaveItAlone)
{
    struct TextCase
    {
        const char* id;
        const char* typed;
        int key;
        float expectedPlain;
        bool changes;
    };
    const TextCase cases[] = {
        { "amount", "75", juce::KeyPress::returnKey, 0.75f, true },
        { "decay", "2.5", juce::KeyPress::returnKey, 2.5f, true },
        { "decay", "500", juce::KeyPress::returnKey, 10.0f, true },
        { "output", "-3", juce::KeyPress::returnKey, -3.0f, true },
        { "lowcut", "1.5k", juce::KeyPress::returnKey, 1000.0f, true },
        { "decay", "abc", juce::KeyPress::returnKey, 4.0f, false },
        { "decay", "", juce::KeyPress::returnKey, 4.0f, false },
        { "amount", "75", juce::KeyPress::escapeKey, 0.6f, false },
    };
    LumeralProcessor probe; // for the parameters' defaults
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " \"" + c.typed + "\"");
        const auto& range = parameterOf (probe, c.id);
        KnobRig rig (c.id, juce::String (c.id) == "lowcut" ? 1 : 0, 0, range.convertFrom0to1 (range.getDefaultValue()));
        auto& [p, knob, logged] = rig;
        auto& log = *logged;
        Mouse mouse (*knob);

        mouse.press (valueStrip (*knob));
        mouse.release (valueStrip (*knob));
        auto* editor = knob->valueEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_FALSE (knob->isDragging());
        EXPECT_EQ (editor->getText(), parameterOf (p, c.id).getCurrentValueAsText());
        EXPECT_EQ (editor->getHighlightedRegion().getLength(), editor->getTotalNumChars()) << "all selected";
        EXPECT_TRUE (editor->isVisible());
        const auto strip = juce::Rectangle<int> (2, knob->getHeight() - (knob->isCompact() ? 19 : 22) + 1,
                                                 knob->getWidth() - 4, (knob->isCompact() ? 19 : 22) - 2);
        EXPECT_EQ (editor->getBounds(), strip);

        typeAndPress (*knob, c.typed, c.key);
        EXPECT_EQ (knob->valueEditor(), nullptr);
        EXPECT_NEAR (plain (p, c.id), c.expectedPlain, 1e-3f + std::abs (c.expectedPlain) * 1e-4f);
        EXPECT_EQ (log.begins, c.changes ? 1 : 0);
        EXPECT_TRUE (log.paired());
        EXPECT_EQ (p.getWorkspace().compareHistory().canUndo(), c.changes);
    }
}

TEST (Knob, EachPostedDeletionTakesOnlyTheFieldItClosedAndClosingTwiceIsHarmless)
{
    LumeralProcessor p;
    auto knob = knobOn (p, "amount", 0);
    GestureLog log (parameterOf (p, "amount"));

    // Open, close with a value, reopen, all before the message loop runs.
    knob->openEditor();
    juce::Component::SafePointer<juce::TextEditor> first (knob->valueEditor());
    first->setText ("80");
    knob->textEditorReturnKeyPressed (*first);
    knob->textEditorFocusLost (*first); // the closing field losing the focus afterwards
    knob->closeEditor();                // and a second close
    EXPECT_EQ (knob->valueEditor(), nullptr);
    EXPECT_NEAR (normalised (p, "amount"), 0.8f, 1e-6f);
    EXPECT_EQ (log.begins, 1);

    knob->openEditor();
    juce::Component::SafePointer<juce::TextEditor> second (knob->valueEditor());
    ASSERT_NE (second.getComponent(), nullptr);
    EXPECT_NE (second.getComponent(), first.getComponent());
    pump();
    EXPECT_EQ (first.getComponent(), nullptr) << "the closed field is gone";
    ASSERT_NE (second.getComponent(), nullptr) << "the newer field stays";
    EXPECT_EQ (knob->valueEditor(), second.getComponent());
    EXPECT_TRUE (second->isVisible());

    // The newer field still works, and a late message from the old one changes nothing.
    knob->textEditorReturnKeyPressed (*second); // closes the newer one, taking "80 %" back as it stands
    knob->openEditor();
    juce::Component::SafePointer<juce::TextEditor> third (knob->valueEditor());
    third->setText ("20");
    knob->textEditorFocusLost (*third);
    pump();
    EXPECT_EQ (second.getComponent(), nullptr);
    EXPECT_EQ (third.getComponent(), nullptr);
    EXPECT_NEAR (normalised (p, "amount"), 0.8f, 1e-6f) << "losing the focus is no Return";
    EXPECT_TRUE (log.paired());

    // A knob deleted while a deletion is posted: the message finds no knob and touches nothing.
    knob->openEditor();
    knob->closeEditor();
    knob->openEditor();
    knob.reset();
    pump();
    EXPECT_TRUE (log.paired());
}

TEST (Knob, AKnobDeletedMidDragEndsItsGestureWhileItIsStillWhole)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();
    // A caption of its own (no other string shares its text), so reading it after the knob's
    // members were destroyed would read freed memory, which the sanitizer reports.
    auto knob = std::make_unique<Knob> (w.handle ("amount"), 0, juce::String ("Amount") + " knob", 0);
    knob->setSize (kFirstRowW, kFirstRowH);
    GestureLog log (parameterOf (p, "amount"));

    // Whoever hears the host gesture end (here a listener that refreshes the knob, as a face
    // following its host would) must meet a knob that is still whole.
    struct RefreshOnGestureEnd : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override
        {
            if (! starting && knob != nullptr)
            {
                knob->refresh();
                seenLabel = knob->getLabel().toRawUTF8();
                ++refreshes;
            }
        }
        Knob* knob = nullptr;
        int refreshes = 0;
        std::string seenLabel;
    } listener;
    listener.knob = knob.get();
    parameterOf (p, "amount").addListener (&listener);

    Mouse mouse (*knob);
    mouse.press (discCentre (*knob));
    mouse.dragTo (discCentre (*knob).translated (0.0f, -22.0f));
    knob->openEditor(); // ignored: a drag and the text field never overlap
    EXPECT_EQ (knob->valueEditor(), nullptr);
    ASSERT_EQ (log.open, 1);

    knob.reset();
    listener.knob = nullptr;
    parameterOf (p, "amount").removeListener (&listener);
    EXPECT_TRUE (log.paired());
    EXPECT_EQ (log.begins, 1);
    EXPECT_EQ (listener.refreshes, 1);
    EXPECT_EQ (listener.seenLabel, "Amount knob");
    ASSERT_TRUE (w.compareHistory().canUndo());
    EXPECT_EQ (w.compareHistory().undoLabel(), "Amount");
    EXPECT_NEAR (normalised (p, "amount"), 0.7f, 1e-5f);
}

TEST (Knob, WithoutAParameterItDrawsNothingAndIgnoresEverything)
{
    Knob knob (lumeral::params::Handle(), 0, "", 0);
    knob.setSize (kFirstRowW, kFirstRowH);
    EXPECT_EQ (knob.getLabel(), "");
    Mouse mouse (knob);
    mouse.enter();
    mouse.press (discCentre (knob));
    mouse.dragTo (discCentre (knob).translated (0.0f, -50.0f));
    mouse.release (discCentre (knob));
    mouse.press (valueStrip (knob));
    mouse.doubleClick (discCentre (knob));
    mouse.wheel (discCentre (knob), 0.5f);
    knob.openEditor();
    knob.refresh();
    EXPECT_FALSE (knob.isHovered() || knob.isDragging());
    EXPECT_EQ (knob.valueEditor(), nullptr);

    juce::Image image (juce::Image::ARGB, kFirstRowW, kFirstRowH, true);
    juce::Graphics g (image);
    knob.paintEntireComponent (g, true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

TEST (Knob, RefreshFollowsChangesFromOutside)
{
    LumeralProcessor p;
    auto knob = knobOn (p, "decay", 0);
    const auto before = snapshot (*knob);
    setPlain (p, "decay", 9.0f); // the host moves it
    const auto stale = snapshot (*knob);
    knob->refresh();
    const auto fresh = snapshot (*knob);

    int staleDiffers = 0, freshDiffers = 0;
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
        {
            staleDiffers += before.getPixelAt (x, y) != stale.getPixelAt (x, y) ? 1 : 0;
            freshDiffers += before.getPixelAt (x, y) != fresh.getPixelAt (x, y) ? 1 : 0;
        }
    EXPECT_EQ (staleDiffers, 0) << "the knob draws what it holds";
    EXPECT_GT (freshDiffers, 100) << "and holds the new value after a refresh";
}


namespace theme = keldaworks::appkit::theme;

TEST (KnobPainting, TheIntervalKnobsStripNamesTheIntervalWhileItsDiscShowsTheParametersText)
{
    LumeralProcessor p;
    auto knob = knobOn (p, "interval", 0, 6);
    knob->colour = [] { return lumeral::ui::knobVoiceColour (12); };
    const auto named = snapshot (*knob);
    knob->valueText = [] { return lumeral::ui::intervalText (12); };
    const auto withName = snapshot (*knob);

    const auto face = lumeral::ui::KnobFace::of (knob->getLocalBounds().toFloat(), 0);
    int stripChanged = 0, elsewhereChanged = 0;
    for (int y = 0; y < named.getHeight(); ++y)
        for (int x = 0; x < named.getWidth(); ++x)
            if (named.getPixelAt (x, y) != withName.getPixelAt (x, y))
                ++(face.valueBox.contains ((float) x, (float) y) ? stripChanged : elsewhereChanged);
    EXPECT_GT (stripChanged, 30) << "\"octave up\" in place of \"+12\"";
    EXPECT_EQ (elsewhereChanged, 0) << "the disc keeps the parameter's own text";

    // The chosen dot (+12 is the first position) in the interval's colour.
    const auto dot = face.pointAt (lumeral::ui::stepAngle (0, 6), 0.92f);
    EXPECT_LE (channelDistance (pixelHolding (withName, dot), juce::Colour (0xffff8a3d)), 3);
    EXPECT_GT (channelDistance (pixelHolding (withName, face.pointAt (lumeral::ui::stepAngle (1, 6), 0.92f)), juce::Colour (0xffff8a3d)), 100);
}

TEST (KnobPainting, VoiceBOffHasAPlainDotAndOutlineAndAChoiceItsColour)
{
    LumeralProcessor p;
    auto knob = knobOn (p, "voiceb", 1, 6);
    auto* voiceB = knob->parameter();
    knob->colour = [voiceB] { return lumeral::ui::voiceBColour (voiceB); };
    const auto face = lumeral::ui::KnobFace::of (knob->getLocalBounds().toFloat(), 1);

    auto shot = snapshot (*knob);
    // Over the faint track it sits on.
    const auto plainDot = theme::bgEditor.overlaidWith (theme::text.withAlpha (0.08f)).overlaidWith (theme::text.withAlpha (0.6f));
    EXPECT_LE (channelDistance (pixelHolding (shot, face.pointAt (lumeral::ui::stepAngle (0, 6), 0.92f)), plainDot), 3);
    // The outline: the faint glow, no voice's colour.
    const auto rim = face.pointAt (-juce::MathConstants<float>::halfPi, 0.8f);
    const auto rimColour = pixelHolding (shot, rim);
    EXPECT_LE (std::abs (rimColour.getRed() - rimColour.getGreen()), 12) << rimColour.toString();

    setPlain (p, "voiceb", 3.0f); // +7
    knob->refresh();
    shot = snapshot (*knob);
    EXPECT_LE (channelDistance (pixelHolding (shot, face.pointAt (lumeral::ui::stepAngle (3, 6), 0.92f)), juce::Colour (0xffff2bd6)), 3);
    const auto tinted = pixelHolding (shot, rim);
    EXPECT_GT (tinted.getRed() - tinted.getGreen(), 40) << "the outline takes the voice colour: " << tinted.toString();
}

TEST (KnobPainting, TheValueArcRunsToTheValueAndBrightensWhileActive)
{
    LumeralProcessor p;
    setPlain (p, "mix", 50.0f);
    auto knob = knobOn (p, "mix", 0);
    const auto face = lumeral::ui::KnobFace::of (knob->getLocalBounds().toFloat(), 0);
    const auto onArc = face.pointAt (lumeral::ui::valueAngle (0.25f), 0.92f);
    const auto pastIt = face.pointAt (lumeral::ui::valueAngle (0.75f), 0.92f);

    auto shot = snapshot (*knob);
    EXPECT_LE (channelDistance (pixelHolding (shot, onArc), theme::accent), 3);
    EXPECT_GT (channelDistance (pixelHolding (shot, pastIt), theme::accent), 100) << "only the track beyond the value";
    Mouse (*knob).enter();
    shot = snapshot (*knob);
    EXPECT_LE (channelDistance (pixelHolding (shot, onArc), theme::accentSoft), 3);
}

} // namespace
