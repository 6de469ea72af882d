/*
 * Holds the register cell's decisions as functions without state. dragDescription and dropSource
 * are two ends of one text format and must change together: what the first writes, the second has
 * to accept.
 */
#include "appkit/chrome/RegisterRules.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit::chrome::registers
{

namespace
{
const juce::String kDragPrefix { "keldaworks.appkit.chrome/register:" };
}

int clampedCount (int requested) noexcept
{
    return juce::jlimit (1, maxRegisters, requested);
}

juce::String letter (int index)
{
    // With at most 8 registers the letters run from A to H.
    return juce::String::charToString ((juce::juce_wchar) ('A' + index));
}

juce::var dragDescription (int index)
{
    return kDragPrefix + juce::String (index);
}

std::optional<int> dropSource (const juce::var& description, int count, int target)
{
    if (! description.isString())
        return std::nullopt;
    const auto text = description.toString();
    if (! text.startsWith (kDragPrefix))
        return std::nullopt;

    // Strictly digits: a sign, a space or trailing junk would otherwise read as some number
    // (and a text with no digits at all as register A); nine digits cannot overflow an int.
    const auto digits = text.substring (kDragPrefix.length());
    if (digits.isEmpty() || digits.length() > 9 || ! digits.containsOnly ("0123456789"))
        return std::nullopt;

    const int source = digits.getIntValue();
    // Digits alone cannot give a negative number, so only the upper bound is tested. With count 4
    // and target 1, "3" gives 3, while "4" and "1" give nothing.
    if (source >= count || source == target)
        return std::nullopt;
    return source;
}

bool startsDrag (int distanceFromDown, bool rightButton) noexcept
{
    return ! rightButton && distanceFromDown > dragThreshold;
}

juce::String historyTooltip (bool isRedo, bool possible, const juce::String& label)
{
    juce::String tip = isRedo ? "Redo" : "Undo";
    // A label is left out while the step is not possible, even if one was passed.
    if (possible && label.isNotEmpty())
        tip << " " << label;
    const auto mods = isRedo ? juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier
                             : juce::ModifierKeys::commandModifier;
    // commandModifier is Cmd on macOS and Ctrl elsewhere, so the key text follows the platform.
    tip << " (" << juce::KeyPress ('z', mods, 0).getTextDescription() << ")";
    return tip;
}

} // namespace keldaworks::appkit::chrome::registers
