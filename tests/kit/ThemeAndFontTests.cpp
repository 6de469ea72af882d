// The theme's colours, and the embedded typefaces with their fall-back to JUCE's default font.

#include "appkit/ChromeFonts.h"
#include "appkit/Theme.h"

#include "KitFonts.h"

#include <gtest/gtest.h>

namespace
{
namespace theme = keldaworks::appkit::theme;
using namespace keldaworks::appkit;

TEST (Theme, ColoursHaveTheirValuesAndCopiesTheirSources)
{
    // The name only labels a failure; the colour is compared by its whole ARGB value, alpha
    // included.
    struct Case { const char* name; juce::Colour colour; juce::uint32 argb; };
    // Paired names must stay equal: accent with brandViolet, accentSoft with brandLilac, warm with
    // brandOrange. The glows are the accent's RGB at alpha 0x1f and 0x3d, about 12 and 24 percent,
    // and the dim and faint texts are white at 60 and 36 percent. Changing the violet therefore
    // means changing four rows here.
    const Case cases[] = {
        { "brandViolet", theme::brandViolet, 0xff9778ff },
        { "accent", theme::accent, 0xff9778ff },
        { "brandLilac", theme::brandLilac, 0xffb9a6ff },
        { "accentSoft", theme::accentSoft, 0xffb9a6ff },
        { "lilacBright", theme::lilacBright, 0xffac93ff },
        { "accentGlow", theme::accentGlow, 0x1f9778ff },
        { "accentGlowStrong", theme::accentGlowStrong, 0x3d9778ff },
        { "brandOrange", theme::brandOrange, 0xffff8a3d },
        { "warm", theme::warm, 0xffff8a3d },
        { "bgEditor", theme::bgEditor, 0xff101019 },
        { "bgWell", theme::bgWell, 0xff0b0b11 },
        { "bgPanel", theme::bgPanel, 0xff111119 },
        { "bgRaised", theme::bgRaised, 0xff191926 },
        { "bgDeep", theme::bgDeep, 0xff08080d },
        { "text", theme::text, 0xffdedde8 },
        { "textDim", theme::textDim, 0x99ffffff },
        { "textFaint", theme::textFaint, 0x5cffffff },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.colour.getARGB(), c.argb) << c.name;
}

std::string joinedPieces (const char* const* pieces, int count)
{
    // Appends each piece up to its terminating zero, which suits base64 text but not raw font
    // bytes.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += pieces[i];
    return text;
}

TEST (Fonts, BrokenOrWrongPiecesGiveNoTypeface)
{
    // Valid base64 whose content is not a font, so the decoding succeeds and the failure has to be
    // noticed at the typeface itself.
    const juce::String notAFont = juce::Base64::toBase64 ("these bytes are no TrueType font at all");
    const char* broken[] = { "AAAA", "@@not base64@@" };
    // The pointer leads into notAFont, which has to outlive the array and stay unchanged.
    const char* wrong[] = { notAFont.toRawUTF8() };
    const char* cutShort[] = { "QUJD", "RA" };  // five characters: not a whole base64 group

    EXPECT_EQ (typefaceFromPieces (broken, 2), nullptr);
    EXPECT_EQ (typefaceFromPieces (wrong, 1), nullptr) << "FreeType makes a nameless typeface of garbage";
    EXPECT_EQ (typefaceFromPieces (cutShort, 2), nullptr);
    // A null list is refused even with a count of 3, and a count of 0 even with a list.
    EXPECT_EQ (typefaceFromPieces (nullptr, 3), nullptr);
    EXPECT_EQ (typefaceFromPieces (broken, 0), nullptr);

    // Without a typeface the fonts are JUCE's default, bold for the header.
    const auto header = fontOrDefault (typefaceFromPieces (broken, 2), 13.0f, true);
    // The height and the bold flag are still honoured when the typeface is null, so text keeps its
    // intended size.
    const auto chrome = fontOrDefault (typefaceFromPieces (wrong, 1), 11.0f, false);
    EXPECT_EQ (header.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_TRUE (header.isBold());
    EXPECT_FLOAT_EQ (header.getHeight(), 13.0f);
    EXPECT_EQ (chrome.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_FALSE (chrome.isBold());
    EXPECT_FLOAT_EQ (chrome.getHeight(), 11.0f);
}

TEST (Fonts, EmbeddedTypefacesDecodeFromTheirPieces)
{
    // Asserted first, so that a build without the fonts is reported as such and not as a decoding
    // error.
    ASSERT_GT (fontdata::header_font_ttfPieceCount, 1) << "the header font was missing when the build was set up";
    ASSERT_GT (fontdata::chrome_font_ttfPieceCount, 1) << "the chrome font was missing when the build was set up";

    const auto header = headerTypeface();
    const auto chrome = chromeTypeface();
    // Both pointers are asserted because the lines below call through them.
    ASSERT_NE (header, nullptr);
    ASSERT_NE (chrome, nullptr);
    EXPECT_EQ (header->getName(), "Manrope");
    EXPECT_TRUE (chrome->getName().startsWith ("DejaVu Sans")) << chrome->getName();

    // Decoded once: every call hands out the same typeface.
    EXPECT_EQ (headerTypeface().get(), header.get());

    // Despite its name, chromeFontOrDefault gives the header typeface here; chromeFont is the one
    // that gives the chrome typeface.
    const auto big = chromeFontOrDefault (20.0f);
    EXPECT_EQ (big.getTypefacePtr().get(), header.get());
    EXPECT_FLOAT_EQ (big.getHeight(), 20.0f);
    EXPECT_EQ (chromeFont (11.0f).getTypefacePtr().get(), chrome.get());
    EXPECT_FLOAT_EQ (chromeFont (11.0f).getHeight(), 11.0f);
}

TEST (Fonts, PiecesMayBeCutAnywhere)
{
    // The same base64 text cut into pieces of seven characters, across the groups of four.
    const auto text = joinedPieces (fontdata::header_font_ttfPieces, fontdata::header_font_ttfPieceCount);
    std::vector<std::string> pieces;
    // Seven is no multiple of four: the first cut falls after the third character of the second
    // group. The pieces therefore have to be joined before they are decoded; decoding each by
    // itself would fail or give wrong bytes.
    for (size_t i = 0; i < text.size(); i += 7)
        pieces.push_back (text.substr (i, 7));
    // The pointers are collected only once pieces is complete. While it grows, the vector may move
    // its strings, and short ones keep their characters inside the string object, so earlier
    // c_str() pointers would dangle.
    std::vector<const char*> raw;
    for (const auto& p : pieces)
        raw.push_back (p.c_str());

    const auto typeface = typefaceFromPieces (raw.data(), (int) raw.size());
    ASSERT_NE (typeface, nullptr);
    // The name shows that the font was read properly, beyond the pointer merely not being null.
    EXPECT_EQ (typeface->getName(), "Manrope");
}

} // namespace
