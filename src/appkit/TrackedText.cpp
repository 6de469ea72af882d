/*
 * Lays out one line of glyphs at the origin, spreads them by the tracking, then moves the whole
 * run into place and draws it.
 */
#include "appkit/TrackedText.h"

namespace keldaworks::appkit
{

juce::GlyphArrangement trackedGlyphs (const juce::Font& font, const juce::String& text, float tracking)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    const float step = font.getHeight() * juce::jmax (0.0f, tracking);
    // Glyph 0 stays put. At height 11 and tracking 0.1 the step is 1.1, so glyph 3 moves by 3.3.
    if (step > 0.0f)
        for (int i = 1; i < glyphs.getNumGlyphs(); ++i)
            glyphs.moveRangeOfGlyphs (i, 1, step * (float) i, 0.0f);
    return glyphs;
}

float trackedWidth (const juce::Font& font, const juce::String& text, float tracking)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    const int count = glyphs.getNumGlyphs();
    // With no glyphs, count - 1 would be -1 and subtract a gap.
    if (count == 0)
        return 0.0f;
    const float run = glyphs.getBoundingBox (0, -1, true).getWidth();
    return run + tracking * font.getHeight() * (float) (count - 1);
}

void drawTracked (juce::Graphics& g, const juce::Font& font, const juce::String& text,
                  juce::Rectangle<float> area, juce::Justification justification, float tracking)
{
    auto glyphs = trackedGlyphs (font, text, tracking);
    if (glyphs.getNumGlyphs() == 0)
        return;

    const auto run = glyphs.getBoundingBox (0, -1, true);
    // Subtracting the run's own left edge puts that edge exactly on the area's.
    float x = area.getX() - run.getX();
    if (justification.testFlags (juce::Justification::right))
        x = area.getRight() - run.getRight();
    else if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = area.getCentreX() - run.getCentreX();

    // y grows downwards: ascent 9 and descent 2 put the baseline 3.5 below the centre, so the text
    // reaches 5.5 either way.
    const float baseline = area.getCentreY() + (font.getAscent() - font.getDescent()) / 2.0f;
    glyphs.moveRangeOfGlyphs (0, -1, x, baseline);
    g.setFont (font);
    glyphs.draw (g);
}

} // namespace keldaworks::appkit
