// STAND-IN: see PerfBadge.h.
#include "appkit/PerfBadge.h"

#include <cmath>

namespace keldaworks::appkit
{

namespace
{
juce::Font badgeFont()
{
    return juce::Font (11.0f, juce::Font::bold);
}
} // namespace

PerfBadge::PerfBadge (Config config) : configuration (std::move (config))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setTooltip (configuration.tooltip);
}

void PerfBadge::paint (juce::Graphics& g)
{
    const auto text = juce::String (latencySamples) + " smp  " + juce::String (loadPercent, 1) + "%";
    const auto colour = loadPercent < 50.0f ? juce::Colour (0xff70707a)
                        : loadPercent < 80.0f ? juce::Colour (0xffe0b020)
                                              : juce::Colour (0xffe06060);
    g.setColour (colour);
    g.setFont (badgeFont());
    g.drawText (text, getLocalBounds(), juce::Justification::centredRight, false);
}

void PerfBadge::mouseUp (const juce::MouseEvent& e)
{
    if (onClick && getLocalBounds().contains (e.getPosition()))
        onClick();
}

int perfBadgeWidth()
{
    juce::GlyphArrangement line;
    line.addLineOfText (badgeFont(), "8888 smp  100.0%", 0.0f, 0.0f);
    return (int) std::ceil (line.getBoundingBox (0, -1, true).getWidth()) + 2;
}

} // namespace keldaworks::appkit
