// The compare cell without a window: its registers, what it shows for a state, the arrows'
// tooltips, and the rules of dragging one register onto another.

#include "appkit/chrome/CompareCell.h"
#include "appkit/chrome/RegisterRules.h"

#include <gtest/gtest.h>

namespace
{
using namespace keldaworks::appkit::chrome;

// Exercises the compare cell, a row of lettered registers beside undo and redo arrows, together
// with the free rules it relies on. State flows in through update(), which changes what the
// buttons show without calling back, and user actions flow out through optional callbacks. A drag
// carries a register's index as prefixed text, and dropSource turns that text back into an index
// or into nothing. The rules are checked first on plain values and then again through the cell's
// own buttons. Clicks are delivered by the message loop, so the test that triggers them has to run
// it.
TEST (CompareCell, RegisterCountIsClampedToOneToEight)
{
    struct Case
    {
        int requested, expected;
    };
    for (const auto c : { Case { -3, 1 }, Case { 0, 1 }, Case { 1, 1 }, Case { 4, 4 }, Case { 8, 8 }, Case { 9, 8 }, Case { 12, 8 } })
    {
        EXPECT_EQ (registers::clampedCount (c.requested), c.expected) << c.requested;

        CompareCell cell (c.requested, {});
        EXPECT_EQ (cell.registerCount(), c.expected) << c.requested;
        // Each register takes 26 and the arrows with their gap take 56, so four registers ask for
        // 160. A request of 12 must ask for the width of eight, 264, which shows that the clamped
        // count is used throughout.
        EXPECT_EQ (cell.preferredWidth(), c.expected * 26 + 56) << c.requested;
        EXPECT_EQ (cell.getNumChildComponents(), c.expected + 2) << "the marks and the two arrows";
        // Stops the test before a null button is dereferenced. The last valid index has a button,
        // while the one after it and -1 give null rather than a neighbour.
        ASSERT_NE (cell.registerButton (c.expected - 1), nullptr);
        EXPECT_EQ (cell.registerButton (c.expected - 1)->getButtonText(), registers::letter (c.expected - 1));
        EXPECT_EQ (cell.registerButton (c.expected), nullptr);
        EXPECT_EQ (cell.registerButton (-1), nullptr);
    }
    EXPECT_EQ (registers::letter (0), "A");
    EXPECT_EQ (registers::letter (3), "D");
    EXPECT_EQ (registers::letter (7), "H");
}

TEST (CompareCell, LaysOutTheArrowsThenOneMarkPerRegister)
{
    CompareCell cell (4, {});
    cell.setBounds (0, 0, cell.preferredWidth(), 30);
    // Buttons are 20 high and centred, so a height of 30 leaves 5 above. The arrows end at 44, and
    // a gap of 12 brings the first register to 56.
    EXPECT_EQ (cell.undoButton().getBounds(), juce::Rectangle<int> (0, 5, 22, 20));
    EXPECT_EQ (cell.redoButton().getBounds(), juce::Rectangle<int> (22, 5, 22, 20));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (cell.registerButton (i)->getBounds(), juce::Rectangle<int> (56 + 26 * i, 5, 26, 20)) << i;
    // The last register ends at 56 + 4 * 26 = 160, so the preferred width fits the content with
    // nothing left over.
    EXPECT_EQ (cell.registerButton (3)->getRight(), cell.getWidth());
}

TEST (CompareCell, UpdateShowsTheActiveRegisterTheMarksAndWhatCanBeUndone)
{
    CompareCell cell (4, {});
    // Before any update: nothing active, nothing to undo or redo.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE (cell.registerButton (i)->getToggleState()) << i;
    EXPECT_FALSE (cell.undoButton().isEnabled());
    EXPECT_FALSE (cell.redoButton().isEnabled());
    // -1 stands for no active register, which is why none of the buttons starts out toggled.
    EXPECT_EQ (cell.state().active, -1);

    int selected = 0;
    // Set before the update so that it would catch a toggle change reported as a click. Such an
    // echo would make every refresh select a register again.
    cell.callbacks.onSelect = [&] (int) { ++selected; };

    CompareCell::State s;
    s.active = 2;
    // The array has eight entries whatever the register count. This cell reads the first four, and
    // the set marks beyond them must do no harm.
    s.marked = { true, false, true, false, true, true, true, true };
    s.canUndo = true;
    cell.update (s);
    EXPECT_EQ (selected, 0) << "showing a state selects nothing";
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (cell.registerButton (i)->getToggleState(), i == 2) << i;
        EXPECT_EQ (cell.registerButton (i)->isMarked(), s.marked[(size_t) i]) << i;
    }
    EXPECT_TRUE (cell.undoButton().isEnabled());
    EXPECT_FALSE (cell.redoButton().isEnabled());

