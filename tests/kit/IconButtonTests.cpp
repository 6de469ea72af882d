// Icon buttons: which drawing each id gets, how it is fitted, and its colour by state.

#include "appkit/IconButton.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using keldaworks::appkit::IconButton;

juce::String drawingOf (int id)
{
    const auto s = IconButton::iconShape (id);
    return s.stroked.toString() + " | " + s.filled.toString();
}

TEST (IconButton, StartsAsAPointingHandNamedIcon)
{
    IconButton b (4);
    EXPECT_EQ (b.getName(), "icon");
    EXPECT_EQ (b.iconId, 4);
    EXPECT_EQ (b.iconColour.getARGB(), 0xffc0c0c8u);
    EXPECT_EQ (b.plateColour.getARGB(), 0xff1b1b1fu);
    EXPECT_FALSE (b.framed);
    EXPECT_EQ (b.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST (IconButton, EachIdHasItsOwnDrawingAndOthersTheTrayWithTheDownArrow)
{
    std::set<juce::String> seen;
    for (int id = 0; id <= 9; ++id)
        EXPECT_TRUE (seen.insert (drawingOf (id)).second) << "icon " << id << " repeats another";

    for (int id : { 10, 11, -1, 1000 })
        EXPECT_EQ (drawingOf (id), drawingOf (1)) << id;

    // The up arrow of id 0 points up: its head is above the shaft's middle.
    EXPECT_LT (IconButton::iconShape (0).stroked.getBounds().getY(), 4.01f);
    EXPECT_TRUE (IconButton::iconShape (1).stroked.getBounds().getY() >= 4.0f);
}

// Whether an icon covers a point of its design box, stroked as the button strokes it. Stroke and
// fill are separate fills (as the button paints them): one path of both could cancel where
// their windings meet.
struct Coverage
{
    explicit Coverage (const IconButton::Shape& s) : filled (s.filled)
    {
        juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroke, s.stroked);
    }
    bool contains (float x, float y) const { return stroke.contains (x, y) || filled.contains (x, y); }
    juce::Path stroke, filled;
};

TEST (IconButton, IconTwoIsIconThreeMirrored)
{
    const Coverage two (IconButton::iconShape (2)), three (IconButton::iconShape (3));
    int covered = 0;
    for (float y = 0.25f; y < 24.0f; y += 0.5f)
        for (float x = 0.25f; x < 24.0f; x += 0.5f)
        {
            ASSERT_EQ (two.contains (x, y), three.contains (24.0f - x, y)) << x << ", " << y;
            covered += three.contains (x, y) ? 1 : 0;
        }
    EXPECT_GT (covered, 100);

    // Icon 3's arrow head sits at the arc's end, just left of twelve o'clock.
    const auto head = IconButton::iconShape (3).filled.getBounds();
    EXPECT_LT (head.getCentreX(), 12.0f);
    EXPECT_LT (head.getCentreY(), 12.0f - 4.0f);
}

TEST (IconButton, GearHasAHoleCutByEvenOddFilling)
{
    const auto gear = IconButton::iconShape (4).filled;
    EXPECT_FALSE (gear.isUsingNonZeroWinding());
    EXPECT_FALSE (gear.contains (12.0f, 12.0f)) << "the hole";
    EXPECT_TRUE (gear.contains (12.0f + 5.5f, 12.0f)) << "between hole and teeth";
    EXPECT_TRUE (gear.contains (12.0f + 10.0f, 12.0f)) << "a tooth at 0 degrees";
    EXPECT_FALSE (gear.contains (12.0f + 9.5f * std::cos (0.3927f), 12.0f + 9.5f * std::sin (0.3927f))) << "a gap";
}

// The painted icon on a transparent image, and what it drew.
struct Painted
{
    juce::Image image;
    juce::Rectangle<int> ink;
};

Painted paint (IconButton& b, int size)
{
    b.setBounds (0, 0, size, size);
    Painted p { juce::Image (juce::Image::ARGB, size, size, true), {} };
    {
        juce::Graphics g (p.image);
        b.paintEntireComponent (g, false);
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (p.image.getPixelAt (x, y).getAlpha() > 128)
                p.ink = p.ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : p.ink.getUnion ({ x, y, 1, 1 });
    return p;
}

TEST (IconButton, IconIsFittedIntoTheBoundsLessAFifth)
{
    // 100 px unframed: the icon area is 60 px from 20 to 80, 2.5 px a unit; the corner brackets
    // span 4..20 units and their 2-unit strokes 3..21, so ink from 27.5 to 72.5.
    IconButton b (8);
    b.iconColour = juce::Colours::white;
    const auto p = paint (b, 100);
    EXPECT_NEAR (p.ink.getX(), 27.5, 1.0);
    EXPECT_NEAR (p.ink.getRight(), 72.5, 1.0);
    EXPECT_NEAR (p.ink.getY(), 27.5, 1.0);
    EXPECT_NEAR (p.ink.getBottom(), 72.5, 1.0);
}

TEST (IconButton, IconAlphaFollowsTheState)
{
    struct Case { const char* state; bool enabled; juce::Button::ButtonState button; float alpha; };
    const Case cases[] = {
        { "idle", true, juce::Button::buttonNormal, 0.82f },
        { "hovered", true, juce::Button::buttonOver, 1.0f },
        { "disabled", false, juce::Button::buttonNormal, 0.35f },
    };
    for (const auto& c : cases)
    {
        IconButton b (8);
        b.iconColour = juce::Colours::white;
        b.setEnabled (c.enabled);
        b.setState (c.button);
        const auto p = paint (b, 100);
        // The middle of the upper-left bracket's vertical arm, unit (4, 6): fully covered.
        const auto pixel = p.image.getPixelAt (20 + 10, 20 + 15);
        EXPECT_NEAR (pixel.getAlpha(), c.alpha * 255.0f, 2.0f) << c.state;
    }
}

TEST (IconButton, FramedPlateUsesTheLargerMargin)
{
    IconButton b (8);
    b.framed = true;
    b.iconColour = juce::Colours::white;
    b.plateColour = juce::Colour (0xff000000);
    const auto p = paint (b, 100);
    // The plate fills the bounds; the icon sits in the area shrunk by 28 px: 44 px, 1.833 a unit.
    EXPECT_EQ (p.image.getPixelAt (50, 3).getAlpha(), 255);
    const auto iconPixel = p.image.getPixelAt (28 + (int) (4 * 1.8333f), 28 + (int) (6 * 1.8333f));
    EXPECT_GT (iconPixel.getRed(), 150) << "the bracket's arm in white on the black plate";
    const auto plateOnly = p.image.getPixelAt (50, 50);
    EXPECT_LT (plateOnly.getRed(), 20) << "the middle is plate, not icon";
}

} // namespace
