#pragma once

#include "appkit/InputPickerSeam.h"
#include "editor/FaceSize.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** What the editor's popup menus hold and what their items mean: each menu is built here from
    plain facts, so its items, texts, ticks and enabled states are checked without a window, and
    the editor only gathers the facts, shows the menu and acts on the result. */
namespace lumeral
{

/** Item ids of the setup menu. */
namespace setupItem
{
constexpr int showVoiceB = 11, showBloom = 12, showDuck = 13;
constexpr int skyLive = 14, skyPictures = 15, skyAuto = 16;
constexpr int tryLiveAgain = 17;
constexpr int firstSize = 40, lastSize = 44;
constexpr int fallbackLine = -2, footer = -1;
} // namespace setupItem

/** The first item id of the loop menu: loop file i is `firstLoopItem` + i. */
constexpr int firstLoopItem = 100;

/** The scales the setup menu offers, in the order of the ids 40 to 44. */
constexpr double windowScales[] { 0.75, 1.0, 1.25, 1.5, 2.0 };

/** What the setup menu shows. */
struct SetupFacts
{
    bool showVoiceB = false, showBloom = true, showDuck = true;
    bool skyForced = false;           // LUMERAL_SKY forces the picture sky
    int skyMode = 0;                  // the guard's mode: 0 auto, 1 live, 2 pictures
    juce::String fallbackReason;      // the editor's reason for the picture sky, empty when none
    SizePair screenSpace { 0, 0 };    // the space the editor may take, editor pixels
    int editorHeight = 0;
    juce::String footer;
};

juce::PopupMenu setupMenu (const SetupFacts& facts);

/** The footer line: the product and its version, then the DSP library's label and build stamp. */
juce::String setupFooter (const juce::String& dspLabel, const juce::String& dspStamp);

/** The window scale of a size item (ids 40 to 44), or none. */
std::optional<double> scaleOfSizeItem (int id);
/** The guard's sky mode a sky item sets (14 live, 15 pictures, 16 auto), or none. */
std::optional<int> skyModeOfItem (int id);

/** The factory preset menu: `presetCount` presets with the one at `presetIndex` ticked. */
juce::PopupMenu presetMenu (int presetIndex, int presetCount);

/** The menu of register `registerIndex` (0 is A): a copy to every other register, id = target + 1. */
juce::PopupMenu registerMenu (int registerIndex, int registerCount);

/** The loop menu: one item per loop file (its name without extension), the loaded one ticked. */
juce::PopupMenu loopMenu (const juce::Array<juce::File>& loops, const juce::String& loadedName);

/** The input menu: the picker's list under its header, or one disabled line when there is no
    picker or it sees no input. */
juce::PopupMenu inputMenu (keldaworks::appkit::InputPickerSeam* seam);

/** The input button's words for a pick: channels counted from 1. */
juce::String pickCaption (const keldaworks::appkit::InputPickerSeam::Pick& pick);

/** The input button's caption: the picker's pick while it sees an input, else "IN –". */
juce::String inputCaptionFor (const keldaworks::appkit::InputPickerSeam* seam);

} // namespace lumeral
