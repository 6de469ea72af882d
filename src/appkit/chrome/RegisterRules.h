#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The compare cell's rules that need no window: how many registers it shows, what a register
    drag carries and which drops it accepts, when a press becomes a drag, and the history
    arrows' tooltips. */
namespace keldaworks::appkit::chrome::registers
{

constexpr int maxRegisters = 8;
/** A register's mark is this wide; the marks follow the undo and redo arrows' lead. */
constexpr int markWidth = 26;
constexpr int arrowsLead = 56;

/** The width of a cell of `count` registers. */
constexpr int cellWidth (int count) noexcept { return count * markWidth + arrowsLead; }
/** A press that moves further than this many pixels from where it went down starts a drag. */
constexpr int dragThreshold = 6;

/** The count of registers a cell shows for the count it was built with: 1 to 8. */
int clampedCount (int requested) noexcept;

/** The register's letter: "A" for 0, "B" for 1 and so on. */
juce::String letter (int index);

/** What a drag of register `index` carries: "keldaworks.appkit.chrome/register:" and the index
    in decimal. */
juce::var dragDescription (int index);

/** The register a drag comes from, when the drag is one of ours and may be dropped on register
    `target` of a cell of `count` registers: the text after the prefix must be all decimal digits
    (at least one) naming a register below `count` other than `target`. Anything else is no
    drop at all. */
std::optional<int> dropSource (const juce::var& description, int count, int target);

/** Whether a press that has moved `distanceFromDown` pixels starts a drag: beyond the threshold,
    and never with the right button. */
bool startsDrag (int distanceFromDown, bool rightButton) noexcept;

/** The undo or redo arrow's tooltip: "Undo" or "Redo", then the step's label when it can be
    undone or redone and has one, then the key in brackets. */
juce::String historyTooltip (bool isRedo, bool possible, const juce::String& label);

} // namespace keldaworks::appkit::chrome::registers
