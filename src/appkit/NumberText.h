#pragma once

#include <juce_core/juce_core.h>

/** Numbers as the kit's badges, panels and reports write them: always with a decimal point,
    whatever locale the process or the C library has been switched to, and rounded as printf
    rounds (to the nearest, ties to even on the exact binary value). */
namespace keldaworks::appkit
{

/** `value` with exactly `decimals` digits after the point (0 to 9; no point when 0): 12.34 with
    one decimal gives "12.3", 25.6 with none "26". Not-a-number gives "nan", infinities "inf" and
    "-inf". */
juce::String fixedText (double value, int decimals);

/** `text` padded with blanks on the left to at least `width` characters. */
juce::String padLeft (const juce::String& text, int width);

/** `text` padded with blanks on the right to at least `width` characters. */
juce::String padRight (const juce::String& text, int width);

} // namespace keldaworks::appkit
