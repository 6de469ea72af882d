/*
 * Places the items of a row in three passes: right items inwards from the right edge, left items
 * inwards from the left edge, then the centre group in what remains between them. The passes share
 * the two running edges, left and right, so the centre pass has to come last. Skipped items use up
 * neither width nor gap, but keep their empty entry so that indices match the input.
 */
#include "appkit/chrome/ChromeRowLayout.h"

namespace keldaworks::appkit::chrome
{

namespace
{
juce::Rectangle<int> placed (const ChromeRowItem& item, int x, juce::Rectangle<int> row)
{
    // The insets shrink the box here, while the callers have already added insetX to x.
    const int height = item.height > 0 ? item.height : row.getHeight();
    return { x, row.getY() + item.insetY, juce::jmax (0, item.width - 2 * item.insetX),
             juce::jmax (0, height - 2 * item.insetY) };
}
} // namespace

std::vector<std::optional<juce::Rectangle<int>>> layoutChromeRow (juce::Rectangle<int> row,
                                                                  const std::vector<ChromeRowItem>& items,
                                                                  const ChromeRowSettings& settings)
{
    using Kind = ChromeRowItem::Kind;
    std::vector<std::optional<juce::Rectangle<int>>> out (items.size());

    int right = row.getRight();
    bool anyRight = false;
    for (size_t i = items.size(); i-- > 0;)
    {
        const auto& item = items[i];
        if (item.skipped || item.kind != Kind::right)
            continue;
        // With right at 100, width 20, gap 6 and insetX 2 the box spans 82 to 98, and the next
        // item ends at 74.
        out[i] = placed (item, right - item.width + item.insetX, row);
        right -= item.width + item.gap;
        anyRight = true;
    }

    int left = row.getX();
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        if (item.skipped || item.kind != Kind::left)
            continue;
        out[i] = placed (item, left + item.gap + item.insetX, row);
        left += item.gap + item.width;
    }

    int count = 0, sum = 0;
    for (const auto& item : items)
        if (! item.skipped && item.kind == Kind::centre)
        {
            ++count;
            sum += item.width;
        }
    if (count == 0)
        return out;

    // At least one slot, so that a single item doesn't divide by zero.
    const int slots = juce::jmax (count - 1, 1);
    const int room = right - left - 2 * settings.margin;
    int spread = sum + slots * settings.minCentreGap;
    if (room >= spread)
        spread = juce::jmin (sum + slots * settings.maxCentreGap, room);

    // When room is short the gap may drop below minCentreGap, down to 0. With 320 px between the
    // edges, items summing to 300, gaps of 14 to 40, a right reserve of 8 and no margin, spread is
    // 320 and the gap 312 - 300 = 12.
    int gap = (juce::jmin (right - left - settings.rightReserve - settings.leftReserve, spread) - sum) / slots;
    if (count < 2 || gap <= 0)
        gap = 0;
    const int total = sum + slots * gap;
    const int centreOffset = (right - left - total) / 2;

    int start = settings.clearance < left + settings.leftReserve
                    ? left + juce::jmax (centreOffset, settings.leftReserve)
                    : juce::jmax (left + centreOffset, settings.clearance);
    // Comes after the clearance and the left reserve, so the right reserve wins where they
    // conflict.
    if (anyRight && right - settings.rightReserve - total < start)
        start = right - settings.rightReserve - total;

    int x = start;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        if (item.skipped || item.kind != Kind::centre)
            continue;
        out[i] = placed (item, x + item.insetX, row);
        x += item.width + gap;
    }
    return out;
}

} // namespace keldaworks::appkit::chrome
