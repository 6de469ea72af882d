// How the workspace turns control gestures, wheel steps and outside changes into undo steps,
// and when it refuses register operations. The 10 Hz tick is driven by hand.
#include "StateTestSupport.h"

#include <gtest/gtest.h>

using namespace statetest;

// The values run from 0.62 to 0.70, with one tick between steps. Each step starts the quiet count
// afresh, so the four ticks in between don't add up to a commit. One undo must then go back past
// all five to the default of 0.6.
TEST (WorkspaceEdits, FiveWheelStepsThenFiveQuietTicksAreOneStep)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();
    auto amount = w.handle ("amount");

    for (int step = 1; step <= 5; ++step)
    {
        if (step > 1)
            ticks (w, 1); // steps a tenth of a second apart keep the edit open
        wheelStep (amount, 0.6f + 0.02f * (float) step);
    }
    ticks (w, 4);
    EXPECT_FALSE (w.compareHistory().canUndo()) << "four quiet ticks are not yet enough";
    ticks (w, 1);
    ASSERT_TRUE (w.compareHistory().canUndo());
    EXPECT_EQ (w.compareHistory().undoLabel(), "Amount");

    EXPECT_TRUE (w.undo());
    EXPECT_NEAR (plain (p, "amount"), 0.6f, 1e-6f);
    EXPECT_FALSE (w.compareHistory().canUndo()) << "the five steps were one";
}

// A wheel step on another knob closes the edit that was open, without waiting for ticks. The first
// two amount steps merge, mix cuts in, and the last amount step starts a new edit, which only the
// five ticks close.
TEST (WorkspaceEdits, WheelingTwoKnobsInTurnIsOneStepPerChangeOfKnob)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();
    auto amount = w.handle ("amount");
    auto mix = w.handle ("mix");

    wheelStep (amount, 0.7f);
    wheelStep (amount, 0.75f);
    wheelStep (mix, 40.0f);
    wheelStep (amount, 0.8f);
    ticks (w, 5);

    // Newest first: the undos take amount from 0.8 to 0.75, mix from 40 to 35 and amount from 0.75
    // to 0.6.
    const char* labels[] = { "Amount", "Mix", "Amount" };
    for (const char* label : labels)
    {
        EXPECT_EQ (w.compareHistory().undoLabel(), label);
        EXPECT_TRUE (w.undo());
    }
    EXPECT_FALSE (w.compareHistory().canUndo());
    EXPECT_NEAR (plain (p, "amount"), 0.6f, 1e-6f);
    EXPECT_NEAR (plain (p, "mix"), 35.0f, 1e-4f);
}

TEST (WorkspaceEdits, ADragIsOneStepWhenTheMouseComesUp)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();
    auto amount = w.handle ("amount");

    amount.beginGesture();
    amount.setValue (0.7f);
    // Twelve ticks are more than twice what closes a wheel edit, so it is the open gesture that
    // holds the commit back.
    ticks (w, 12); // a slow drag: nothing is committed while it lasts
    amount.setValue (0.8f);
    EXPECT_FALSE (w.compareHistory().canUndo());
    amount.endGesture();

    ASSERT_TRUE (w.compareHistory().canUndo());
    EXPECT_EQ (w.compareHistory().undoLabel(), "Amount");
    EXPECT_TRUE (w.undo());
    EXPECT_NEAR (plain (p, "amount"), 0.6f, 1e-6f);
    EXPECT_FALSE (w.compareHistory().canUndo());
    EXPECT_TRUE (w.redo());
    EXPECT_NEAR (plain (p, "amount"), 0.8f, 1e-6f);

    // Leaves the 0.8 step waiting in redo, so that the mix drag has something to empty.
    w.undo();
    drag (w, "mix", 50.0f);
    EXPECT_FALSE (w.compareHistory().canRedo()) << "a new edit after an undo empties redo";
}

TEST (WorkspaceEdits, OutsideChangesAreCommittedAfterFourUnchangedTicks)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();

    setPlain (p, "decay", 7.0f); // host automation
    // The first tick notices the new value and the next four find it unchanged, so the commit
    // comes with the fifth.
    ticks (w, 4);
    EXPECT_FALSE (w.compareHistory().canUndo());
    ticks (w, 1);
    ASSERT_TRUE (w.compareHistory().canUndo());
    // The value came in past the handles, so there is no control to name the step after.
    EXPECT_EQ (w.compareHistory().undoLabel(), "");

    // While a knob is held, even outside changes wait for it.
    auto mix = w.handle ("mix");
    mix.beginGesture();
    setPlain (p, "decay", 8.0f);
    // Twice the ticks that would otherwise commit the change. An undo that got through would move
    // decay away from 8.0, so the value shows that it was refused.
    ticks (w, 10);
    w.undo(); // refused during the gesture
    EXPECT_NEAR (plain (p, "decay"), 8.0f, 1e-4f);
    mix.endGesture();
}

