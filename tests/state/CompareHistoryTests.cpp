// The compare history on its own, over a one-number state: registers, undo and redo per
// register, pending edits, settle ticks, and the tree it saves and loads.
#include "processor/CompareHistory.h"

#include <gtest/gtest.h>

#include <vector>

using keldaworks::appkit::CompareHistory;
using Reason = CompareHistory::Reason;

namespace
{
// The one property of the test state. Trees made by NumberState::tree with the same number are
// equal in content, which the tests on storing equal trees depend on.
const juce::Identifier valueId ("v");

/** A live state holding one number, as the history's owner would keep it. */
struct NumberState
{
    // Sets up four registers, `depth` undo steps and four quiet ticks, then one callback that
    // captures the live state and one that applies a tree. The callbacks hold `this`, so a
    // NumberState must not be copied or moved.
    explicit NumberState (int depth = 64)
        : history ({ 4, depth, 4,
                     [this] { return live.createCopy(); },
                     [this] (const juce::ValueTree& t) {
                         ++applied;
                         // A ValueTree is a shared reference. Without the copy, a later set()
                         // would also change the tree the history handed over.
                         live = t.createCopy();
                         // Runs inside the history's own apply call, after `live` has changed,
                         // which is how a test calls back into the history halfway through an
                         // operation.
                         if (whileApplying)
                             whileApplying();
                     } })
    {
        history.onChange = [this] (Reason r) { reasons.push_back (r); };
        history.onStateChanged = [this] { ++stateChanges; };
    }

    int value() const { return live.getProperty (valueId, 0); }
    // Changes the live state without telling the history, as an outside change would. Use edit()
    // for a change that should become a step at once.
    void set (int v) { live.setProperty (valueId, v, nullptr); }

    /** A control's edit: one pending bracket around the change. */
    void edit (int v, const juce::String& label = "Edit")
    {
        // The change has to fall between the two calls. Made outside them, it would become a step
        // only after the quiet ticks.
        history.beginPending (label);
        set (v);
        history.endPending();
    }

    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            history.tick();
    }

    /** Undoes everything the active register holds; returns how many steps there were. */
    int undoAll()
    {
        // Uses up the steps it counts and moves the live value, so check everything else about the
        // state first.
        int steps = 0;
        while (history.undo())
            ++steps;
        return steps;
    }

    static juce::ValueTree tree (int v)
    {
        juce::ValueTree t ("S");
        t.setProperty (valueId, v, nullptr);
        return t;
    }

    juce::ValueTree live { tree (0) };
    int applied = 0;
    std::function<void()> whileApplying;
    std::vector<Reason> reasons;
    int stateChanges = 0;
    // Declared last, so `live` and the other members that its callbacks touch are built before it
    // and destroyed after it.
    CompareHistory history;
};

// What `a` holds depends on the kind: the new value for an edit, the register for a switch, the
// source for a copy, the expected value for expectLive. `b` is used only as a copy's target.
struct Op
{
    enum Kind { edit, switchTo, copy, undo, redo, expectLive } kind;
    int a = 0;
    int b = 0;
};

Op edit (int v) { return { Op::edit, v }; }
Op switchTo (int i) { return { Op::switchTo, i }; }
Op copy (int from, int to) { return { Op::copy, from, to }; }
Op undo() { return { Op::undo }; }
Op redo() { return { Op::redo }; }
Op expectLive (int v) { return { Op::expectLive, v }; }

// Both ends are included, so editsFrom (1, 65) gives 65 edits.
std::vector<Op> editsFrom (int first, int last)
{
    std::vector<Op> ops;
    for (int v = first; v <= last; ++v)
        ops.push_back (edit (v));
    return ops;
}

struct Scenario
{
    const char* name;
    std::vector<Op> ops;
    // The last four numbers are checked in this order, the undo count and the value after it
    // coming from one call to undoAll.
    int live;        // the live value at the end
    int active;      // the active register at the end
    int undoSteps;   // how many steps the active register can undo
    int afterUndoAll;// the live value once they are all undone
};
} // namespace

