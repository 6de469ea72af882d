/*
 * Builds the icons as vector paths in a 24 x 24 design box and fits them to the button. Each
 * helper puts its lines into a stroked path and its solid parts into a filled one, and iconShape
 * picks the helper by id. paintButton turns the lines into an outline and fills both paths through
 * one transform, so they stay aligned. Shapes are built anew on each paint and share no state.
 */
#include "appkit/IconButton.h"

namespace keldaworks::appkit
{

namespace
{
// The helpers' coordinates are written for this size; changing it alone would shift the fit and
// the mirroring but not the drawings.
constexpr float kBox = 24.0f;

// Each call starts a sub-path of its own, so one path can hold several unconnected lines.
void polyline (juce::Path& p, std::initializer_list<juce::Point<float>> points, bool closed = false)
{
    bool first = true;
    for (const auto& pt : points)
    {
        if (first)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
        first = false;
    }
    if (closed)
        p.closeSubPath();
}

// The arc sweeps 285 degrees clockwise and leaves a gap of 75 at the upper right, into which the
// arrow head points.
IconButton::Shape circularArrow()
{
    IconButton::Shape s;
    const float start = juce::degreesToRadians (60.0f), end = juce::degreesToRadians (345.0f);
    const float r = 6.6f;
    s.stroked.addCentredArc (12.0f, 12.0f, r, r, 0.0f, start, end, true);

    // Angles run clockwise from twelve o'clock, so a point is (sin, -cos) and the way on (cos, sin).
    const juce::Point<float> e (12.0f + r * std::sin (end), 12.0f - r * std::cos (end));
    const juce::Point<float> t (std::cos (end), std::sin (end));
    const juce::Point<float> n (-std::sin (end), std::cos (end));
    // The tip lies 3.3 units ahead of the arc's end along the tangent, the 7.2 wide base 2.7
    // behind it: the end at about (10.3, 5.6) puts the tip near (13.5, 4.8).
    s.filled.addTriangle (e + t * 3.3f, e - t * 2.7f + n * 3.6f, e - t * 2.7f - n * 3.6f);
    return s;
}

IconButton::Shape gear()
{
    IconButton::Shape s;
    // Sixteen corners 22.5 degrees apart alternate between two radii, which gives eight points.
    for (int i = 0; i < 16; ++i)
    {
        const float r = (i % 2 == 0) ? 10.5f : 8.0f;
        const float a = juce::degreesToRadians (22.5f * (float) i);
        const juce::Point<float> pt (12.0f + r * std::cos (a), 12.0f + r * std::sin (a));
        if (i == 0)
            s.filled.startNewSubPath (pt);
        else
            s.filled.lineTo (pt);
    }
    s.filled.closeSubPath();
    s.filled.addEllipse (8.3f, 8.3f, 7.4f, 7.4f);
    // Even-odd filling makes the inner circle a hole; with non-zero winding a circle wound like
    // the outline would be filled in.
    s.filled.setUsingNonZeroWinding (false);
    return s;
}

IconButton::Shape bin()
{
    IconButton::Shape s;
    auto& p = s.stroked;
    polyline (p, { { 4, 7 }, { 20, 7 } });
    polyline (p, { { 9.5f, 7 }, { 9.5f, 4.5f }, { 14.5f, 4.5f }, { 14.5f, 7 } });
    // The body is left open at y = 7, where the lid's line closes it.
    polyline (p, { { 6.5f, 7 }, { 7.6f, 21 }, { 16.4f, 21 }, { 17.5f, 7 } });
    for (float x : { 10.0f, 12.0f, 14.0f })
        polyline (p, { { x, 10 }, { x, 18 } });
    return s;
}

IconButton::Shape disk (bool withPlus)
{
    IconButton::Shape s;
    auto& p = s.stroked;
    polyline (p, { { 4, 4 }, { 15, 4 }, { 20, 9 }, { 20, 20 }, { 4, 20 } }, true);
    polyline (p, { { 8, 4 }, { 8, 8.5f }, { 14, 8.5f }, { 14, 4 } });
    if (withPlus)
    {
        polyline (p, { { 12, 12.5f }, { 12, 18.5f } });
        polyline (p, { { 9, 15.5f }, { 15, 15.5f } });
    }
    else
    {
        polyline (p, { { 7, 20 }, { 7, 13 }, { 17, 13 }, { 17, 20 } });
    }
    return s;
}

IconButton::Shape enterFullScreen()
{
    IconButton::Shape s;
    auto& p = s.stroked;
    polyline (p, { { 4, 8.5f }, { 4, 4 }, { 8.5f, 4 } });
    polyline (p, { { 4, 15.5f }, { 4, 20 }, { 8.5f, 20 } });
    polyline (p, { { 15.5f, 4 }, { 20, 4 }, { 20, 8.5f } });
    polyline (p, { { 20, 15.5f }, { 20, 20 }, { 15.5f, 20 } });
    return s;
}

// The corners of enterFullScreen folded inwards: the elbow at (4, 4) moves to (8.5, 8.5), while
// the line ends stay put.
IconButton::Shape leaveFullScreen()
{
    IconButton::Shape s;
    auto& p = s.stroked;
    polyline (p, { { 8.5f, 4 }, { 8.5f, 8.5f }, { 4, 8.5f } });
    polyline (p, { { 4, 15.5f }, { 8.5f, 15.5f }, { 8.5f, 20 } });
    polyline (p, { { 15.5f, 4 }, { 15.5f, 8.5f }, { 20, 8.5f } });
    polyline (p, { { 20, 15.5f }, { 15.5f, 15.5f }, { 15.5f, 20 } });
    return s;
}

IconButton::Shape tray (bool arrowUp)
{
    IconButton::Shape s;
    auto& p = s.stroked;
    polyline (p, { { 5, 14 }, { 5, 21 }, { 19, 21 }, { 19, 14 } });
    if (arrowUp)
    {
        polyline (p, { { 12, 16 }, { 12, 4 } });
        polyline (p, { { 8, 8 }, { 12, 4 }, { 16, 8 } });
    }
    else
    {
        polyline (p, { { 12, 4 }, { 12, 16 } });
        polyline (p, { { 8, 12 }, { 12, 16 }, { 16, 12 } });
    }
    return s;
}
} // namespace

IconButton::IconButton (int id)
    : juce::Button ("icon"), iconId (id)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

IconButton::Shape IconButton::iconShape (int id)
{
    switch (id)
    {
        case 2:
        {
            auto s = circularArrow();
            // Maps x to 24 - x, which keeps the icon inside its box; both paths need it, or the
            // head would leave its arc.
            const auto mirror = juce::AffineTransform::scale (-1.0f, 1.0f).translated (kBox, 0.0f);
            s.stroked.applyTransform (mirror);
            s.filled.applyTransform (mirror);
            return s;
        }
        case 3: return circularArrow();
        case 4: return gear();
        case 5: return bin();
        case 6: return disk (false);
        case 7: return disk (true);
        case 8: return enterFullScreen();
        case 9: return leaveFullScreen();
        default: return tray (id == 0);
    }
}

void IconButton::paintButton (juce::Graphics& g, bool highlighted, bool pressed)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto w = bounds.getWidth(), h = bounds.getHeight();
    const juce::Colour overlay (highlighted ? 0x1effffffu : 0x14ffffffu);

