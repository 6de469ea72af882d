/*
 * Formats numbers independently of the locale and pads text to a column width.
 */
#include "appkit/NumberText.h"

#include <charconv>
#include <cmath>

namespace keldaworks::appkit
{

juce::String fixedText (double value, int decimals)
{
    // std::to_chars never looks at a locale (printf and JUCE's stream-based conversion may).
    if (std::isnan (value))
        return "nan";
    // Handled by hand, like NaN, to fix the spelling instead of leaving it to to_chars.
    if (std::isinf (value))
        return value < 0 ? "-inf" : "inf";
    // Room for the longest case: 309 digits, a sign, the point and 9 decimals make 320.
    char buffer[400];
    const auto written = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed,
                                        juce::jlimit (0, 9, decimals));
    if (written.ec != std::errc())
        return "nan";
    // to_chars writes no terminating zero, so the length must be passed.
    return juce::String (buffer, (size_t) (written.ptr - buffer));
}

juce::String padLeft (const juce::String& text, int width)
{
    // Counts characters, not bytes; longer text is returned uncut.
    const int missing = width - text.length();
    return missing > 0 ? juce::String::repeatedString (" ", missing) + text : text;
}

juce::String padRight (const juce::String& text, int width)
{
    const int missing = width - text.length();
    return missing > 0 ? text + juce::String::repeatedString (" ", missing) : text;
}

} // namespace keldaworks::appkit