TEST (WorkspaceEdits, RegisterOperationsAreRefusedDuringAGesture)
{
    struct Case
    {
        const char* what;
        std::function<void (Workspace&)> operation;
    };
    const Case cases[] = {
        { "switch", [] (Workspace& w) { w.switchRegister (1); } },
        { "copy", [] (Workspace& w) { w.copyRegister (1, 0); } },
        { "undo", [] (Workspace& w) { w.undo(); } },
        { "redo", [] (Workspace& w) { w.redo(); } },
        { "preset", [] (Workspace& w) { w.loadFactoryPreset (2); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LumeralProcessor p;
        auto& w = p.getWorkspace();
        // Gives each operation something visible to do, as describe shows only the active
        // register. B differs from A in mix, so a switch to B or a copy of B into A shows. The two
        // amount drags and the undo leave A at 0.3, with 0.6 one undo away and 0.4 one redo away.
        w.switchRegister (1);
        drag (w, "mix", 60.0f);
        w.switchRegister (0);
        drag (w, "amount", 0.3f);
        drag (w, "amount", 0.4f);
        w.undo(); // something to undo and something to redo

        // Mouse-down on a knob, not yet moved: the gesture alone holds everything back.
        auto decay = w.handle ("decay");
        decay.beginGesture();
        const auto before = describe (p);
        c.operation (w);
        EXPECT_EQ (describe (p), before);
        decay.endGesture();

        // The same call on the same state now has to show an effect, which proves that the gesture
        // held it back and that it was not a call with nothing to do.
        c.operation (w);
        EXPECT_NE (describe (p), before) << "once the gesture is over the operation runs";
    }
}

TEST (WorkspaceEdits, ASwitchAskedForMidDragDoesNothing)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();
    auto decay = w.handle ("decay");
    decay.beginGesture();
    decay.setValue (5.0f);
    // Had this gone through, the rest of the drag would have landed in B and its step would be
    // split between two registers.
    w.switchRegister (1);
    EXPECT_EQ (w.compareHistory().activeRegister(), 0);
    decay.setValue (6.0f);
    decay.endGesture();
    EXPECT_NEAR (plain (p, "decay"), 6.0f, 1e-4f);
    EXPECT_EQ (w.compareHistory().undoLabel(), "Decay");
    w.switchRegister (1);
    EXPECT_EQ (w.compareHistory().activeRegister(), 1);
}

TEST (WorkspaceEdits, RegisterOperationsCloseAnOpenWheelEditFirst)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();
    auto tone = w.handle ("tone");
    wheelStep (tone, 9000.0f);

    w.switchRegister (1); // no quiet ticks in between
    EXPECT_EQ (w.compareHistory().activeRegister(), 1);
    // Asked of A by index while B is active: the wheel edit must have gone into the history of the
    // register it was made in, before the switch.
    EXPECT_TRUE (w.compareHistory().hasUndo (0));
    w.switchRegister (0);
    EXPECT_EQ (w.compareHistory().undoLabel(), "Tone");
}

TEST (WorkspaceEdits, ChangesAreCountedAndReasonedOnesAnnounced)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();
    int announced = 0;
    w.onChanged = [&announced] { ++announced; };

    const int start = w.changeCount.load();
    drag (w, "amount", 0.3f);
    EXPECT_GT (w.changeCount.load(), start) << "a new step is counted";
    EXPECT_EQ (announced, 0) << "but carries no reason";

    w.switchRegister (1);
    EXPECT_EQ (announced, 1);
    w.undo(); // B has nothing to undo: no change
    EXPECT_EQ (announced, 1);
    w.switchRegister (0);
    w.undo();
    // The two switches and this undo make three; the undo in B did nothing and was not announced.
    EXPECT_EQ (announced, 3);

    const int beforeFlag = w.changeCount.load();
    EXPECT_TRUE (w.setViewFlag (w.pro, true));
    EXPECT_FALSE (w.setViewFlag (w.pro, true));
    // Only the first call changed the flag, so the count goes up by one, not two.
    EXPECT_EQ (w.changeCount.load(), beforeFlag + 1);
}
