#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace keldaworks::appkit::chrome
{

/** One thing placed along a chrome row: pinned to the left or the right edge, or part of the
    centred group between them. */
struct ChromeRowItem
{
    enum class Kind { left, right, centre };

    Kind kind = Kind::centre;
    int width = 0;
    int gap = 0;          // left items: before the item; right items: after it (towards the left)
    int height = 0;       // 0: the row's height
    int insetX = 0;       // taken off both sides of the item's width
    int insetY = 0;       // taken off its top and bottom
    bool skipped = false; // no component, or one that is hidden while it only counts when shown
};

/** How the centre group spreads and where it may start. */
struct ChromeRowSettings
{
    int minCentreGap = 14;
    int maxCentreGap = 40;
    int rightReserve = 8;  // kept free left of the right items
    int leftReserve = 0;   // kept free right of the left items
    int margin = 0;        // taken off both ends of the room the centre group may spread over
    int clearance = 0;     // x the centre group must not start left of
};

/** Lays the items out along `row`: right items from the last to the first against the right
    edge, left items first to last from the left edge, then the centre items as one group with
    an even gap between minCentreGap and maxCentreGap, centred between the two ends where it
    fits, never left of the clearance and, when there are right items, never into the right
    reserve. One entry per item, in the items' order; nothing for a skipped item. */
std::vector<std::optional<juce::Rectangle<int>>> layoutChromeRow (juce::Rectangle<int> row,
                                                                  const std::vector<ChromeRowItem>& items,
                                                                  const ChromeRowSettings& settings);

} // namespace keldaworks::appkit::chrome
