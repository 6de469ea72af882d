// The kit's look sheet, written as a PNG into the build folder for a person to look at. The
// checks only make sure each thing was really drawn where the sheet says; nothing is compared
// against a stored picture.

#include "KitSheet.h"

#include <gtest/gtest.h>

namespace
{
using lumeral::testing::KitSheetLayout;

const juce::Colour kBackground (0xff101019);

// How many pixels of `area` differ visibly from the background.
int drawnPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (std::abs (c.getRed() - kBackground.getRed()) + std::abs (c.getGreen() - kBackground.getGreen())
                    + std::abs (c.getBlue() - kBackground.getBlue()) > 24)
                ++count;
        }
    return count;
}

// Pixels of `area` within 6 of `colour` in every channel.
int pixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (std::abs (c.getRed() - colour.getRed()) <= 6 && std::abs (c.getGreen() - colour.getGreen()) <= 6
                && std::abs (c.getBlue() - colour.getBlue()) <= 6)
                ++count;
        }
    return count;
}

TEST (KitScreenshot, DrawsTheMarkMenuAndEveryIconIntoAPicture)
{
    const auto sheet = lumeral::testing::drawKitSheet();

    const auto folder = juce::File (LUMERAL_SCREENSHOT_DIR);
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("kit.png");
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
    }
    const auto reread = juce::ImageFileFormat::loadFrom (file);
    ASSERT_EQ (reread.getWidth(), KitSheetLayout::width);
    ASSERT_EQ (reread.getHeight(), KitSheetLayout::height);
    std::cout << "kit look sheet: " << file.getFullPathName() << "\n";

    // The large white mark shows all three of its greys.
    const auto big = KitSheetLayout::markCell ((int) std::size (KitSheetLayout::markSizes) - 1);
    EXPECT_GT (pixelsNear (reread, big, juce::Colour (0xffffffff)), 2000);
    EXPECT_GT (pixelsNear (reread, big, juce::Colour (0xff999999)), 2000);
    EXPECT_GT (pixelsNear (reread, big, juce::Colour (0xff444444)), 1000);

    // Even the smallest mark leaves a visible print.
    EXPECT_GT (drawnPixels (reread, KitSheetLayout::markCell (0)), 40);
    // The product icon carries the mark in the header's lilac.
    EXPECT_GT (pixelsNear (reread, KitSheetLayout::productIconArea(), juce::Colour (0xffac93ff)), 2000);
    EXPECT_GT (drawnPixels (reread, KitSheetLayout::menuArea()), 5000);

    for (int i = 0; i < (int) std::size (KitSheetLayout::iconIds); ++i)
        for (int state = 0; state < 4; ++state)
            EXPECT_GT (drawnPixels (reread, KitSheetLayout::iconArea (i, state)), 30)
                << "icon " << KitSheetLayout::iconIds[i] << " state " << state;
}

} // namespace
