/*
 * Fills a tab shape behind one child component that it shows but does not own. The child always
 * gets the full bounds, and the outline is computed afresh from the current size at each paint.
 */
#include "appkit/chrome/BrandBlister.h"

#include "appkit/chrome/BlisterOutline.h"

namespace keldaworks::appkit::chrome
{

BrandBlister::BrandBlister (const HeaderGeometry& geometryToUse, const ChromeTheme& themeToUse, juce::Component& contentToHold)
    : geometry (geometryToUse), theme (themeToUse), held (&contentToHold)
{
    addAndMakeVisible (contentToHold);
}

void BrandBlister::resized()
{
    if (auto* content = held.getComponent())
        content->setBounds (getLocalBounds());
}

juce::Path BrandBlister::outline() const
{
    const float w = (float) getWidth();
    juce::Path p;
    // Gives `addBlisterOutline` the current point it needs; starting at x 0 also keeps a
    // shoulderless left side vertical.
    p.startNewSubPath (0.0f, geometry.stripHeight);
    addBlisterOutline (p, 0.0f, w, geometry.stripHeight, (float) getHeight() - 1.0f, geometry.leftShoulder);
    p.lineTo (w, 0.0f);
    p.lineTo (0.0f, 0.0f);
    p.closeSubPath();
    return p;
}

void BrandBlister::paint (juce::Graphics& g)
{
    g.setColour (theme.background);
    g.fillPath (outline());
}

} // namespace keldaworks::appkit::chrome
