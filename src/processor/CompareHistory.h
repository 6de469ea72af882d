#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <deque>
#include <functional>
#include <vector>

namespace keldaworks::appkit
{

/** Compare registers with an undo history of their own each, over opaque value-tree states.

    The active register is the live state itself (read through `getLive`, set through
    `applyLive`); the other registers keep stored states or are empty. Undo and redo always work
    on the active register's own past. Message thread only; `busy` only guards against re-entry
    from the callbacks (applyLive may well cause ticks or edit callbacks of its own). */
class CompareHistory
{
public:
    enum class Reason
    {
        committed = 0, // a change seen without an open edit
        switched = 1,  // a register switch
        undone = 2,
        redone = 3,
        stored = 4,    // a state stored into a register: presets, copies
        loaded = 5,    // a saved state was loaded
        edited = 6     // a pending edit closed
    };

    struct Config
    {
        int registers = 4;
        int depth = 64;       // most steps kept in one undo list and in one redo list
        int settleTicks = 4;  // ticks a changed state must stand still before tick commits it
        /** Must return a tree the history may keep: a copy, never the live tree itself. */
        std::function<juce::ValueTree()> getLive;
        /** Makes a tree the live state; must not keep the tree it is given. */
        std::function<void (const juce::ValueTree&)> applyLive;
    };

    explicit CompareHistory (Config config);

    void store (int index, const juce::ValueTree& tree, Reason reason, const juce::String& label);
    void switchTo (int index);
    void copy (int from, int to);
    bool undo();
    bool redo();

    void beginPending (const juce::String& label);
    void endPending();
    void commitPending();
    /** Closes an open pending edit at once, as a switch or an undo does before it acts. */
    void commitOpenPending();

    bool commitIfChanged();
    void rebase();
    void tick();

    /** The "Workspace" tree of the saved state, and loading one (false when it is not one). */
    juce::ValueTree toTree() const;
    bool fromTree (const juce::ValueTree& tree);

    int registerCount() const noexcept { return registers; }
    int activeRegister() const noexcept { return active; }
    bool hasUndo (int index) const noexcept;
    bool canUndo() const noexcept { return ! entries[(size_t) active].undo.empty(); }
    bool canRedo() const noexcept { return ! entries[(size_t) active].redo.empty(); }
    juce::String undoLabel() const;
    juce::String redoLabel() const;
    bool isBusy() const noexcept { return busy; }
    bool hasOpenPending() const noexcept { return pendingDepth > 0; }

    std::function<void (Reason)> onChange;
    std::function<void()> onStateChanged;

private:
    struct Step
    {
        juce::ValueTree tree;
        juce::String label;
        Reason reason;
    };

    struct Entry
    {
        std::deque<Step> undo, redo;
        juce::ValueTree baseline, lastSeen;
        int unchangedTicks = 0;
    };

    /** Marks an operation as running and restores the previous mark afterwards, so an
        operation that runs another (copy runs store) keeps the guard up until it ends. */
    class BusyScope
    {
    public:
        explicit BusyScope (bool& flagToSet) : flag (flagToSet), previous (flagToSet) { flag = true; }
        ~BusyScope() { flag = previous; }
        BusyScope (const BusyScope&) = delete;
        BusyScope& operator= (const BusyScope&) = delete;

    private:
        bool& flag;
        bool previous;
    };

    enum class Direction { back, forward };

    bool travel (Direction direction);
    Entry& entry() noexcept { return entries[(size_t) active]; }
    bool isRegister (int index) const noexcept { return index >= 0 && index < registers; }
    void push (Entry& target, Step step);
    void keepWithinDepth (std::deque<Step>& steps);
    void closeOpenPending();
    void settleOn (Entry& target, const juce::ValueTree& live);
    void notify (Reason reason);
    void stateChanged();

    const int registers;
    const int depth;
    const int settleTicks;
    const std::function<juce::ValueTree()> getLive;
    const std::function<void (const juce::ValueTree&)> applyLive;

    std::vector<juce::ValueTree> slots; // the active register's slot is always empty
    int active = 0;
    std::vector<Entry> entries;
    int pendingDepth = 0;
    juce::String pendingLabel;
    bool busy = false;
};

} // namespace keldaworks::appkit
