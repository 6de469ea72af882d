#pragma once

#include "appkit/chrome/CompareCell.h"
#include "appkit/chrome/PresetMenu.h"
#include "processor/CompareHistory.h"

/** What the editor tells the header's cells: the compare registers as the history stands, and
    the preset the sound comes from. */
namespace lumeral
{

/** The compare cell's state: the active register, a mark on each register with an undo step,
    and the active register's undo and redo with their labels. */
keldaworks::appkit::chrome::CompareCell::State compareCellState (const keldaworks::appkit::CompareHistory& history);

/** The preset cell's state for the factory preset at `presetIndex` (0 the default sound, above
    0 a listed preset, below 0 a sound that is no preset), its name and whether it was edited. */
keldaworks::appkit::presetmenu::State presetCellState (int presetIndex, const juce::String& name, bool edited);

} // namespace lumeral
