/*
 * Works out the header's widths first and then lets layoutChromeRow turn them into rectangles. The
 * sums before that call must use the same gaps as the items handed to it: 6 per right slot, 2
 * before the left slot and 8 at the right end. Otherwise the name width and the shift would be
 * worked out for a different row from the one that is placed.
 */
#include "appkit/chrome/HeaderLayout.h"

#include <cmath>

namespace keldaworks::appkit::chrome
{

HeaderLayout HeaderLayout::compute (const Input& in)
{
    HeaderLayout out;
    const auto& geometry = in.geometry;

    // The blister holds the mark with room for its two shoulders.
    const double shoulders = geometry.leftShoulder ? 84.0 : 42.0;
    // A mark of 100 gives 152 without a left shoulder and 194 with one.
    out.blisterWidth = (int) std::ceil (in.markWidth >= 0 ? shoulders + 10.0 + in.markWidth : shoulders);

    int avail = in.width - 8;
    for (const auto& slot : in.right)
        if (slot.present)
            avail -= slot.width + 6;

    const int leftReserve = in.left.present ? 14 : 0;
    const int leftWidth = in.left.present ? in.left.width + 2 : 0;
    const int used = leftReserve + leftWidth + out.blisterWidth;

    avail -= registers::cellWidth (in.registerCount);
    // The 70 is presetChrome plus the 22 used for the shift, so the shift turns negative only when
    // the minimum name width takes over. With avail - used at 100 the cap is 30, the name gets 48,
    // the cell 96, and the shift is 100 - 96 - 22 = -18.
    out.nameWidth = juce::jmax (minNameWidth, juce::jmin (in.preferredNameWidth, avail - used - 70));
    const int presetWidth = out.nameWidth + presetChrome;

    // Too narrow: the row keeps its cells whole and starts left of the header instead.
    out.shift = juce::jmin (0, avail - presetWidth - used - 22);

    using Kind = ChromeRowItem::Kind;
    const int stripHeight = (int) geometry.stripHeight;
    std::vector<ChromeRowItem> items;
    // The order is fixed, as the results are read back by index: blister, left, compare cell,
    // preset cell, then the right slots from 4 on.
    items.push_back ({ Kind::left, out.blisterWidth, 0, (int) geometry.blisterHeight, 0, 0, false });
    items.push_back ({ Kind::left, in.left.width, 2, 0, 0, 0, ! in.left.present });
    items.push_back ({ Kind::centre, registers::cellWidth (in.registerCount), 0, 0, 0, 0, false });
    items.push_back ({ Kind::centre, presetWidth, 0, 0, 0, 0, false });
    for (const auto& slot : in.right)
        items.push_back ({ Kind::right, slot.width, 6, 0, 2, 4, ! slot.present });

    ChromeRowSettings settings;
    settings.minCentreGap = 14;
    settings.maxCentreGap = 40;
    settings.rightReserve = 8;
    settings.leftReserve = leftReserve;
    // The blister's right edge, moved along with the row.
    settings.clearance = out.blisterWidth + out.shift;

    // The width takes the shift back out, so the right end stays at the header's width less 8.
    const juce::Rectangle<int> row { out.shift, 0, in.width - out.shift - 8, stripHeight };
    const auto placed = layoutChromeRow (row, items, settings);

    out.blister = placed[0].value_or (juce::Rectangle<int>());
    out.left = placed[1];
    out.compareCell = placed[2].value_or (juce::Rectangle<int>());
    out.presetCell = placed[3].value_or (juce::Rectangle<int>());
    for (size_t i = 0; i < out.right.size(); ++i)
        out.right[i] = placed[4 + i];
    return out;
}

} // namespace keldaworks::appkit::chrome
