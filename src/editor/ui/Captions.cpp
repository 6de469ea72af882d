/*
 * Sets captions through the kit's tracked-text functions. Laying out, drawing and measuring look
 * the font up the same way, so they agree on widths for equal height and tracking.
 */
#include "editor/ui/Captions.h"

#include "appkit/ChromeFonts.h"
#include "appkit/TrackedText.h"

namespace lumeral::ui
{

juce::GlyphArrangement trackedCaption (const juce::String& text, float height, float tracking)
{
    return keldaworks::appkit::trackedGlyphs (keldaworks::appkit::chromeFontOrDefault (height), text, tracking);
}

void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float height,
                  float tracking, juce::Justification justification)
{
    // Captions are centred unless they are asked to sit left or right.
    const bool sideways = justification.testFlags (juce::Justification::left | juce::Justification::right);
    // A justification with neither side flag, such as a purely vertical one, is replaced by
    // horizontal centring.
    const auto placement = sideways ? justification : juce::Justification (juce::Justification::horizontallyCentred);
    keldaworks::appkit::drawTracked (g, keldaworks::appkit::chromeFontOrDefault (height), text, box, placement, tracking);
}

int proCaptionWidth()
{
    // The height and tracking must match what the strip draws with, or the reserved room is wrong.
    return (int) std::ceil (keldaworks::appkit::trackedWidth (keldaworks::appkit::chromeFontOrDefault (12.0f), "PRO MODE", 0.16f));
}

} // namespace lumeral::ui
