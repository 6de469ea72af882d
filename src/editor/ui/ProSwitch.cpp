/*
 * Draws the pill from a layout that depends on the on flag, in one base colour per state. The
 * layers go from back to front: outer glow while on, body, rim, thumb and word.
 */
#include "editor/ui/ProSwitch.h"

#include "appkit/Theme.h"
#include "editor/ui/Captions.h"
#include "editor/ui/FaceShapes.h"

namespace lumeral::ui
{

namespace theme = keldaworks::appkit::theme;

void ProSwitch::paint (juce::Graphics& g)
{
    const auto layout = proSwitchLayout (getLocalBounds(), on);
    const bool hover = isHovered();
    const auto c = on ? theme::warm : theme::accent;

    if (on)
    {
        g.setColour (c.withAlpha (hover ? 0.22f : 0.14f));
        // The corner grows by the same 1.5 as the body, so the glow keeps an even width around the
        // bends.
        g.fillRoundedRectangle (layout.body.expanded (1.5f), layout.corner + 1.5f);
    }

    // While on, the overlay has zero alpha and changes nothing. While off, 0.16 under 0.35 gives
    // an opacity of about 0.45.
    g.setColour (c.withAlpha (on ? 0.3f : 0.16f).overlaidWith (theme::bgPanel.withAlpha (on ? 0.0f : 0.35f)));
    g.fillRoundedRectangle (layout.body, layout.corner);

    const auto bright = hover ? c.brighter (0.25f) : c;
    g.setColour (bright);
    g.drawRoundedRectangle (layout.body, layout.corner, 1.4f);

    g.fillEllipse (juce::Rectangle<float> (layout.thumbDiameter, layout.thumbDiameter).withCentre (layout.thumb));

    g.setColour (on ? theme::text : c.brighter (0.35f));
    drawCaption (g, on ? "ON" : "OFF", layout.word, 11.0f, 0.12f, juce::Justification::centred);
}

} // namespace lumeral::ui
