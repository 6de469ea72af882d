// The widget sheet, written as a PNG into the build folder for a person to look at beside the
// kit's look sheet. The checks only make sure each thing was really drawn where the sheet says;
// nothing is compared against a stored picture.

#include "WidgetSheet.h"

#include "appkit/Theme.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{

int inkedPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    const auto background = keldaworks::appkit::theme::bgEditor;
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (std::abs (c.getRed() - background.getRed()) + std::abs (c.getGreen() - background.getGreen())
                    + std::abs (c.getBlue() - background.getBlue()) > 24)
                ++count;
        }
    return count;
}

TEST (WidgetScreenshot, DrawsEveryKnobAndButtonStateIntoAPicture)
{
    std::vector<uitest::SheetCell> cells;
    const auto sheet = uitest::drawWidgetSheet (cells);

    const auto folder = juce::File (LUMERAL_SCREENSHOT_DIR);
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("widgets.png");
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
    }
    ASSERT_EQ (juce::ImageFileFormat::loadFrom (file).getBounds(), sheet.getBounds());
    std::cout << "widget sheet: " << file.getFullPathName() << "\n";

    ASSERT_GT (cells.size(), 40u);
    for (const auto& cell : cells)
    {
        ASSERT_TRUE (sheet.getBounds().contains (cell.area)) << cell.title;
        if (cell.drawsNothing)
            EXPECT_EQ (inkedPixels (sheet, cell.area), 0) << cell.title;
        else
            EXPECT_GT (inkedPixels (sheet, cell.area), cell.area.getWidth() < 40 ? 20 : 150) << cell.title;
    }
}

} // namespace
