/*
 * Draws the undo and redo arrows from one shape: shape builds the redo arrow and mirrors it for
 * undo. It is static and depends on nothing but its arguments, while paintButton adds the colours
 * for hover, press and disabled.
 */
#include "appkit/chrome/HistoryArrowButton.h"

namespace keldaworks::appkit::chrome::detail
{

HistoryArrowButton::HistoryArrowButton (bool redo, const ChromeTheme& themeToUse)
    : juce::Button (redo ? "Redo" : "Undo"), isRedo (redo), theme (themeToUse)
{
    // Clicking an arrow leaves the keyboard focus where it was.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

HistoryArrowButton::Shape HistoryArrowButton::shape (juce::Rectangle<float> bounds, bool isRedo)
{
    const auto c = bounds.getCentre();
    // The smaller side sets the radius, so a 22 by 20 button gets 5.2 and the arrow keeps its
    // proportions in any shape of button.
    const float r = 0.26f * juce::jmin (bounds.getWidth(), bounds.getHeight());
    const float end = 1.0f;

    Shape s;
    s.arc.addCentredArc (c.x, c.y, r, r, 0.0f, -2.4f, end, true);

    // Angles run clockwise from twelve o'clock: a point on the arc is (sin, -cos), the way on (cos, sin).
    const juce::Point<float> e (c.x + r * std::sin (end), c.y - r * std::cos (end));
    const juce::Point<float> along (std::cos (end), std::sin (end));
    const juce::Point<float> across (-std::sin (end), std::cos (end));
    // The tip lies 0.85 of the radius ahead of the arc's end, and the base is 1.1 radii wide,
    // centred on that end. A change to end moves and turns the head with it.
    s.head.addTriangle (e + along * (0.85f * r), e + across * (0.55f * r), e - across * (0.55f * r));

    if (! isRedo)
    {
        // Arc and head need the same mirror about the centre, or the head would come off the arc.
        const auto mirror = juce::AffineTransform::scale (-1.0f, 1.0f, c.x, c.y);
        s.arc.applyTransform (mirror);
        s.head.applyTransform (mirror);
    }
    return s;
}

void HistoryArrowButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto b = getLocalBounds().toFloat();
    const bool enabled = isEnabled();

    // A disabled arrow gets no hover or press fill.
    if ((highlighted || down) && enabled)
    {
        g.setColour (theme.text.withMultipliedAlpha (down ? 0.16f : 0.08f));
        g.fillRoundedRectangle (b.reduced (1.0f), 4.0f);
    }

    const auto s = shape (b, isRedo);
    g.setColour ((highlighted ? theme.text : theme.textDim).withMultipliedAlpha (enabled ? 1.0f : 0.35f));
    g.strokePath (s.arc, juce::PathStrokeType (1.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.fillPath (s.head);
}

} // namespace keldaworks::appkit::chrome::detail