    if (framed)
    {
        // Inset by half a unit, so the 1 unit wide frame line stays inside the bounds.
        const auto plate = juce::Rectangle<float> (bounds.getX() + 0.5f, bounds.getY() + 0.5f, w - 1.0f, h - 1.0f);
        g.setColour (plateColour);
        g.fillRoundedRectangle (plate, 4.0f);
        if (highlighted || pressed)
        {
            g.setColour (overlay);
            g.fillRoundedRectangle (plate, 4.0f);
        }
        // withAlpha replaces the icon colour's own alpha here, while the icon below multiplies it.
        g.setColour (iconColour.withAlpha (isEnabled() ? 0.85f : 0.4f));
        g.drawRoundedRectangle (plate, 4.0f, 1.0f);
    }
    else if (highlighted || pressed)
    {
        g.setColour (overlay);
        g.fillRoundedRectangle (bounds.getX() + 1.0f, bounds.getY() + 1.0f, w - 2.0f, h - 2.0f, 4.0f);
    }

    // The margin follows the shorter side: an unframed 40 x 40 button loses 8 on each side, so the
    // icon is drawn at scale 1; a framed one loses 11.2 and draws at about 0.73. Only a button
    // without width or height ends up empty.
    const auto area = bounds.reduced (juce::jmin (w, h) * (framed ? 0.28f : 0.2f));
    if (area.isEmpty())
        return;
    const auto fit = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                         .getTransformToFit ({ 0.0f, 0.0f, kBox, kBox }, area);

    // Disabled wins over highlighted.
    const float alpha = ! isEnabled() ? 0.35f : (highlighted ? 1.0f : 0.82f);
    g.setColour (iconColour.withMultipliedAlpha (alpha));

    // Stroked in design units, then fitted, so the line width scales with the icon.
    const auto shape = iconShape (iconId);
    juce::Path outline;
    juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (outline, shape.stroked);
    g.fillPath (outline, fit);
    g.fillPath (shape.filled, fit);
}

} // namespace keldaworks::appkit
