/*
 * Paints the strip from one shared layout: two lines, the caption, the lamp and the fold arrow.
 * The lamp and the arrow follow two separate flags, set together by setLamps, while hover only
 * changes the colours of the lines and the arrow.
 */
#include "editor/ui/ProStrip.h"

#include "appkit/Theme.h"
#include "editor/ui/Captions.h"
#include "editor/ui/FaceShapes.h"

namespace lumeral::ui
{

namespace theme = keldaworks::appkit::theme;

namespace
{
const juce::Colour kLamp { 0xffff8a3d };
const juce::Colour kLampOff { 0xff4a4a56 };
const juce::Colour kLampOffRim { 0xff6c6c78 };
constexpr float kLampDiameter = 7.0f;
constexpr float kHaloDiameter = 22.4f;
} // namespace

bool ProStrip::setLamps (bool isProOn, bool isOpen)
{
    // Both flags are updated before the results are combined; calling changeFlag inside the ||
    // would skip the arrow whenever the lamp had changed.
    const bool lampChanged = changeFlag (proOn, isProOn);
    const bool arrowChanged = changeFlag (open, isOpen);
    return lampChanged || arrowChanged;
}

void ProStrip::paint (juce::Graphics& g)
{
    const auto layout = proStripLayout (getLocalBounds(), proCaptionWidth());
    const bool hover = isHovered();

    g.setColour (hover ? theme::accentGlowStrong : theme::accentGlow);
    g.fillRect (layout.leftLine);
    g.fillRect (layout.rightLine);

    g.setColour (theme::accent);
    drawCaption (g, "PRO MODE", layout.caption, 12.0f, 0.16f, juce::Justification::centredLeft);

    const auto lamp = layout.lamp;
    if (proOn)
    {
        // The gradient reaches zero alpha 11.2 pixels from the lamp's centre, which is the halo's
        // own radius, so no edge shows.
        g.setGradientFill (juce::ColourGradient (kLamp.withAlpha (0.7f), lamp, kLamp.withAlpha (0.0f),
                                                 lamp.translated (kHaloDiameter / 2.0f, 0.0f), true));
        g.fillEllipse (juce::Rectangle<float> (kHaloDiameter, kHaloDiameter).withCentre (lamp));
        // The bright point sits up and left of the centre, which makes the bulb look round and lit
        // from that side.
        g.setGradientFill (juce::ColourGradient (kLamp.brighter (0.9f), lamp.translated (-1.05f, -1.05f), kLamp,
                                                 lamp.translated (3.5f, 3.5f), true));
        g.fillEllipse (juce::Rectangle<float> (kLampDiameter, kLampDiameter).withCentre (lamp));
    }
    else
    {
        const auto bulb = juce::Rectangle<float> (kLampDiameter, kLampDiameter).withCentre (lamp);
        g.setColour (kLampOff);
        g.fillEllipse (bulb);
        g.setColour (kLampOffRim);
        g.drawEllipse (bulb, 0.8f);
    }

    g.setColour (hover ? theme::text : theme::textDim);
    g.fillPath (foldArrow (layout, open));
}

} // namespace lumeral::ui