TEST (CompareHistory, Scenarios)
{
    // Registers are 0 to 3, and the live value starts at 0. With 65 edits and a depth of 64, the
    // step from 0 to 1 is dropped, so undoing all the rest ends at 1. In "copying B onto A", A
    // goes from 0 to 3, B starts as 3 and becomes 6, and the copy takes A from 3 to 6: two steps
    // in A, back to 0. In "copying onto an empty register", register 2 gets 3 without a step, so
    // it has nothing to undo and stays at 3.
    const Scenario scenarios[] = {
        { "one edit is one step", { edit (1) }, 1, 0, 1, 0 },
        { "65 steps keep the newest 64", editsFrom (1, 65), 65, 0, 64, 1 },
        { "an empty B starts as A; editing B and going back restores A",
          { edit (5), switchTo (1), expectLive (5), edit (9), switchTo (0) }, 5, 0, 1, 0 },
        { "B keeps its edit after the round trip", { edit (5), switchTo (1), edit (9), switchTo (0), switchTo (1) }, 9, 1, 1, 5 },
        { "undo in A undoes only A's edits",
          { edit (1), switchTo (1), edit (7), edit (8), switchTo (0), undo(), expectLive (0), undo(), expectLive (0), switchTo (1) },
          8, 1, 2, 1 },
        { "copying B onto A is one undo step of A",
          { edit (3), switchTo (1), edit (6), switchTo (0), copy (1, 0), expectLive (6) }, 6, 0, 2, 0 },
        { "copying the live A onto a filled B is one step of B",
          { switchTo (1), edit (4), switchTo (0), edit (2), copy (0, 1), switchTo (1) }, 2, 1, 2, 0 },
        { "copying an empty register does nothing", { edit (3), copy (2, 0), copy (3, 1), copy (2, 2) }, 3, 0, 1, 0 },
        { "copying onto an empty register fills it without a step",
          { edit (3), copy (0, 2), edit (4), switchTo (2) }, 3, 2, 0, 3 },
        { "redo brings back what undo took", { edit (1), edit (2), undo(), expectLive (1), redo() }, 2, 0, 2, 0 },
        { "a new change after an undo empties redo", { edit (1), edit (2), undo(), edit (5), redo() }, 5, 0, 2, 0 },
        { "a switch to the active register or outside the registers does nothing",
          { edit (1), switchTo (0), switchTo (4), switchTo (-1) }, 1, 0, 1, 0 },
    };

    for (const auto& s : scenarios)
    {
        SCOPED_TRACE (s.name);
        NumberState state;
        for (const auto& op : s.ops)
        {
            switch (op.kind)
            {
                case Op::edit: state.edit (op.a); break;
                case Op::switchTo: state.history.switchTo (op.a); break;
                case Op::copy: state.history.copy (op.a, op.b); break;
                case Op::undo: state.history.undo(); break;
                case Op::redo: state.history.redo(); break;
                // Checks a value in the middle of a scenario, where the final numbers could not
                // tell a wrong step from a right one.
                case Op::expectLive: EXPECT_EQ (state.value(), op.a); break;
            }
        }
        EXPECT_EQ (state.value(), s.live);
        EXPECT_EQ (state.history.activeRegister(), s.active);
        // Must come after the checks of the live value and the active register, because it undoes
        // the steps.
        EXPECT_EQ (state.undoAll(), s.undoSteps);
        EXPECT_EQ (state.value(), s.afterUndoAll);
    }
}

TEST (CompareHistory, EachOperationReportsItsReasonAndLabel)
{
    NumberState state;
    state.edit (1, "Decay");
    EXPECT_EQ (state.history.undoLabel(), "Decay");
    EXPECT_TRUE (state.reasons.empty()) << "a closed edit is a step, not a reasoned change";

    state.history.switchTo (1);
    state.edit (2);
    state.history.switchTo (0);
    // Puts an unlabelled step on top of "Decay" in register 0. The first undo takes that step
    // back, so redo then offers an empty label; the second undo takes back "Decay".
    state.history.copy (1, 0);
    EXPECT_EQ (state.history.undoLabel(), "") << "a copy is stored without a label";
    state.history.undo();
    EXPECT_EQ (state.history.redoLabel(), "");
    state.history.undo();
    EXPECT_EQ (state.history.redoLabel(), "Decay");
    state.history.redo();
    // Storing into the active register also changes the live state at once, which is why the value
    // below is 9.
    state.history.store (0, NumberState::tree (9), Reason::stored, "Preset Default");
    EXPECT_EQ (state.history.undoLabel(), "Preset Default");
    EXPECT_EQ (state.value(), 9);

    // Neither edit has an entry. The third entry is the copy, which reports `stored` just as a
    // direct store does.
    const std::vector<Reason> expected { Reason::switched, Reason::switched, Reason::stored, Reason::undone,
                                         Reason::undone, Reason::redone, Reason::stored };
    EXPECT_EQ (state.reasons, expected);
}

