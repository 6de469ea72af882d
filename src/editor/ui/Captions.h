#pragma once

#include <juce_graphics/juce_graphics.h>

/** The face's letter-spaced captions (the knobs' labels, the latch's and the PRO controls' words):
    the kit's tracked text in its caption typeface. Laying a caption out and measuring it are one
    rule, so a layout that reserves room for a caption and the widget that draws it agree. */
namespace lumeral::ui
{

/** One line of `text` in the kit's caption typeface at `height`, its baseline at y = 0, each
    glyph after the first moved right by its index x `tracking` x `height`. */
juce::GlyphArrangement trackedCaption (const juce::String& text, float height, float tracking);

/** Draws `text` as a tracked caption in the current colour, placed in `box` by the horizontal
    part of `justification` (right, left, otherwise centred) and centred vertically on the font's
    ascent and descent. An empty text draws nothing. */
void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float height,
                  float tracking, juce::Justification justification);

/** The width, rounded up, of "PRO MODE" as the PRO strip draws it (height 12, tracking 0.16);
    the editor's layout keeps that much room for it. */
int proCaptionWidth();

} // namespace lumeral::ui
