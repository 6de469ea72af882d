/*
 * Translates the compare history and the current factory preset into the state records of the
 * header's compare and preset cells, built afresh on each call.
 */
#include "editor/HeaderFeed.h"

#include "processor/FactoryPresets.h"

namespace lumeral
{

keldaworks::appkit::chrome::CompareCell::State compareCellState (const keldaworks::appkit::CompareHistory& history)
{
    keldaworks::appkit::chrome::CompareCell::State s;
    s.active = history.activeRegister();
    // Stops at the shorter of the two, so registers beyond the cell's marks are skipped instead of
    // written past the array.
    for (int i = 0; i < history.registerCount() && i < (int) s.marked.size(); ++i)
        s.marked[(size_t) i] = history.hasUndo (i);
    s.canUndo = history.canUndo();
    s.canRedo = history.canRedo();
    s.labels.undoLabel = history.undoLabel();
    s.labels.redoLabel = history.redoLabel();
    return s;
}

keldaworks::appkit::presetmenu::State presetCellState (int presetIndex, const juce::String& name, bool edited)
{
    namespace pm = keldaworks::appkit::presetmenu;
    pm::State s;
    s.groups.add ("Lumeral");
    // Preset 0 is the default sound and stays out of the list, so preset 3 sits at list index 2.
    for (int i = 1; i < kFactoryPresetCount; ++i)
        s.presets.push_back ({ 0, factoryPresetName (i) });
    if (presetIndex == 0)
    {
        s.kind = pm::defaultSound;
        s.index = -1;
    }
    else if (presetIndex > 0)
    {
        s.kind = pm::listed;
        s.index = presetIndex - 1;
    }
    else
    {
        // A negative index means no factory preset, so nothing in the list is selected.
        s.kind = pm::none;
        s.index = -1;
    }
    s.name = name;
    s.edited = edited;
    s.defaultLabel = factoryPresetName (0);
    return s;
}

} // namespace lumeral
