/*
 * Draws a line along the bottom of the strip and around a blister component that it watches as a
 * listener. Nothing is cached: a move or resize of the blister just asks for a repaint, and paint
 * builds the path anew from the current bounds. The watched pointer is the shared state, and null
 * means there is nothing to draw or to unregister from.
 */
#include "appkit/chrome/ChromeUnderline.h"

#include "appkit/chrome/BlisterOutline.h"

namespace keldaworks::appkit::chrome
{

ChromeUnderline::ChromeUnderline (const HeaderGeometry& geometryToUse, const ChromeTheme& themeToUse, juce::Component& blister)
    : geometry (geometryToUse), theme (themeToUse), watched (&blister)
{
    setInterceptsMouseClicks (false, false);
    blister.addComponentListener (this);
}

ChromeUnderline::~ChromeUnderline()
{
    if (watched != nullptr)
        watched->removeComponentListener (this);
}

void ChromeUnderline::componentMovedOrResized (juce::Component&, bool, bool)
{
    repaint();
}

void ChromeUnderline::componentBeingDeleted (juce::Component& component)
{
    if (&component == watched)
    {
        // Cleared while the blister is being destroyed, so that neither line() nor the destructor
        // reaches for it afterwards.
        watched = nullptr;
        repaint();
    }
}

juce::Path ChromeUnderline::line() const
{
    juce::Path p;
    if (watched == nullptr)
        return p;

    const auto* parent = watched->getParentComponent();
    // The blister's bounds are in its parent's coordinates and are converted to this component's
    // own.
    const auto b = (parent != nullptr ? getLocalArea (parent, watched->getBounds()) : watched->getBounds()).toFloat();
    const float top = geometry.stripHeight;
    // The last pixel row inside the blister: a bottom edge of 50 gives 49, which paint strokes at
    // 49.5.
    const float bottom = b.getBottom() - 1.0f;

    if (geometry.leftShoulder || b.getX() > 0.0f)
    {
        p.startNewSubPath (juce::jmin (b.getX(), 0.0f), top);
        if (b.getX() > 0.0f)
            p.lineTo (b.getX(), top);
    }
    else
    {
        // A blister at the left edge without a shoulder has no strip line before it, so the path
        // begins at its bottom left.
        p.startNewSubPath (b.getX(), bottom);
    }
    addBlisterOutline (p, b.getX(), b.getWidth(), top, bottom, geometry.leftShoulder);
    p.lineTo ((float) getWidth(), top);
    return p;
}

void ChromeUnderline::paint (juce::Graphics& g)
{
    const auto p = line();
    if (p.isEmpty())
        return;
    // The line's rows are pixel rows (the one under the strip, the blister's last): stroked
    // through their middles, so it stays one crisp pixel instead of two half-bright ones.
    g.setColour (theme.line);
    g.strokePath (p, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 0.5f));
}

} // namespace keldaworks::appkit::chrome
