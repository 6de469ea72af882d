/*
 * Keeps several registers of state, each with its own undo and redo lists, around one live state
 * reached through getLive and applyLive. The active register's state exists only as the live
 * state; its slot stays empty until switchTo parks it there. Changes become steps either through
 * beginPending and endPending or through tick, once the live state has stopped moving. Operations
 * that replace the live state first commit outstanding changes, and the busy flag turns away most
 * calls that arrive while another is running.
 */
#include "processor/CompareHistory.h"

#include <algorithm>

namespace keldaworks::appkit
{

namespace
{
// These names are the saved format; with a changed name, states saved earlier would no longer be
// found by fromTree.
const juce::Identifier workspaceType ("Workspace");
const juce::Identifier liveType ("Live");
const juce::Identifier snapsType ("Snaps");
const juce::Identifier snapType ("Snap");
const juce::Identifier schemaId ("schema");
const juce::Identifier countId ("count");
const juce::Identifier activeId ("active");
const juce::Identifier indexId ("i");

// States written by a later kit that may hold more than this one understands.
constexpr int kFirstForeignSchema = 2;
} // namespace

CompareHistory::CompareHistory (Config config)
    : registers (std::max (1, config.registers)),
      depth (std::max (1, config.depth)),
      settleTicks (std::max (1, config.settleTicks)),
      getLive (std::move (config.getLive)),
      applyLive (std::move (config.applyLive)),
      slots ((size_t) registers),
      entries ((size_t) registers)
{
    // Calls getLive during construction, so the callback must already work by then.
    rebase();
}

// ---------------------------------------------------------------------------------------------

void CompareHistory::keepWithinDepth (std::deque<Step>& steps)
{
    // The oldest steps go first: with a depth of 3, a fourth step drops the one at the front.
    while ((int) steps.size() > depth)
        steps.pop_front();
}

void CompareHistory::push (Entry& target, Step step)
{
    target.undo.push_back (std::move (step));
    keepWithinDepth (target.undo);
    // A new step starts a new branch, so the steps undone before it can no longer be redone.
    target.redo.clear();
}

void CompareHistory::settleOn (Entry& target, const juce::ValueTree& live)
{
    // Copies of a ValueTree share one node, so the comparisons rely on getLive returning a tree
    // that is not modified afterwards.
    target.baseline = live;
    target.lastSeen = live;
    target.unchangedTicks = 0;
}

void CompareHistory::notify (Reason reason)
{
    if (onChange)
        onChange (reason);
    stateChanged();
}

void CompareHistory::stateChanged()
{
    if (onStateChanged)
        onStateChanged();
}

void CompareHistory::closeOpenPending()
{
    if (pendingDepth != 0)
    {
        // With the depth at zero, endPending calls still to come from the closed edits do nothing.
        pendingDepth = 0;
        commitPending();
    }
}

// ---------------------------------------------------------------------------------------------

void CompareHistory::rebase()
{
    settleOn (entry(), getLive());
}

bool CompareHistory::commitIfChanged()
{
    auto& e = entry();
    if (! e.baseline.isValid())
        return false;

    auto live = getLive();
    if (live.isEquivalentTo (e.baseline))
        return false;

    push (e, { e.baseline, {}, Reason::committed });
    settleOn (e, live);
    stateChanged();
    return true;
}

void CompareHistory::beginPending (const juce::String& label)
{
    if (busy)
        return;
    const BusyScope scope (busy);

    if (pendingDepth++ == 0)
    {
        // Earlier changes become a step of their own, so the edit's step goes back only to where
        // the edit began. The rebase also sets a baseline where none was valid.
        commitIfChanged();
        rebase();
        pendingLabel = label; // the first of overlapping edits names the step
    }
}

void CompareHistory::endPending()
{
    if (busy)
        return;
    const BusyScope scope (busy);

    // Of two overlapping edits, the first end lowers the depth to 1 and the second commits one
    // step for both.
    if (pendingDepth != 0 && --pendingDepth <= 0)
    {
        pendingDepth = 0;
        commitPending();
    }
}

void CompareHistory::commitPending()
{
    auto& e = entry();
    if (e.baseline.isValid())
    {
        auto live = getLive();
        if (! live.isEquivalentTo (e.baseline))
        {
            push (e, { e.baseline, pendingLabel, Reason::edited });
            settleOn (e, live);
            stateChanged();
        }
    }
    pendingLabel.clear();
}

void CompareHistory::commitOpenPending()
{
    // Code that already holds busy calls closeOpenPending directly, since this method would return
    // at once.
    if (busy)
        return;
    const BusyScope scope (busy);
    closeOpenPending();
}

void CompareHistory::tick()
{
    if (busy)
        return;
    const BusyScope scope (busy);

    auto& e = entry();
    auto live = getLive();

    if (! e.baseline.isValid())
    {
        settleOn (e, live);
    }
    else if (pendingDepth > 0)
    {
        e.lastSeen = live; // nothing is committed while an edit is open
    }
    else if (! live.isEquivalentTo (e.lastSeen))
    {
        e.lastSeen = live; // still changing
        e.unchangedTicks = 0;
    }
    else if (! live.isEquivalentTo (e.baseline) && ++e.unchangedTicks >= settleTicks)
    {
        push (e, { e.baseline, {}, Reason::committed });
        settleOn (e, live);
        stateChanged();
    }
}

// ---------------------------------------------------------------------------------------------

void CompareHistory::store (int index, const juce::ValueTree& tree, Reason reason, const juce::String& label)
{
    if (! isRegister (index) || ! tree.isValid())
        return;
    // Not refused when busy (copy stores from inside its own run), but guarded while it runs.
    const BusyScope scope (busy);

    commitIfChanged();

    if (index == active)
    {
        auto before = getLive();
        applyLive (tree);
        // The state is read back after applying, so a tree that changes nothing in practice adds
        // no step and sends no notification.
        auto after = getLive();
        if (! after.isEquivalentTo (before))
        {
            auto& e = entry();
            settleOn (e, after);
            push (e, { before, label, reason });
            notify (reason);
        }
        return;
    }

    auto& slot = slots[(size_t) index];
    if (slot.isValid() && slot.isEquivalentTo (tree))
        return;
    // Filling an empty register records no step, since there is no earlier state to return to.
    // Otherwise the step waits in that register's own list until it is active.
    if (slot.isValid())
        push (entries[(size_t) index], { slot, label, reason });
    slot = tree.createCopy();
    notify (reason);
}

void CompareHistory::switchTo (int index)
{
    if (busy || ! isRegister (index) || index == active)
        return;
    const BusyScope scope (busy);

    // The open edit and any loose changes must be committed before active changes, or they would
    // land in the other register's history.
    closeOpenPending();
    commitIfChanged();

    slots[(size_t) active] = getLive();
    active = index;
    auto& incoming = slots[(size_t) active];
    if (incoming.isValid())
        applyLive (incoming); // an empty register starts as a copy of what was live
    incoming = juce::ValueTree();

    // Without a new baseline, the difference from this register's old one would be recorded as a
    // change by the user.
    rebase();
    notify (Reason::switched);
}

void CompareHistory::copy (int from, int to)
{
    if (busy || ! isRegister (from) || from == to)
        return;
    const BusyScope scope (busy);

    closeOpenPending();
    // The active register's slot is empty, so its state has to come from the live one. The target
    // index is checked in store.
    const auto source = from == active ? getLive() : slots[(size_t) from];
    store (to, source, Reason::stored, {}); // an empty source register stores nothing
}

bool CompareHistory::undo()
{
    return travel (Direction::back);
}

bool CompareHistory::redo()
{
    return travel (Direction::forward);
}

bool CompareHistory::travel (Direction direction)
{
    if (busy)
        return false;
    const BusyScope scope (busy);

    closeOpenPending();
    // A loose change becomes the newest step, so undo takes back just that change. It also clears
    // the redo list, so a redo then finds nothing and returns false.
    commitIfChanged();

    auto& e = entry();
    auto& from = direction == Direction::back ? e.undo : e.redo;
    auto& to = direction == Direction::back ? e.redo : e.undo;
    if (from.empty())
        return false;

    // The step taken is kept on the other list with the state it replaces, under its own
    // label and reason; the rest of both lists stays.
    auto step = std::move (from.back());
    from.pop_back();
    // With undo steps A, B and live state C, undo makes B live, leaves A on the undo list and puts
    // C on the redo list. push is not used here because it would clear the redo list.
    to.push_back ({ getLive(), step.label, step.reason });
    keepWithinDepth (to);

    applyLive (step.tree);
    rebase();
    notify (direction == Direction::back ? Reason::undone : Reason::redone);
    return true;
}

// ---------------------------------------------------------------------------------------------

juce::ValueTree CompareHistory::toTree() const
{
    juce::ValueTree tree (workspaceType);
    tree.setProperty (schemaId, 1, nullptr);
    tree.setProperty (countId, registers, nullptr);
    tree.setProperty (activeId, juce::jlimit (0, registers - 1, active), nullptr);

    juce::ValueTree live (liveType);
    // A tree can have only one parent, so getLive must return one that belongs to none; the slots
    // below are copied for the same reason.
    live.appendChild (getLive(), nullptr);
    tree.appendChild (live, nullptr);

    juce::ValueTree snaps (snapsType);
    for (int i = 0; i < registers; ++i)
    {
        juce::ValueTree snap (snapType);
        snap.setProperty (indexId, i, nullptr);
        const auto& slot = slots[(size_t) i];
        // The active register gets an empty entry, as its state is already stored under Live. Undo
        // and redo lists are not saved.
        if (i != active && slot.isValid())
            snap.appendChild (slot.createCopy(), nullptr);
        snaps.appendChild (snap, nullptr);
    }
    tree.appendChild (snaps, nullptr);
    return tree;
}

// Returns false with nothing changed when busy or when the tree lacks the expected shape. A schema
// of 2 or more also returns false, but only after its content has been loaded; a missing schema
// counts as 0.
bool CompareHistory::fromTree (const juce::ValueTree& tree)
{
    if (busy)
        return false;

    const auto live = tree.getChildWithName (liveType);
    if (! tree.hasType (workspaceType) || live.getNumChildren() < 1)
        return false;

    const BusyScope scope (busy);

    pendingDepth = 0;
    pendingLabel.clear();

    const int wanted = tree.getProperty (activeId, 0);
    // A saved active index of 3 with only two registers falls back to 0. Register 0 then takes the
    // live state and its own saved entry is skipped below, so active must be settled before the
    // slots are read.
    active = isRegister (wanted) ? wanted : 0;

    for (auto& slot : slots)
        slot = juce::ValueTree();

    const auto snaps = tree.getChildWithName (snapsType);
    for (int c = 0; c < snaps.getNumChildren(); ++c)
    {
        const auto snap = snaps.getChild (c);
        const int i = snap.getProperty (indexId, -1);
        if (isRegister (i) && i != active && snap.getNumChildren() > 0)
            slots[(size_t) i] = snap.getChild (0).createCopy();
    }
    slots[(size_t) active] = juce::ValueTree();

    applyLive (live.getChild (0).createCopy());

    // The old steps belong to the replaced states. The inactive registers stay without a baseline
    // until switchTo rebases them.
    for (auto& e : entries)
    {
        e.undo.clear();
        e.redo.clear();
        e.baseline = juce::ValueTree();
        e.lastSeen = juce::ValueTree();
        e.unchangedTicks = 0;
    }
    rebase();
    notify (Reason::loaded);

    return static_cast<int> (tree.getProperty (schemaId, 0)) < kFirstForeignSchema;
}

// ---------------------------------------------------------------------------------------------

bool CompareHistory::hasUndo (int index) const noexcept
{
    // Counts recorded steps only; undo may still succeed when this is false, because it commits a
    // loose change first.
    return isRegister (index) && ! entries[(size_t) index].undo.empty();
}

juce::String CompareHistory::undoLabel() const
{
    const auto& steps = entries[(size_t) active].undo;
    // Steps committed by tick carry no label, so an empty text does not mean that there is nothing
    // to undo.
    return steps.empty() ? juce::String() : steps.back().label;
}

juce::String CompareHistory::redoLabel() const
{
    const auto& steps = entries[(size_t) active].redo;
    return steps.empty() ? juce::String() : steps.back().label;
}

} // namespace keldaworks::appkit
