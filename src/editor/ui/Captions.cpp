#include "editor/ui/Captions.h"

#include "appkit/ChromeFonts.h"

namespace lumeral::ui
{

juce::GlyphArrangement trackedCaption (const juce::String& text, float height, float tracking)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (keldaworks::appkit::chromeFontOrDefault (height), text, 0.0f, 0.0f);
    for (int i = 1; i < glyphs.getNumGlyphs(); ++i)
        glyphs.moveRangeOfGlyphs (i, 1, (float) i * tracking * height, 0.0f);
    return glyphs;
}

void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float height,
                  float tracking, juce::Justification justification)
{
    if (text.isEmpty())
        return;

    auto glyphs = trackedCaption (text, height, tracking);
    const auto b = glyphs.getBoundingBox (0, -1, true);

    float x = box.getCentreX() - b.getWidth() / 2.0f;
    if (justification.testFlags (juce::Justification::right))
        x = box.getRight() - b.getWidth();
    else if (justification.testFlags (juce::Justification::left))
        x = box.getX();
    x -= b.getX();

    const auto font = keldaworks::appkit::chromeFontOrDefault (height);
    const float baseline = box.getCentreY() + (font.getAscent() - font.getDescent()) / 2.0f;
    glyphs.moveRangeOfGlyphs (0, -1, x, baseline);
    glyphs.draw (g);
}

int proCaptionWidth()
{
    return (int) std::ceil (trackedCaption ("PRO MODE", 12.0f, 0.16f).getBoundingBox (0, -1, true).getWidth());
}

} // namespace lumeral::ui
