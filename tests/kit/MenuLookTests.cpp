// The popup-menu look: colours from the chrome theme, the theme's typeface for items and section
// headers, and JUCE's own look when the theme has no typeface.

#include "appkit/ChromeFonts.h"
#include "appkit/chrome/MenuLook.h"

#include <gtest/gtest.h>

namespace
{
using keldaworks::appkit::chrome::ChromeTheme;
using keldaworks::appkit::chrome::MenuLook;

ChromeTheme themeWithFont()
{
    // The colours all differ, so a menu colour taken from the wrong field shows up.
    ChromeTheme t;
    t.background = juce::Colour (0xff202030);
    t.text = juce::Colour (0xffdedde8);
    t.textDim = juce::Colour (0x99ffffff);
    t.accent = juce::Colour (0xff9778ff);
    // This can be null when the header font was not built in; the font test asserts it before
    // relying on it.
    t.font = keldaworks::appkit::headerTypeface();
    // A share of the font's height, not pixels: at 14 px it adds 0.84 px after each character.
    t.kerning = 0.06f;
    return t;
}

TEST (MenuLook, TakesItsColoursFromTheTheme)
{
    const auto theme = themeWithFont();
    MenuLook look (theme);
    // The menu's ground is the theme's background made lighter, so the menu stands out from the
    // editor; the next check makes sure the step is visible at all.
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), theme.background.brighter (0.25f));
    EXPECT_NE (look.findColour (juce::PopupMenu::backgroundColourId), theme.background);
    EXPECT_EQ (look.findColour (juce::PopupMenu::textColourId), theme.text);
    EXPECT_EQ (look.findColour (juce::PopupMenu::headerTextColourId), theme.textDim);
    // The accent's RGB with alpha 0x59, 89 of 255 or about 35 percent.
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0x599778ffu);
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedTextColourId), juce::Colours::white);

    ChromeTheme clear;
    // Brightening has to keep the alpha: a fully clear background stays clear and does not turn
    // into a grey box.
    clear.background = juce::Colour (0x00000000);
    MenuLook transparent (clear);
    EXPECT_EQ (transparent.findColour (juce::PopupMenu::backgroundColourId).getAlpha(), 0);
}

TEST (MenuLook, FontsFollowTheThemeOrJucesDefault)
{
    const auto theme = themeWithFont();
    ASSERT_NE (theme.font, nullptr);
    MenuLook look (theme);
    const auto item = look.getPopupMenuFont();
    EXPECT_EQ (item.getTypefacePtr().get(), theme.font.get());
    // Menu items are 14 px high with a theme font; menuFont gives the same face at any height
    // asked for.
    EXPECT_FLOAT_EQ (item.getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (item.getExtraKerningFactor(), 0.06f);
    EXPECT_FLOAT_EQ (look.menuFont (12.0f).getHeight(), 12.0f);

    // A default theme has no typeface, so JUCE's own 17 px menu font is used and no extra spacing
    // is added.
    MenuLook plain (ChromeTheme {});
    const auto fallback = plain.getPopupMenuFont();
    EXPECT_FLOAT_EQ (fallback.getHeight(), 17.0f);
    EXPECT_EQ (fallback.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_FLOAT_EQ (plain.menuFont (12.0f).getExtraKerningFactor(), 0.0f);
}

// The ink of a section header drawn on black in pure green: its bounds within the image.
juce::Rectangle<int> headerInk (MenuLook& look, juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::RGB, 240, 40, true);
    {
        // The inner block ends the Graphics object before the pixels are read, so that all drawing
        // has reached the image.
        juce::Graphics g (image);
        // This changes the look that was passed in and is not undone, so a caller should not check
        // its header colour afterwards.
        look.setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xff00ff00));
        look.drawPopupMenuSectionHeader (g, area, "HEADER");
    }
    juce::Rectangle<int> ink;
    // Green above 60 counts as ink, which leaves out the faintest antialiased edges. The first
    // such pixel starts the rectangle and later ones widen it.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getGreen() > 60)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
    return ink;
}

TEST (MenuLook, SectionHeaderSitsBottomLeftInItsBox)
{
    const juce::Rectangle<int> area (10, 5, 200, 30);
    // The box within the area: x 10 + 12 = 22, width 200 - 16 = 184 and height 30 x 0.8 = 24, so
    // it ends at y = 29.
    const juce::Rectangle<int> box (area.getX() + 12, area.getY(), area.getWidth() - 16, (int) (30 * 0.8f));

    MenuLook themed (themeWithFont());
    const auto ink = headerInk (themed, area);
    ASSERT_FALSE (ink.isEmpty());
    // One pixel of room on each side is for antialiasing.
    EXPECT_TRUE (box.expanded (1).contains (ink)) << ink.toString();
    EXPECT_LE (ink.getX(), box.getX() + 2) << "left-aligned";
    // The word has no descenders, so its ink ends at the baseline, a little above the box's
    // bottom; hence the four pixels.
    EXPECT_GE (ink.getBottom(), box.getBottom() - 4) << "on the box's bottom";

    // Without a theme font JUCE draws it, bold and larger (17 px): taller capitals.
    MenuLook plain (ChromeTheme {});
    const auto plainInk = headerInk (plain, area);
    ASSERT_FALSE (plainInk.isEmpty());
    // Comparing heights shows that another font was used, without fixing JUCE's exact metrics.
    EXPECT_GT (plainInk.getHeight(), ink.getHeight() + 2);
}

} // namespace
