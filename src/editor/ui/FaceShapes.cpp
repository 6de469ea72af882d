/*
 * Computes the positions and paths of the face's small drawings from their arguments alone,
 * holding no state. Sizes come from fractions of the shorter side or from fixed pixel offsets,
 * with clamps at zero for controls too small to hold them. The fold arrow takes its place from the
 * strip's layout, so that layout has to be made first.
 */
#include "editor/ui/FaceShapes.h"

namespace lumeral::ui
{

namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;

// Angles run clockwise from straight up.
juce::Point<float> around (juce::Point<float> centre, float angle, float radius)
{
    return { centre.x + std::sin (angle) * radius, centre.y - std::cos (angle) * radius };
}

float smallerSide (juce::Rectangle<float> bounds)
{
    return juce::jmin (bounds.getWidth(), bounds.getHeight());
}
} // namespace

juce::Path gearShape (juce::Rectangle<float> bounds)
{
    const auto c = bounds.getCentre();
    const float outer = smallerSide (bounds) * 0.34f, inner = 0.72f * outer;

    juce::Path gear;
    for (int i = 0; i < 16; ++i)
    {
        // Sixteen steps of 22.5 degrees alternate between the outer and inner radius. Each adds a
        // straight edge at its own radius, and the line to the next step's first point runs
        // radially, forming a tooth's flank.
        const float a = (float) i * 2.0f * kPi / 16.0f;
        const float m = (i % 2 == 0) ? outer : inner;
        const auto first = around (c, a, m), second = around (c, a + kPi / 8.0f, m);
        if (i == 0)
            gear.startNewSubPath (first);
        else
            gear.lineTo (first);
        gear.lineTo (second);
    }
    gear.closeSubPath();

    const float hole = 0.32f * outer;
    gear.addEllipse (c.x - hole, c.y - hole, 2.0f * hole, 2.0f * hole);
    // Even-odd filling leaves the ellipse open whichever way its outline runs.
    gear.setUsingNonZeroWinding (false);
    return gear;
}

float powerRadius (juce::Rectangle<float> bounds)
{
    return smallerSide (bounds) * 0.3f;
}

juce::Path powerSymbol (juce::Rectangle<float> bounds)
{
    const auto c = bounds.getCentre();
    const float r = powerRadius (bounds);
    juce::Path symbol;
    // Angles start at the top, so the ring leaves a gap of 1.4 radians there. The bar starts above
    // the ring at 1.15 r and stops 0.15 r short of the centre.
    symbol.addCentredArc (c.x, c.y, r, r, 0.0f, 0.7f, 2.0f * kPi - 0.7f, true);
    symbol.startNewSubPath (c.x, c.y - 1.15f * r);
    symbol.lineTo (c.x, c.y - 0.15f * r);
    return symbol;
}

LatchLayout latchLayout (juce::Rectangle<int> bounds)
{
    const float x = (float) bounds.getX(), y = (float) bounds.getY();
    const float w = (float) bounds.getWidth(), h = (float) bounds.getHeight();
    const float room = juce::jmax (0.0f, w - 4.0f);
    // Takes the smaller of the width less 4 and the height less 26. Bounds of 60 by 90 give min
    // (64, 56) = 56, with the button's left at 2 and its top at 22.
    const float s = juce::jmax (0.0f, juce::jmin (juce::jmax (0.0f, h - 4.0f) - 22.0f, room));
    const float r = s / 2.0f;
    const float left = x + 2.0f + room / 2.0f - r, top = y + 22.0f;

    LatchLayout layout;
    layout.caption = { x, y, w, juce::jmin (h, 20.0f) };
    layout.button = { left, top, s, s };
    layout.centre = { left + r, top + r };
    layout.size = s;
    return layout;
}

ProStripLayout proStripLayout (juce::Rectangle<int> bounds, int captionWidth)
{
    const int x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    // The 33 makes room for the lamp and arrow. In a strip 400 wide at x = 0, a caption of 67
    // makes a group of 100 starting at 150, with the lamp at 228 and the arrow at 245.5.
    const int groupWidth = captionWidth + 33;
    const int x0 = w / 2 - groupWidth / 2 + x;
    const int y0 = h / 2 + y - h / 2;
    const float mid = (float) h / 2.0f;

    ProStripLayout layout;
    layout.mid = mid;
    layout.caption = { (float) x0, (float) y0, (float) juce::jmax (0, captionWidth), (float) h };
    layout.leftLine = { 0.0f, mid - 0.5f, juce::jmax (0.0f, (float) (x0 - 14)), 1.0f };
    const float rightStart = (float) (x0 + groupWidth + 14);
    layout.rightLine = { rightStart, mid - 0.5f, juce::jmax (0.0f, (float) (x + w) - rightStart), 1.0f };
    layout.lamp = { (float) (x0 + captionWidth + 11), mid };
    layout.arrowX = (float) (x0 + groupWidth) - 4.5f;
    return layout;
}

juce::Path foldArrow (const ProStripLayout& layout, bool open)
{
    const float ax = layout.arrowX, mid = layout.mid;
    const float base = open ? mid + 2.6f : mid - 2.6f;
    const float apex = open ? mid - 3.1f : mid + 3.1f;
    juce::Path arrow;
    arrow.addTriangle (ax - 4.5f, base, ax + 4.5f, base, ax, apex);
    return arrow;
}

ProSwitchLayout proSwitchLayout (juce::Rectangle<int> bounds, bool on)
{
    const float bw = juce::jmax (0.0f, (float) bounds.getWidth() - 3.0f);
    const float bh = juce::jmax (0.0f, (float) bounds.getHeight() - 3.0f);

    ProSwitchLayout layout;
    layout.body = { (float) bounds.getX() + 1.5f, (float) bounds.getY() + 1.5f, bw, bh };
    layout.corner = bh / 2.0f;
    layout.thumbDiameter = juce::jmax (0.0f, bh - 6.0f);
    const float thumbX = on ? layout.body.getRight() - bh / 2.0f : layout.body.getX() + bh / 2.0f;
    layout.thumb = { thumbX, layout.body.getCentreY() };
    // The word gets the body less the thumb's end: a body of 44 by 20 leaves 44 - 18 = 26.
    const float wordWidth = juce::jmax (0.0f, bw - (bh - 2.0f));
    layout.word = on ? layout.body.withWidth (wordWidth) : layout.body.withTrimmedLeft (bw - wordWidth);
    return layout;
}

} // namespace lumeral::ui
