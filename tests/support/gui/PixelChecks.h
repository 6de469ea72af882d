#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace lumeral::testing
{

// Comparing what the screen shows with what a test expects, by probe pixels and regions with a
// tolerance (fonts, antialiasing and Mesa move single pixels; whole-image goldens would break).
// Images are those Screen::grab returns; regions and points are in the image's own pixels.

/** The largest difference in one of red, green and blue between two colours: 0 to 255. */
int colourDistance (juce::Colour a, juce::Colour b);

/** The mean colour distance of two pictures of one size, pixel by pixel; 255 when their sizes
    differ or they are empty. */
double meanDifference (const juce::Image& a, const juce::Image& b);

/** The mean colour of the part of `region` inside the image (transparent black when none is). */
juce::Colour averageColour (const juce::Image& image, juce::Rectangle<int> region);

/** The share, 0 to 1, of the pixels of `region` (inside the image) within `tolerance` of `colour`. */
double shareNear (const juce::Image& image, juce::Rectangle<int> region, juce::Colour colour, int tolerance = 8);

/** How many pixels of `area` (inside both images) differ between two grabs by more than
    `tolerance`: whether something moved there. */
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance);

/** Whether one pixel is within `tolerance` of `expected`; says the colour it found when not:
        EXPECT_TRUE (pixelNear (shot, { 10, 10 }, juce::Colours::red)); */
::testing::AssertionResult pixelNear (const juce::Image& image, juce::Point<int> at, juce::Colour expected, int tolerance = 8);

/** Whether at least `share` of the pixels of `region` are within `tolerance` of `expected`; says
    the share and the region's mean colour when not. A region that is not wholly inside the image
    fails. */
::testing::AssertionResult regionNear (const juce::Image& image, juce::Rectangle<int> region, juce::Colour expected,
                                       int tolerance = 8, double share = 0.99);

} // namespace lumeral::testing
