#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace keldaworks::appkit::chrome
{

/** How the brand mark's two lines of text measure at 100 px: the ink of each line (width,
    height above the baseline, depth below it) and the height of capitals and the depth of
    descenders as fractions of the font size. */
struct BrandMarkMetrics
{
    float width1 = 0, width2 = 0;
    float ascent1 = 0, ascent2 = 0;
    float descent1 = 0, descent2 = 0;
    float capRatio = 0, descRatio = 0;

    /** The maker's name (line 1) and the product's name (line 2) measured in the header's font. */
    static BrandMarkMetrics measure (const juce::String& line1, const juce::String& line2);
};

/** Where the brand mark puts its picture, its two lines of text and the optional painter at a
    given height: the picture a square filling the height less 11 px, the maker's name above the
    product's name beside it, the product's name sized to match the maker's width (within 0.9 to
    1.6 times the maker's size). */
struct BrandMarkLayout
{
    juce::Rectangle<float> markBox;
    juce::Rectangle<float> painterBox;  // empty in compact mode
    float textX = 0;
    float size1 = 0, size2 = 0;         // font sizes of the two lines
    float baseline1 = 0, baseline2 = 0;
    float width1 = 0, width2 = 0;       // the lines' widths at their sizes

    /** The layout for a mark of `height` whose picture starts at `x0`; nothing when the metrics
        are unusable or the text would not fit the height. */
    static std::optional<BrandMarkLayout> compute (const BrandMarkMetrics&, float height, float x0, bool compact);

    /** The width a mark needs at `height`, rounded up. */
    static int widthForHeight (const BrandMarkMetrics&, int height, bool compact);
};

} // namespace keldaworks::appkit::chrome