TEST (CompareHistory, StoringWhatIsAlreadyThereIsNoStep)
{
    NumberState state;
    // The live value is already 0, so this store changes nothing and makes no step, label or not.
    state.history.store (0, NumberState::tree (0), Reason::stored, "Preset Default");
    EXPECT_FALSE (state.history.canUndo());
    state.history.store (2, NumberState::tree (4), Reason::stored, {});
    state.history.store (2, NumberState::tree (4), Reason::stored, {});
    EXPECT_FALSE (state.history.hasUndo (2)) << "an equal tree is not stored again";
    state.history.store (2, NumberState::tree (5), Reason::stored, {});
    EXPECT_TRUE (state.history.hasUndo (2)) << "replacing a stored state is a step of that register";
    // Four stores, two reports: one for filling register 2 with 4 and one for replacing that with
    // 5. The two stores of an equal tree stay silent.
    EXPECT_EQ (state.reasons.size(), 2u);
}

TEST (CompareHistory, OutsideChangesSettleAfterFourQuietTicks)
{
    NumberState state;
    state.set (7); // as host automation would, with no edit open
    // Tick 1 notices the new value and ticks 2 to 5 are the four quiet ones, so the step appears
    // on the fifth tick and not on the fourth.
    state.ticks (4);
    EXPECT_FALSE (state.history.canUndo()) << "the first tick only sees the change";
    state.ticks (1);
    ASSERT_TRUE (state.history.canUndo());
    EXPECT_EQ (state.history.undoLabel(), "");
    EXPECT_EQ (state.stateChanges, 1);

    // A value still moving keeps restarting the count.
    state.set (8);
    // Tick 1 sees the 8, and two quiet ticks follow. The change to 9 throws that count away, so
    // five more ticks are needed, as for a fresh change.
    state.ticks (3);
    state.set (9);
    state.ticks (4);
    EXPECT_EQ (state.stateChanges, 1);
    state.ticks (1);
    EXPECT_EQ (state.stateChanges, 2);
    // The steps are 0 to 7 and 7 to 9. The 8 never settled, so undo does not stop there.
    EXPECT_EQ (state.undoAll(), 2);
    EXPECT_EQ (state.value(), 0);
}

TEST (CompareHistory, NothingIsCommittedWhileAnEditIsOpen)
{
    NumberState state;
    state.history.beginPending ("Mix");
    state.set (3);
    // Far more than the five ticks that would commit an outside change, so it is the open bracket
    // that holds the step back.
    state.ticks (20);
    state.history.beginPending ("Tone"); // overlapping: the first names the step
    state.set (4);
    // Closes one of the two brackets. The step is made only when the last one closes, so each
    // beginPending needs its own endPending.
    state.history.endPending();
    EXPECT_FALSE (state.history.canUndo());
    state.history.endPending();
    EXPECT_EQ (state.history.undoLabel(), "Mix");
    // The whole overlap is one step from 0 to 4; the 3 in between is not kept.
    EXPECT_EQ (state.undoAll(), 1);
    EXPECT_EQ (state.value(), 0);
}

TEST (CompareHistory, OperationsCommitAnOpenEditFirst)
{
    NumberState state;
    state.history.beginPending ("Amount");
    state.set (2);
    // There is no endPending here: the switch itself closes the bracket. Register 1 then starts as
    // a copy of the committed 2.
    state.history.switchTo (1);
    EXPECT_FALSE (state.history.hasOpenPending());
    EXPECT_TRUE (state.history.hasUndo (0)) << "the open edit became A's step before the switch";
    EXPECT_EQ (state.value(), 2);
}

TEST (CompareHistory, ReentryFromApplyingIsIgnored)
{
    NumberState state;
    state.edit (5);
    state.history.switchTo (1);
    state.edit (6);
    // Set only after the registers are filled, so it first fires in the switch below. Each call
    // inside would leave a trace if it took effect: the active register would be 3, a bracket
    // would be open, or the one step of register 0 would be gone.
    state.whileApplying = [&state] {
        state.history.switchTo (3);
        state.history.beginPending ("re-entered");
        state.history.tick();
        state.history.undo();
    };
    state.history.switchTo (0);
    EXPECT_EQ (state.history.activeRegister(), 0);
    EXPECT_EQ (state.value(), 5);
    EXPECT_FALSE (state.history.hasOpenPending());
    EXPECT_TRUE (state.history.canUndo());
}

