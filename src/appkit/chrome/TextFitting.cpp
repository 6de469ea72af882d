/*
 * Shortens a text to a pixel width by dropping characters from its end and measuring each
 * candidate with the caller's function.
 */
#include "appkit/chrome/TextFitting.h"

namespace keldaworks::appkit::chrome
{

juce::String fitWithEllipsis (const juce::String& text, float available,
                              const std::function<float (const juce::String&)>& widthOf)
{
    if (widthOf (text) <= available)
        return text;

    for (int keep = text.length() - 1; keep > 0; --keep)
    {
        const auto shortened = text.substring (0, keep).trimEnd();
        // Only blanks are left at this length, so shorter cuts would add nothing to the dots.
        if (shortened.isEmpty())
            break;
        if (widthOf (shortened + "...") <= available)
            return shortened + "...";
    }
    return "...";
}

} // namespace keldaworks::appkit::chrome
