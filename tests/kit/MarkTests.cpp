// The maker's mark: parsed once, tinted copies made once per colour, each grey mapped from its
// own original.

#include "appkit/MakerMark.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace keldaworks::appkit;

// How many shapes of the drawing are filled with each colour (strokes counted apart).
std::map<juce::uint32, int> fillCounts (const juce::Component& node)
{
    std::map<juce::uint32, int> counts;
    if (auto* shape = dynamic_cast<const juce::DrawableShape*> (&node))
    {
        if (shape->getFill().isColour() && ! shape->getFill().colour.isTransparent())
            ++counts[shape->getFill().colour.getARGB()];
        if (shape->getStrokeType().getStrokeThickness() > 0.0f && ! shape->getStrokeFill().isInvisible())
            ++counts[0x5700c0deu];  // marks any stroke: the mark has none
    }
    for (auto* child : node.getChildren())
        for (const auto& [colour, n] : fillCounts (*child))
            counts[colour] += n;
    return counts;
}

TEST (Mark, IsDrawnInExactlyTheThreeGreys)
{
    const auto* mark = tintedMark (juce::Colours::white);
    ASSERT_NE (mark, nullptr);
    const auto counts = fillCounts (*mark);
    ASSERT_EQ (counts.size(), 3u);
    EXPECT_GT (counts.at (0xffffffff), 0);
    EXPECT_GT (counts.at (0xff999999), 0);
    EXPECT_GT (counts.at (0xff444444), 0);

    // Everything lies within the drawing's view box.
    EXPECT_TRUE (juce::Rectangle<float> (0.0f, 0.0f, 850.0f, 865.0f).contains (mark->getDrawableBounds()));
}

TEST (Mark, WhiteIsTheParsedMarkAndEachColourOneCopy)
{
    const auto* white = tintedMark (juce::Colours::white);
    ASSERT_NE (white, nullptr);
    const auto before = fillCounts (*white);
    EXPECT_EQ (tintedMark (juce::Colour (0xffffffff)), white);

    const juce::Colour orange (0xffff8a3d);
    const auto* tinted = tintedMark (orange);
    ASSERT_NE (tinted, nullptr);
    EXPECT_NE (tinted, white);
    EXPECT_EQ (tintedMark (orange), tinted);
    EXPECT_NE (tintedMark (orange.withAlpha (0.5f)), tinted) << "the table is keyed by the whole ARGB value";

    // Tinting a copy leaves the parsed mark as it was.
    EXPECT_EQ (fillCounts (*white), before);
}

TEST (Mark, EveryGreyTakesTheColourScaledFromItsOwnOriginal)
{
    const auto original = fillCounts (*tintedMark (juce::Colours::white));

    struct Case { juce::Colour tint; juce::uint32 white, mid, dark; };
    const Case cases[] = {
        // 0x97 x 0.8 = 120.8 -> 0x79, 0xff x 0.45 = 114.75 -> 0x73: nearest whole values.
        { juce::Colour (0xff9778ff), 0xff9778ff, 0xff7960cc, 0xff443673 },
        { juce::Colour (0x80ff8a3d), 0x80ff8a3d, 0x80cc6e31, 0x80733e1b },
        // A tint equal to one of the greys is not tinted a second time.
        { juce::Colour (0xff999999), 0xff999999, 0xff7a7a7a, 0xff454545 },
        { juce::Colour (0xff444444), 0xff444444, 0xff363636, 0xff1f1f1f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tint.toDisplayString (true).toStdString());
        const auto* tinted = tintedMark (c.tint);
        ASSERT_NE (tinted, nullptr);
        const auto counts = fillCounts (*tinted);
        ASSERT_EQ (counts.size(), 3u);
        EXPECT_EQ (counts.count (c.white) ? counts.at (c.white) : 0, original.at (0xffffffff));
        EXPECT_EQ (counts.count (c.mid) ? counts.at (c.mid) : 0, original.at (0xff999999));
        EXPECT_EQ (counts.count (c.dark) ? counts.at (c.dark) : 0, original.at (0xff444444));
    }
}

TEST (Mark, ProductIconCarriesTheMarkInsideItsMargin)
{
    const auto icon = productIcon();
    ASSERT_EQ (icon.getWidth(), 1024);
    ASSERT_EQ (icon.getHeight(), 1024);
    EXPECT_EQ (productIcon().getPixelData(), icon.getPixelData()) << "made once";

    // The 100-pixel margin round the 824 pixels of artwork is clear; the middle is not.
    for (const auto& p : { juce::Point<int> (50, 512), juce::Point<int> (512, 50), juce::Point<int> (980, 980), juce::Point<int> (99, 99) })
        EXPECT_EQ (icon.getPixelAt (p.x, p.y).getAlpha(), 0) << p.toString();
    EXPECT_EQ (icon.getPixelAt (512, 512).getAlpha(), 255);
    EXPECT_EQ (icon.getPixelAt (130, 512).getAlpha(), 255);
}

} // namespace