TEST (CompareHistory, TreeHoldsEveryRegisterAndLoadsBack)
{
    // Leaves 1 in register 0, 3 in register 2 and 2 in register 1, which stays active. Register 3
    // is never visited and so stays empty.
    NumberState saved;
    saved.edit (1);
    saved.history.switchTo (2);
    saved.edit (3);
    saved.history.switchTo (1);
    saved.edit (2);
    const auto tree = saved.history.toTree();

    EXPECT_TRUE (tree.hasType ("Workspace"));
    EXPECT_EQ ((int) tree["schema"], 1);
    EXPECT_EQ ((int) tree["count"], 4);
    EXPECT_EQ ((int) tree["active"], 1);
    ASSERT_EQ (tree.getNumChildren(), 2);
    EXPECT_TRUE (tree.getChild (0).hasType ("Live"));
    // The active register's value is saved here, under "Live", and not in its snapshot.
    EXPECT_EQ ((int) tree.getChild (0).getChild (0)[valueId], 2);
    const auto snaps = tree.getChild (1);
    ASSERT_EQ (snaps.getNumChildren(), 4);
    const int childCounts[] = { 1, 0, 1, 0 }; // the active register and the empty one carry none
    for (int i = 0; i < 4; ++i)
    {
        // Each snapshot carries its index, including those without a state, so the children line
        // up with the registers.
        EXPECT_EQ ((int) snaps.getChild (i)["i"], i);
        EXPECT_EQ (snaps.getChild (i).getNumChildren(), childCounts[i]) << i;
    }

    NumberState loaded;
    // Gives the target a value and an undo step of its own, so that the checks below can show both
    // are replaced by the load.
    loaded.edit (8);
    ASSERT_TRUE (loaded.history.fromTree (tree));
    EXPECT_EQ (loaded.reasons.back(), Reason::loaded);
    EXPECT_EQ (loaded.history.activeRegister(), 1);
    EXPECT_EQ (loaded.value(), 2);
    EXPECT_FALSE (loaded.history.canUndo()) << "loading empties every history";
    loaded.history.switchTo (2);
    EXPECT_EQ (loaded.value(), 3);
    loaded.history.switchTo (0);
    EXPECT_EQ (loaded.value(), 1);
    // Has to follow the switch to register 0. An empty register takes on whatever is live at that
    // moment, here the 1 from register 0.
    loaded.history.switchTo (3);
    EXPECT_EQ (loaded.value(), 1) << "an empty register starts as a copy of what was live";
}

TEST (CompareHistory, FromTreeRefusesWhatIsNotAWorkspace)
{
    // Four ways to fail: a "Live" child with no state in it, no "Live" child, a tree complete but
    // for its type name, and an invalid tree.
    juce::ValueTree noLiveChild ("Workspace");
    noLiveChild.appendChild (juce::ValueTree ("Live"), nullptr);
    juce::ValueTree noLive ("Workspace");
    juce::ValueTree otherType ("Space");
    otherType.appendChild (juce::ValueTree ("Live"), nullptr);
    otherType.getChild (0).appendChild (NumberState::tree (3), nullptr);

    for (const auto& tree : { noLiveChild, noLive, otherType, juce::ValueTree() })
    {
        NumberState state;
        state.edit (4);
        // Register 1 starts as a copy of the 4. Being active, it differs from a new history's
        // register 0, so a refused load that reset the registers would be noticed.
        state.history.switchTo (1);
        EXPECT_FALSE (state.history.fromTree (tree));
        EXPECT_EQ (state.value(), 4);
        EXPECT_EQ (state.history.activeRegister(), 1);
        // The step from 0 to 4 belongs to register 0, and canUndo speaks only for the active
        // register, hence the switch back.
        state.history.switchTo (0);
        EXPECT_TRUE (state.history.canUndo()) << "the history was kept";
    }
}

TEST (CompareHistory, LaterSchemasAreAppliedButDoNotEndTheSearch)
{
    NumberState saved;
    saved.edit (6);
    auto tree = saved.history.toTree();
    // toTree writes schema 1, so only this number makes the tree look newer; the rest is a normal
    // save.
    tree.setProperty ("schema", 2, nullptr);

    NumberState loaded;
    // False does not always mean that nothing happened. For a tree that is no workspace the state
    // is left alone, but here the value 6 is applied although the result is false, so a caller
    // must not take false as a sign that the live state is unchanged.
    EXPECT_FALSE (loaded.history.fromTree (tree));
    EXPECT_EQ (loaded.value(), 6);
}
