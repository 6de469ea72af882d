#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace lumeral::standalone
{

/** "windowX" and "windowY" hold this when no position was stored. */
constexpr int kNoStoredPosition = -100;

/** Where the main window opens, given the displays, the stored position (if both values were
    stored) and the window's size.

    - No display: the origin.
    - A stored position: kept inside the user area of the display that best contains the window
      there (the largest overlap; with no overlap at all, the display nearest to it), so a
      position saved on a display that is gone still lands on a visible one.
    - Otherwise centred on the primary display's user area. */
juce::Point<int> placeWindow (const juce::Array<juce::Displays::Display>& displays,
                              std::optional<juce::Point<int>> stored, int width, int height);

/** The stored position in `settings`, when both keys hold a value other than kNoStoredPosition. */
std::optional<juce::Point<int>> storedWindowPosition (const juce::PropertySet* settings);

} // namespace lumeral::standalone
