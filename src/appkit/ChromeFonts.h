#pragma once

#include <juce_graphics/juce_graphics.h>

/** The kit's two embedded typefaces and the fonts built on them. Each typeface is decoded once,
    on first use, and kept until JUCE shuts down; without it every font falls back to JUCE's
    default font, so a broken or missing font file never stops the face from drawing. */
namespace keldaworks::appkit
{

/** A typeface from a TrueType file stored as base64 text cut into pieces (joined in order).
    Null when the text is not base64 or its bytes are no font that FreeType can open (JUCE itself
    would crash on them); a typeface without a name counts as missing too. */
juce::Typeface::Ptr typefaceFromPieces (const char* const* pieces, int count);

/** The header typeface (the header, its cells and the mark's text), or null. */
juce::Typeface::Ptr headerTypeface();

/** The chrome typeface (knobs, the DSP-load panel), or null. */
juce::Typeface::Ptr chromeTypeface();

/** `typeface` at `height`; without one, JUCE's default font at that height, bold if asked. */
juce::Font fontOrDefault (const juce::Typeface::Ptr& typeface, float height, bool boldWithoutTypeface);

/** The header typeface at `height`; without it the default font at that height in bold. */
juce::Font chromeFontOrDefault (float height);

/** The chrome typeface at `height`; without it the default font at that height. */
juce::Font chromeFont (float height);

} // namespace keldaworks::appkit
