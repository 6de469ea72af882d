/*
 * Draws a chevron button whose direction is fixed at construction; clicks go through the onClick
 * inherited from juce::Button.
 */
#include "appkit/chrome/StepArrow.h"

namespace keldaworks::appkit::chrome
{

StepArrow::StepArrow (bool next, const ChromeTheme& themeToUse)
    : juce::Button (next ? "Next preset" : "Previous preset"), isNext (next), theme (themeToUse)
{
    // Together these two leave the keyboard focus where it was when the arrow is clicked.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

juce::Path StepArrow::chevron (juce::Rectangle<float> bounds, bool next)
{
    const auto c = bounds.getCentre();
    // The sign mirrors the shape: around a centre x of 9, the next arrow's tip is at 11.6 and the
    // previous one's at 6.4.
    const float d = next ? 2.6f : -2.6f;
    juce::Path p;
    p.startNewSubPath (c.x - d, c.y - 4.5f);
    p.lineTo (c.x + d, c.y);
    p.lineTo (c.x - d, c.y + 4.5f);
    return p;
}

void StepArrow::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    g.setColour (down ? theme.accent : highlighted ? theme.text : theme.textDim);
    g.strokePath (chevron (getLocalBounds().toFloat(), isNext),
                  juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

} // namespace keldaworks::appkit::chrome
