/*
 * Paints the load figures as one right-aligned line and turns a click into either the owner's
 * callback or the panel. Text and colour come from the perf functions, so painting only picks the
 * font and the way of drawing.
 */
#include "appkit/PerfBadge.h"

#include "appkit/CallOut.h"
#include "appkit/PerfBadgePanel.h"
#include "appkit/PerfTexts.h"
#include "appkit/TrackedText.h"

#include <cmath>

namespace keldaworks::appkit
{

namespace
{
// Shared by painting and by the width below, so the reserved width matches the drawn text.
juce::Font defaultBadgeFont()
{
    return juce::Font (11.0f, juce::Font::bold);
}
} // namespace

PerfBadge::PerfBadge (Config config) : configuration (std::move (config))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setTooltip (configuration.tooltip);
}

PerfBadge::~PerfBadge() = default;

void PerfBadge::paint (juce::Graphics& g)
{
    const auto text = perf::badgeText (latencySamples, loadPercent);
    g.setColour (perf::loadColour (loadPercent));
    if (typeface == nullptr)
    {
        g.setFont (defaultBadgeFont());
        g.drawText (text, getLocalBounds(), juce::Justification::centredRight, false);
        return;
    }
    drawTracked (g, juce::Font (typeface).withHeight (11.0f), text, getLocalBounds().toFloat(),
                 juce::Justification::centredRight, tracking);
}

void PerfBadge::mouseUp (const juce::MouseEvent& e)
{
    // The release reaches the badge even after a drag off it; letting go outside cancels the
    // click.
    if (! getLocalBounds().contains (e.getPosition()))
        return;
    if (onClick)
    {
        onClick();
        return;
    }
    launchCallOut (std::make_unique<Panel> (*this), *this);
}

int perfBadgeWidth()
{
    // A measured 91.3 gives 92 + 2 = 94.
    return (int) std::ceil (defaultBadgeFont().getStringWidthFloat ("8888 smp  100.0%")) + 2;
}

} // namespace keldaworks::appkit