    s.active = 7;  // beyond the registers: none is shown active
    // Clears all eight marks. Registers 0 and 2 were marked a moment ago, so the next update has
    // to remove marks as well as add them.
    s.marked = {};
    cell.update (s);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FALSE (cell.registerButton (i)->getToggleState()) << i;
        EXPECT_FALSE (cell.registerButton (i)->isMarked()) << i;
    }

    // Eight registers: every one of the eight marks reaches its register.
    CompareCell eight (8, {});
    CompareCell::State all;
    all.marked.fill (true);
    eight.update (all);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE (eight.registerButton (i)->isMarked()) << i;
}

TEST (CompareCell, TheArrowsTooltipsCarryTheLabelOnlyWhenTheStepIsPossible)
{
    struct Case
    {
        bool canUndo, canRedo;
        const char* undoLabel;
        const char* redoLabel;
        const char* undoTip;
        const char* redoTip;
    };
    // The second and third rows supply a label for a step that is not possible, and the tooltip
    // has to drop it. With an empty label the tooltip must close up to "Undo (ctrl + Z)", without
    // a doubled space.
    const Case cases[] = {
        { true, true, "Decay", "Mix", "Undo Decay (ctrl + Z)", "Redo Mix (ctrl + shift + Z)" },
        { false, true, "Decay", "Mix", "Undo (ctrl + Z)", "Redo Mix (ctrl + shift + Z)" },
        { true, false, "Decay", "Mix", "Undo Decay (ctrl + Z)", "Redo (ctrl + shift + Z)" },
        { true, true, "", "", "Undo (ctrl + Z)", "Redo (ctrl + shift + Z)" },
        { false, false, "", "", "Undo (ctrl + Z)", "Redo (ctrl + shift + Z)" },
    };

    // One cell serves all rows, so a label left over from the row before would show up as a wrong
    // tooltip.
    CompareCell cell (4, {});
    for (const auto& c : cases)
    {
        CompareCell::State s;
        s.active = 0;
        s.canUndo = c.canUndo;
        s.canRedo = c.canRedo;
        s.labels = { c.undoLabel, c.redoLabel };
        cell.update (s);
        EXPECT_EQ (cell.undoButton().getTooltip(), c.undoTip);
        EXPECT_EQ (cell.redoButton().getTooltip(), c.redoTip);
        EXPECT_EQ (cell.undoButton().isEnabled(), c.canUndo);
        EXPECT_EQ (cell.redoButton().isEnabled(), c.canRedo);
    }
}

