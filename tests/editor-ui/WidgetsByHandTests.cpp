// The widgets on a desktop of their own, used as a person uses them: the pointer drags a real
// knob (Shift part-way, past the screen's edge), the wheel turns it, a value is typed into its
// strip, a knob goes away in the middle of a drag, and the face buttons take clicks. What the
// parameters hold afterwards is read back, and the screen is written as PNGs to look at.

#include "GuiTestHost.h"
#include "WidgetTestSupport.h"

#include "appkit/Theme.h"
#include "editor/ui/GearButton.h"
#include "editor/ui/Knob.h"
#include "editor/ui/LatchButton.h"
#include "editor/ui/ProSwitch.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumeral::testing;
using namespace uitest;
using lumeral::ui::Knob;
namespace theme = keldaworks::appkit::theme;

/** A strip of the face: the Amount knob low enough to be dragged well up, the compact Voice B
    knob, the FREEZE latch, the gear and the PRO switch, on the editor's background. */
struct Face : juce::Component
{
    explicit Face (LumeralProcessor& p)
        : amount (std::make_unique<Knob> (p.getWorkspace().handle ("amount"), 0, "Amount", 0)),
          voiceB (p.getWorkspace().handle ("voiceb"), 1, "Voice B", 6),
          latch (lumeral::params::Handle (p.parameterState().getParameter ("freeze")), "FREEZE")
    {
        for (juce::Component* c : { (juce::Component*) amount.get(), (juce::Component*) &voiceB, (juce::Component*) &latch,
                                    (juce::Component*) &gear, (juce::Component*) &proSwitch })
            addAndMakeVisible (c);
        amount->setBounds (kAmount);
        voiceB.setBounds (180, 300, 112, 82);
        latch.setBounds (300, 260, 120, 138);
        gear.setBounds (440, 270, 30, 30);
        proSwitch.setBounds (440, 330, 64, 26);
        proSwitch.onClick = [this] { proSwitch.setOn (! proSwitch.isOn()); };
        gear.onClick = [this] { ++gearClicks; };
        setSize (520, 420);
    }

    void paint (juce::Graphics& g) override { g.fillAll (theme::bgEditor); }

    inline static const juce::Rectangle<int> kAmount { 0, 260, 168, 138 };
    static juce::Point<int> amountCentre() { return kAmount.getCentre(); }
    static juce::Point<int> amountStrip() { return { kAmount.getCentreX(), kAmount.getBottom() - 8 }; }

    std::unique_ptr<Knob> amount;
    Knob voiceB;
    lumeral::ui::LatchButton latch;
    lumeral::ui::GearButton gear;
    lumeral::ui::ProSwitch proSwitch;
    int gearClicks = 0;
};

const juce::Rectangle<int> kFaceArea { 0, 0, 520, 420 };

/** The face shown in a window of its own, with a log of the Amount knob's host gestures. */
class WidgetsByHand : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (window.waitUntilShown()); }

    LumeralProcessor p;
    Face face { p };
    TestWindow window { face };
    GestureLog log { parameterOf (p, "amount") };
    const juce::Point<int> c = Face::amountCentre();
};

