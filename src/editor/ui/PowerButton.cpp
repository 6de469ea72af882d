/*
 * Draws the power symbol in a colour chosen by lamp and hover, over a faint round glow while lit.
 * Both branches must leave the symbol's colour set, because the final stroke uses whatever colour
 * is current.
 */
#include "editor/ui/PowerButton.h"

#include "appkit/Theme.h"
#include "editor/ui/FaceShapes.h"

namespace lumeral::ui
{

namespace theme = keldaworks::appkit::theme;

void PowerButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const bool hover = isHovered();

    if (lit)
    {
        // This is a diameter: a symbol radius of 10 gives a glow 32 wide.
        const float glow = 3.2f * powerRadius (bounds);
        g.setColour (theme::warm.withAlpha (hover ? 0.22f : 0.16f));
        g.fillEllipse (juce::Rectangle<float> (glow, glow).withCentre (bounds.getCentre()));
        g.setColour (hover ? theme::warm.brighter (0.25f) : theme::warm);
    }
    else
    {
        g.setColour (hover ? theme::text : theme::textDim);
    }
    g.strokePath (powerSymbol (bounds), juce::PathStrokeType (1.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

} // namespace lumeral::ui
