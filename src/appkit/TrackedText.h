#pragma once

#include <juce_graphics/juce_graphics.h>

/** Text with extra letter spacing ("tracking"), as the header, the stamp and the panels draw it:
    glyph i of a line is moved right by i x the font height x the tracking. */
namespace keldaworks::appkit
{

/** One line of `text` in `font`, its baseline at y = 0 and its first glyph at x = 0, glyph i
    moved right by i x height x max (0, tracking). */
juce::GlyphArrangement trackedGlyphs (const juce::Font& font, const juce::String& text, float tracking);

/** The width of the text's glyph run plus tracking x height x (glyph count - 1): what a line of
    tracked text needs. */
float trackedWidth (const juce::Font& font, const juce::String& text, float tracking);

/** Draws the tracked line in the current colour: right-aligned against `area`'s right edge,
    left-aligned at its left edge or centred, as `justification` says horizontally; the baseline
    at the area's centre + (ascent - descent) / 2. */
void drawTracked (juce::Graphics& g, const juce::Font& font, const juce::String& text,
                  juce::Rectangle<float> area, juce::Justification justification, float tracking);

} // namespace keldaworks::appkit