TEST_F (WidgetsByHand, ADragMovesTheRealParameterFineWithShiftAndOnPastTheScreensEdge)
{
    // Hovering lights the knob and changes nothing.
    ASSERT_TRUE (xdo::moveTo (c));
    ASSERT_TRUE (pumpUntil ([&] { return face.amount->isHovered(); }));
    ASSERT_TRUE (xdo::moveTo ({ 250, 100 }));
    ASSERT_TRUE (pumpUntil ([&] { return ! face.amount->isHovered(); }));
    EXPECT_EQ (log.begins + log.changes, 0);

    // 44 px up at full rate, 110 px with Shift (a tenth), 22 px without: 0.6 + 0.2 + 0.05 + 0.1.
    // Shift counts from the first movement that carries it, so a hand's pixel of movement after
    // each change of Shift is where the drag re-anchors.
    ASSERT_TRUE (xdo::moveTo (c));
    ASSERT_TRUE (xdo::press());
    ASSERT_TRUE (pumpUntil ([&] { return face.amount->isDragging(); }));
    ASSERT_TRUE (xdo::moveTo (c.translated (0, -44)));
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (normalised (p, "amount") - 0.8f) < 0.005f; })) << normalised (p, "amount");
    writePng (Screen().grab (kFaceArea), "WidgetsByHand.dragging");
    ASSERT_TRUE (xdo::holdKey ("shift"));
    ASSERT_TRUE (xdo::moveTo (c.translated (0, -45)));
    ASSERT_TRUE (pumpUntil ([&] { return face.amount->isFineMode(); }));
    ASSERT_TRUE (xdo::moveTo (c.translated (0, -155)));
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (normalised (p, "amount") - 0.85f) < 0.005f; })) << normalised (p, "amount");
    ASSERT_TRUE (xdo::releaseKey ("shift"));
    ASSERT_TRUE (xdo::moveTo (c.translated (0, -156)));
    ASSERT_TRUE (xdo::moveTo (c.translated (0, -178)));
    ASSERT_TRUE (xdo::release());
    ASSERT_TRUE (pumpUntil ([&] { return ! face.amount->isDragging(); }));
    EXPECT_NEAR (normalised (p, "amount"), 0.95f, 0.005f);
    EXPECT_EQ (log.begins, 1);
    EXPECT_TRUE (log.paired());
    ASSERT_TRUE (p.getWorkspace().compareHistory().canUndo());
    EXPECT_EQ (p.getWorkspace().compareHistory().undoLabel(), "Amount");

    // Down to the screen's bottom edge: the pointer is brought back to the knob and the drag
    // goes on from there, so moving 200 px up afterwards is still 560 px below the press.
    ASSERT_TRUE (xdo::moveTo (c));
    ASSERT_TRUE (xdo::press());
    ASSERT_TRUE (xdo::moveTo ({ c.x, 1079 }));
    ASSERT_TRUE (pumpUntil ([&] { return normalised (p, "amount") == 0.0f; }));
    Screen screen;
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (screen.pointer().y - c.y) < 4; }))
        << "the pointer went back to the knob: " << screen.pointer().toString();
    ASSERT_TRUE (xdo::moveTo (c.translated (0, -200)));
    pumpFor (0.1);
    EXPECT_EQ (normalised (p, "amount"), 0.0f) << "a bounded drag would be 200 px above the press here";
    ASSERT_TRUE (xdo::release());
    ASSERT_TRUE (pumpUntil ([&] { return ! face.amount->isDragging(); }));
    EXPECT_FALSE (juce::Desktop::getInstance().getMainMouseSource().isUnboundedMouseMovementEnabled());
    EXPECT_TRUE (log.paired());

    // Two wheel notches up over the Voice B knob: two positions; over Amount: 0.04.
    ASSERT_TRUE (xdo::wheel (face.voiceB.getBounds().getCentre(), 2));
    ASSERT_TRUE (pumpUntil ([&] { return plain (p, "voiceb") == 2.0f; })) << plain (p, "voiceb");
    ASSERT_TRUE (xdo::wheel (c, 2));
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (normalised (p, "amount") - 0.04f) < 1e-4f; })) << normalised (p, "amount");
    ASSERT_TRUE (xdo::moveTo (c));
    pumpFor (0.1);
    writePng (Screen().grab (kFaceArea), "WidgetsByHand.afterTheDrags");
}

TEST_F (WidgetsByHand, AValueTypedIntoTheStripIsSetAndGarbageOrEscapeLeaveIt)
{    auto& knob = *face.amount;

    struct Typing
    {
        const char* keys;
        const char* finish;
        float expected;
    };
    const Typing typings[] = { { "75", "Return", 0.75f }, { "abc", "Return", 0.75f }, { "20", "Escape", 0.75f }, { "1.5", "Return", 0.015f } };
    for (const auto& t : typings)
    {
        SCOPED_TRACE (juce::String (t.keys) + " " + t.finish);
        ASSERT_TRUE (xdo::click (Face::amountStrip()));
        ASSERT_TRUE (pumpUntil ([&] { return knob.valueEditor() != nullptr && knob.valueEditor()->hasKeyboardFocus (false); }));
        ASSERT_TRUE (xdo::type (t.keys));
        ASSERT_TRUE (pumpUntil ([&] { return knob.valueEditor() != nullptr && knob.valueEditor()->getText() == t.keys; }));
        if (juce::String (t.keys) == "75")
            writePng (Screen().grab (kFaceArea), "WidgetsByHand.typing");
        ASSERT_TRUE (xdo::key (t.finish));
        ASSERT_TRUE (pumpUntil ([&] { return knob.valueEditor() == nullptr; }));
        EXPECT_NEAR (normalised (p, "amount"), t.expected, 1e-5f);
    }
    // The strip shows the value again once the field has gone.
    pumpFor (0.1);
    const auto shot = Screen().grab (kFaceArea);
    EXPECT_GT (shareNear (shot, Face::kAmount.withTop (Face::kAmount.getBottom() - 22).reduced (10, 4), theme::textDim.overlaidWith (theme::bgEditor), 60), 0.02);
}