TEST (CompareCell, ADropIsAcceptedOnlyFromAnotherRegisterNamedStrictly)
{
    struct Case
    {
        // A var because that is what JUCE hands to a drop target. Any component may start a drag,
        // so it can hold foreign text, a number or nothing.
        juce::var description;
        int count, target;
        std::optional<int> source;
    };
    const juce::String p = "keldaworks.appkit.chrome/register:";
    // The index must consist of digits alone and lie within the count. Lenient number parsing
    // would read "1x" as 1 and an empty index as 0, and a copy would then overwrite a register
    // nobody chose. 4294967297 is 2^32 + 1, so it would become 1 if narrowed before the range
    // check. The prefix must match exactly too: "registers:" with an extra s is refused.
    const Case cases[] = {
        { p + "2", 4, 0, 2 },
        { p + "0", 4, 3, 0 },
        { p + "3", 4, 1, 3 },
        { p + "01", 4, 0, 1 },           // leading zero: still all digits
        { p + "1", 4, 1, {} },           // onto itself
        { p + "4", 4, 0, {} },           // beyond the registers
        { p + "7", 8, 0, 7 },
        { p + "8", 8, 0, {} },
        { p + "", 4, 1, {} },            // no index at all (would read as A)
        { p + "-1", 4, 0, {} },
        { p + "+1", 4, 0, {} },
        { p + " 1", 4, 0, {} },
        { p + "1 ", 4, 0, {} },
        { p + "1x", 4, 0, {} },
        { p + "x1", 4, 0, {} },
        { p + "1.0", 4, 0, {} },
        { p + "abc", 4, 1, {} },
        { p + "4294967297", 4, 0, {} },  // wraps to 1 as a 32-bit number
        { p + "99999999999", 4, 0, {} },
        { "keldaworks.appkit.chrome/registers:1", 4, 0, {} },
        { "other/register:1", 4, 0, {} },
        { "", 4, 0, {} },
        { juce::var (1), 4, 0, {} },
        { juce::var(), 4, 0, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (registers::dropSource (c.description, c.count, c.target), c.source)
            << c.description.toString() << " onto " << c.target;

    // What a drag carries is what a drop accepts.
    for (int from = 0; from < 8; ++from)
        for (int to = 0; to < 8; ++to)
            EXPECT_EQ (registers::dropSource (registers::dragDescription (from), 8, to),
                       from == to ? std::optional<int>() : std::optional<int> (from));
}

TEST (CompareCell, AMarkIsADropTargetOnlyForAnotherRegisterAndADropCopiesOntoIt)
{
    CompareCell cell (4, {});
    std::vector<std::pair<int, int>> copies;
    cell.callbacks.onCopy = [&] (int from, int to) { copies.emplace_back (from, to); };

    // Register 2 is the target throughout, so index 2 is the one it has to reject.
    auto& c = *cell.registerButton (2);
    const auto details = [&] (const juce::var& description) {
        // The source component is always register 0's button, even when the description names
        // another. The expected results follow the description, so the index has to be taken from
        // there.
        return juce::DragAndDropTarget::SourceDetails (description, cell.registerButton (0), { 5, 5 });
    };

    EXPECT_TRUE (c.isInterestedInDragSource (details (registers::dragDescription (0))));
    EXPECT_FALSE (c.isInterestedInDragSource (details (registers::dragDescription (2))));
    EXPECT_FALSE (c.isInterestedInDragSource (details ("keldaworks.appkit.chrome/register:")));

    c.itemDragEnter (details (registers::dragDescription (0)));
    EXPECT_TRUE (c.isDragOver());
    c.itemDragExit (details (registers::dragDescription (0)));
    EXPECT_FALSE (c.isDragOver());

    // No exit follows when a drag ends in a drop, so itemDropped has to clear the highlight
    // itself.
    c.itemDragEnter (details (registers::dragDescription (3)));
    c.itemDropped (details (registers::dragDescription (3)));
    EXPECT_FALSE (c.isDragOver());
    // The pair is source, then target: register 3 was dropped onto register 2. The earlier drag
    // that entered and left has copied nothing.
    EXPECT_EQ (copies, (std::vector<std::pair<int, int>> { { 3, 2 } }));

    // A garbage drop that slipped past the interest check still copies nothing.
    c.itemDropped (details ("keldaworks.appkit.chrome/register:zz"));
    c.itemDropped (details (registers::dragDescription (2)));
    // Still the one copy from before; itemDropped checks the description again and does not rely
    // on having been asked about interest.
    EXPECT_EQ (copies.size(), 1u);

    // Without a callback a drop is simply nothing.
    cell.callbacks.onCopy = nullptr;
    // Register 1 is a valid source here, so the unset callback is the one thing that keeps this
    // drop from copying.
    c.itemDropped (details (registers::dragDescription (1)));
}

TEST (CompareCell, APressBecomesADragBeyondSixPixelsAndNeverWithTheRightButton)
{
    struct Case
    {
        int distance;
        bool rightButton, drags;
    };
    // The limit is exclusive: 6 pixels is still a click and 7 is a drag. With the right button
    // even 40 pixels starts none, which leaves that button free for the menu.
    for (const auto c : { Case { 0, false, false }, Case { 5, false, false }, Case { 6, false, false },
                          Case { 7, false, true }, Case { 40, false, true },
                          Case { 7, true, false }, Case { 40, true, false } })
        EXPECT_EQ (registers::startsDrag (c.distance, c.rightButton), c.drags)
            << c.distance << (c.rightButton ? " right" : " left");
}

TEST (CompareCell, ArrowsAndMarksReportThroughTheCallbacksAndNothingWhileUnset)
{
    CompareCell cell (4, {});
    CompareCell::State s;
    // JUCE ignores a triggered click on a disabled button, so both arrows have to be enabled
    // before they can report anything.
    s.canUndo = s.canRedo = true;
    cell.update (s);

    // Unset callbacks: clicking does nothing (and does not crash).
    cell.undoButton().triggerClick();
    cell.registerButton (1)->triggerClick();
    cell.registerButton (1)->onMenu();
    // triggerClick only posts a message, so the loop has to run while the callbacks are still
    // unset. Otherwise these clicks would arrive after the callbacks below are in place, and
    // "undo" would be heard twice.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    std::vector<juce::String> heard;
    cell.callbacks.onSelect = [&] (int i) { heard.push_back ("select " + juce::String (i)); };
    cell.callbacks.onUndo = [&] { heard.push_back ("undo"); };
    cell.callbacks.onRedo = [&] { heard.push_back ("redo"); };
    cell.callbacks.onRegisterMenu = [&] (int i) { heard.push_back ("menu " + juce::String (i)); };

    cell.undoButton().triggerClick();
    cell.redoButton().triggerClick();
    cell.registerButton (3)->triggerClick();
    // Delivers the three clicks in the order they were posted. onMenu is called directly and takes
    // effect at once, so it comes after the loop to put "menu 1" last.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    cell.registerButton (1)->onMenu();
    EXPECT_EQ (heard, (std::vector<juce::String> { "undo", "redo", "select 3", "menu 1" }));
}

} // namespace
