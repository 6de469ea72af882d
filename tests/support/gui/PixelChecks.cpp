/*
 * Measures and compares the colours of images, by pixel, by region or picture against picture. The
 * comparisons rest on colourDistance, so a tolerance is the largest gap allowed in one channel,
 * and alpha plays no part. averageColour and shareNear walk their pixels through forEachPixel,
 * which clips to the image; pixelNear and regionNear turn the results into assertions that
 * describe what they found.
 */
#include "PixelChecks.h"

#include <cstdlib>

namespace lumeral::testing
{

namespace
{
juce::String rgb (juce::Colour c)
{
    return "#" + c.toDisplayString (false).toLowerCase();
}

/** Calls `use` with every pixel colour of the part of `region` inside the image; how many. */
template <typename Use>
int forEachPixel (const juce::Image& image, juce::Rectangle<int> region, Use&& use)
{
    region = region.getIntersection (image.getBounds());
    if (region.isEmpty())
        return 0;
    // One read-only mapping serves the whole walk, where getPixelAt would open one for each pixel.
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            use (data.getPixelColour (x, y));
    return region.getWidth() * region.getHeight();
}
} // namespace

int colourDistance (juce::Colour a, juce::Colour b)
{
    // The 8-bit channels promote to int, so a difference may go negative before abs. (10, 20, 30)
    // against (13, 15, 30) gives the largest of 3, 5 and 0, which is 5.
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()));
}

juce::Colour averageColour (const juce::Image& image, juce::Rectangle<int> region)
{
    double r = 0, g = 0, b = 0;
    const int count = forEachPixel (image, region, [&] (juce::Colour c)
    {
        r += c.getRed();
        g += c.getGreen();
        b += c.getBlue();
    });
    if (count == 0)
        return {};
    // A mean of channel values stays within 0 to 255, so the rounded result fits the cast.
    const auto mean = [count] (double sum) { return static_cast<juce::uint8> (juce::roundToInt (sum / count)); };
    return juce::Colour (mean (r), mean (g), mean (b));
}

double meanDifference (const juce::Image& a, const juce::Image& b)
{
    // Two null images have equal bounds, so the isNull test is what keeps the division at the end
    // from being 0 / 0.
    if (a.getBounds() != b.getBounds() || a.isNull())
        return 255.0;
    double sum = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            sum += colourDistance (a.getPixelAt (x, y), b.getPixelAt (x, y));
    return sum / (a.getWidth() * a.getHeight());
}

double shareNear (const juce::Image& image, juce::Rectangle<int> region, juce::Colour colour, int tolerance)
{
    int near = 0;
    const int count = forEachPixel (image, region, [&] (juce::Colour c)
    {
        if (colourDistance (c, colour) <= tolerance)
            ++near;
    });
    return count == 0 ? 0.0 : static_cast<double> (near) / count;
}

::testing::AssertionResult pixelNear (const juce::Image& image, juce::Point<int> at, juce::Colour expected, int tolerance)
{
    // getPixelAt gives transparent black outside the image, which would pass for an expected black
    // because colourDistance ignores alpha.
    if (! image.getBounds().contains (at))
        return ::testing::AssertionFailure() << "(" << at.x << ", " << at.y << ") is outside the " << image.getWidth() << "x"
                                             << image.getHeight() << " image";
    const auto found = image.getPixelAt (at.x, at.y);
    if (colourDistance (found, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << at.x << ", " << at.y << ") is " << rgb (found) << ", not within "
                                         << tolerance << " of " << rgb (expected);
}

::testing::AssertionResult regionNear (const juce::Image& image, juce::Rectangle<int> region, juce::Colour expected,
                                       int tolerance, double share)
{
    // shareNear clips silently and would judge only the part inside, so a region that sticks out
    // has to be refused first.
    if (region.isEmpty() || ! image.getBounds().contains (region))
        return ::testing::AssertionFailure() << "the region " << region.toString() << " is not inside the "
                                             << image.getWidth() << "x" << image.getHeight() << " image";
    const double found = shareNear (image, region, expected, tolerance);
    // With the default share of 0.99, a region of 100 pixels passes with 99 near ones and fails
    // with 98.
    if (found >= share)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << juce::roundToInt (found * 100.0) << " % of " << region.toString()
                                         << " is within " << tolerance << " of " << rgb (expected) << " (wanted "
                                         << juce::roundToInt (share * 100.0) << " %); its mean is "
                                         << rgb (averageColour (image, region));
}

int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance)
{
    // Images of different sizes are compared where they overlap; with no overlap the loops don't
    // run and the result is 0.
    const auto inside = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());
    int n = 0;
    for (int y = inside.getY(); y < inside.getBottom(); ++y)
        for (int x = inside.getX(); x < inside.getRight(); ++x)
            if (colourDistance (a.getPixelAt (x, y), b.getPixelAt (x, y)) > tolerance)
                ++n;
    return n;
}

} // namespace lumeral::testing