TEST_F (WidgetsByHand, AKnobDeletedMidDragEndsItsGestureAndTheRestOfTheDragGoesNowhere)
{
    ASSERT_TRUE (xdo::moveTo (c));
    ASSERT_TRUE (xdo::press());
    ASSERT_TRUE (xdo::moveTo (c.translated (0, -22)));
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (normalised (p, "amount") - 0.7f) < 0.005f; }));
    ASSERT_EQ (log.open, 1);

    face.amount.reset();
    EXPECT_TRUE (log.paired()) << "the host gesture ended with the knob";
    EXPECT_FALSE (juce::Desktop::getInstance().getMainMouseSource().isUnboundedMouseMovementEnabled())
        << "the pointer is free again";

    ASSERT_TRUE (xdo::moveTo (c.translated (0, -80)));
    ASSERT_TRUE (xdo::release());
    pumpFor (0.1);
    EXPECT_NEAR (normalised (p, "amount"), 0.7f, 0.005f);
    EXPECT_EQ (log.begins, 1);
    EXPECT_TRUE (log.paired());
    ASSERT_TRUE (p.getWorkspace().compareHistory().canUndo());
    EXPECT_EQ (p.getWorkspace().compareHistory().undoLabel(), "Amount");

    // The face still works.
    ASSERT_TRUE (xdo::click (face.latch.getBounds().getCentre()));
    EXPECT_TRUE (pumpUntil ([&] { return plain (p, "freeze") == 1.0f; }));
}

TEST_F (WidgetsByHand, TheLatchTheGearAndTheSwitchTakeClicksAndShowTheirStates)
{    Screen screen;
    GestureLog freezeLog (parameterOf (p, "freeze"));

    const auto latchCentre = face.latch.getBounds().getCentre().translated (0, 11);
    const auto discProbe = latchCentre.translated (0, 30); // in the disc, clear of the star
    ASSERT_TRUE (xdo::click (latchCentre));
    ASSERT_TRUE (pumpUntil ([&] { return face.latch.isLatched(); }));
    EXPECT_EQ (plain (p, "freeze"), 1.0f);
    EXPECT_EQ (freezeLog.begins, 1);
    EXPECT_TRUE (pumpUntil ([&] { return pixelNear (screen.grab (kFaceArea), discProbe, theme::accentSoft, 6); }))
        << pixelNear (screen.grab (kFaceArea), discProbe, theme::accentSoft, 6).message();
    writePng (screen.grab (kFaceArea), "WidgetsByHand.latched");

    ASSERT_TRUE (xdo::click (latchCentre));
    ASSERT_TRUE (pumpUntil ([&] { return ! face.latch.isLatched(); }));
    EXPECT_EQ (plain (p, "freeze"), 0.0f);
    EXPECT_TRUE (freezeLog.paired());

    // A press on the gear dragged off it and released is no click; a click is one.
    const auto gearCentre = face.gear.getBounds().getCentre();
    ASSERT_TRUE (xdo::drag (gearCentre, gearCentre.translated (0, 60), 3));
    pumpFor (0.05);
    EXPECT_EQ (face.gearClicks, 0);
    ASSERT_TRUE (xdo::click (gearCentre));
    ASSERT_TRUE (pumpUntil ([&] { return face.gearClicks == 1; }));

    // The switch flips, and its thumb goes to the right in the warm colour.
    const auto switchBounds = face.proSwitch.getBounds();
    ASSERT_TRUE (xdo::click (switchBounds.getCentre()));
    ASSERT_TRUE (pumpUntil ([&] { return face.proSwitch.isOn(); }));
    const juce::Point<int> thumbOn (switchBounds.getRight() - 13, switchBounds.getCentreY());
    EXPECT_TRUE (pumpUntil ([&] { return colourDistance (screen.pixelAt (thumbOn), theme::warm) < 60; }))
        << screen.pixelAt (thumbOn).toString();
    writePng (screen.grab (kFaceArea), "WidgetsByHand.switchOn");
}

} // namespace
