/*
 * Paints a call-out box's background as a drop shadow, a nearly opaque panel fill and a thin
 * accent outline, in that order.
 */
#include "appkit/CallOutLook.h"

#include "appkit/Theme.h"

namespace keldaworks::appkit
{

void CallOutLook::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& outline,
                                            juce::Image& shadow)
{
    // The shadow is rendered into the caller's image while that is null; later paints reuse it.
    if (shadow.isNull())
    {
        shadow = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics sg (shadow);
        juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 10, { 0, 3 }).drawForPath (sg, outline);
    }
    // Drawing an image uses the opacity of the current colour, so an opaque one is set to show the
    // shadow at full strength.
    g.setColour (juce::Colours::black);
    g.drawImageAt (shadow, 0, 0);

    g.setColour (theme::bgPanel.withAlpha (0.97f));
    g.fillPath (outline);
    g.setColour (theme::accent.withAlpha (0.35f));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

} // namespace keldaworks::appkit
