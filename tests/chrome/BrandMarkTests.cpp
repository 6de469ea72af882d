// The brand mark without a window: its texts, its layout at a height, the width it asks for, and
// the link it opens.

#include "ChromeFixtures.h"

#include "appkit/ExternalLinks.h"
#include "appkit/chrome/BrandMark.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace keldaworks::appkit;
using namespace keldaworks::appkit::chrome;

// Checks the brand mark from its static layout calculation up to the component that uses it.
// Measures taken from a real mark go into BrandMarkLayout, which returns positions and sizes or
// nothing at all, and the width request is compared with the same calculation. Further tests cover
// the apostrophes in displayed names and the page link, whose launcher is replaced so that no
// browser starts. Most expected numbers follow from the picture's side, which is the height less
// 11.
constexpr auto kBrand = lumeral::testing::kTestBrand;
// Equal to the test brand except for the empty page address, so a difference in link behaviour
// comes from the address alone.
constexpr ProductInfo kNoPage { "Tallowmere", "Lumeral", "lumeral", "", "lumeral", "Lumeral", "", 0xff9778ff };
constexpr ProductInfo kApostrophe { "Maker's Own", "It's", "its", "", "its", "Its", "", 0 };

// U+2019, the right single quotation mark, written as its three UTF-8 bytes.
const juce::String kTypographic = juce::String::fromUTF8 ("\xe2\x80\x99");

TEST (BrandMark, StraightApostrophesAreShownTypographic)
{
    EXPECT_EQ (withTypographicApostrophes ("Maker's Own"), "Maker" + kTypographic + "s Own");
    // Each apostrophe is replaced on its own; a pair does not become an opening and a closing
    // mark.
    EXPECT_EQ (withTypographicApostrophes ("''"), kTypographic + kTypographic);
    EXPECT_EQ (withTypographicApostrophes ("Tallowmere"), "Tallowmere");

    BrandMark mark (kApostrophe, {});
    EXPECT_EQ (mark.makerName(), "Maker" + kTypographic + "s Own");
    EXPECT_EQ (mark.productName(), "It" + kTypographic + "s");
    EXPECT_EQ (mark.productKey(), "its");
}

TEST (BrandMark, AtTheBlistersHeightTheNamesStandBesideThePictureAndMatchInWidth)
{
    BrandMark mark (kBrand, {});
    const auto& k = mark.metrics();
    // These guard the rest of the test: the layout checks mean nothing if the font gave no usable
    // measures.
    ASSERT_GT (k.width1, 0.0f);
    ASSERT_GT (k.capRatio, 0.3f);
    ASSERT_LT (k.capRatio, 1.0f);
    EXPECT_GT (k.descRatio, 0.0f) << "g, j, p, q, y reach below the baseline";

    for (const bool compact : { true, false })
    {
        // The arguments after the metrics are the height, the left edge and the compact flag. At
        // height 50 the picture is 50 - 11 = 39 square, with 5 above it and 6 below.
        const auto layout = BrandMarkLayout::compute (k, 50.0f, 5.0f, compact);
        ASSERT_TRUE (layout.has_value()) << compact;
        EXPECT_EQ (layout->markBox, juce::Rectangle<float> (5.0f, 5.0f, 39.0f, 39.0f));
        // The names start at 5 + 39 + 10 = 54 when compact and at 62 otherwise.
        EXPECT_FLOAT_EQ (layout->textX, 5.0f + 39.0f + (compact ? 10.0f : 18.0f));

        // The product's name is sized to the maker's width, within 0.9 to 1.6 of its size.
        const float ratio = layout->size2 / layout->size1;
        EXPECT_GE (ratio, 0.9f - 1e-5f);
        EXPECT_LE (ratio, 1.6f + 1e-5f);
        // At either end of the range the size is held by the clamp and the widths may differ, so
        // equality is asked for strictly inside it. The margin here is wider than the tolerance
        // above, which keeps a clamped ratio with rounding error out.
        if (ratio > 0.9f + 1e-4f && ratio < 1.6f - 1e-4f)
        {
            EXPECT_NEAR (layout->width2, layout->width1, 0.01f);
        }

        // Two lines, the maker's above, both inside the picture's height.
        const float top1 = layout->baseline1 - layout->size1 * k.ascent1 / 100.0f;
        const float bottom2 = layout->baseline2 + layout->size2 * k.descent2 / 100.0f;
        EXPECT_GE (top1, 5.0f - 1e-3f);
        EXPECT_LE (bottom2, 44.0f + 1e-3f);
        EXPECT_NEAR ((top1 + bottom2) / 2.0f, 5.0f + 39.0f / 2.0f, 0.01f) << "centred on the picture";

        // The painter's box exists in the wide form alone, beginning 18 past the wider name.
        EXPECT_EQ (layout->painterBox.isEmpty(), compact);
        if (! compact)
        {
            EXPECT_FLOAT_EQ (layout->painterBox.getX(), layout->textX + juce::jmax (layout->width1, layout->width2) + 18.0f);
        }
    }

    // Outside a blister the picture starts at 47.
    mark.setBounds (0, 0, 400, 50);
    EXPECT_FLOAT_EQ (mark.currentLayout()->markBox.getX(), 47.0f);
    // Both fields are set without another setBounds, so the layout has to follow them when it is
    // next asked for.
    mark.inBlister = true;
    mark.inset = 5.0f;
    EXPECT_FLOAT_EQ (mark.currentLayout()->markBox.getX(), 5.0f);
}

TEST (BrandMark, AsksForThePictureTheGapAndTheWiderName)
{
    BrandMark mark (kBrand, {});
    const auto& k = mark.metrics();
    for (const int h : { 30, 50, 77 })
    {
        const auto layout = BrandMarkLayout::compute (k, (float) h, 0.0f, true);
        ASSERT_TRUE (layout.has_value()) << h;
        const float m = (float) h - 11.0f;
        // The request is picture, gap, wider name and 2 spare, rounded up so that a fraction never
        // cuts the text. At height 30 that is 19 + 10 + 2 = 31 plus the name's width.
        EXPECT_EQ (BrandMarkLayout::widthForHeight (k, h, true),
                   (int) std::ceil (m + 10.0f + juce::jmax (layout->width1, layout->width2) + 2.0f)) << h;
        EXPECT_GT (BrandMarkLayout::widthForHeight (k, h, false), BrandMarkLayout::widthForHeight (k, h, true)) << h;
    }
    EXPECT_GT (BrandMarkLayout::widthForHeight (k, 77, true), BrandMarkLayout::widthForHeight (k, 50, true));

    // The component's own request has to follow its compact setting at once, with no resize in
    // between.
    mark.setCompact (true);
    EXPECT_EQ (mark.widthForHeight (50), BrandMarkLayout::widthForHeight (k, 50, true));
    mark.setCompact (false);
    EXPECT_EQ (mark.widthForHeight (50), BrandMarkLayout::widthForHeight (k, 50, false));

    // No room for a picture: no layout, and the width is the bare gap.
    EXPECT_FALSE (BrandMarkLayout::compute (k, 11.0f, 0.0f, true).has_value());
    EXPECT_EQ (BrandMarkLayout::widthForHeight (k, 11, true), 10);
    // 36 is two gaps of 18, those on either side of the names in the wide form. The negative
    // picture size, 5 - 11 = -6, must not be subtracted from it.
    EXPECT_EQ (BrandMarkLayout::widthForHeight (k, 5, false), 36);
}

TEST (BrandMark, UnusableMeasuresGiveNoLayout)
{
    BrandMark mark (kBrand, {});
    const auto good = mark.metrics();
    // The unchanged measures must work first, otherwise every refusal below would prove nothing.
    ASSERT_TRUE (BrandMarkLayout::compute (good, 50.0f, 5.0f, true).has_value());

    struct Case
    {
        const char* what;
        // A pointer to member lets each row spoil one field by name in a fresh copy of the good
        // measures, so rows cannot influence one another.
        float BrandMarkMetrics::*field;
        float value;
    };
    // NaN needs a row of its own because every ordered comparison with it is false, so a plain
    // test for "zero or less" lets it through.
    const Case cases[] = {
        { "no maker width", &BrandMarkMetrics::width1, 0.0f },
        { "no product width", &BrandMarkMetrics::width2, 0.0f },
        { "negative ascent", &BrandMarkMetrics::ascent1, -3.0f },
        { "huge ascent", &BrandMarkMetrics::ascent2, 1e31f },
        { "not a number", &BrandMarkMetrics::capRatio, std::nanf ("") },
        { "infinite descent", &BrandMarkMetrics::descRatio, INFINITY },
        { "negative descent", &BrandMarkMetrics::descent2, -1.0f },
        // A product name far taller than its capitals would not fit the picture's height.
        { "text too tall", &BrandMarkMetrics::ascent2, 400.0f },
    };
    for (const auto& c : cases)
    {
        auto k = good;
        k.*(c.field) = c.value;
        EXPECT_FALSE (BrandMarkLayout::compute (k, 50.0f, 5.0f, true).has_value()) << c.what;
    }

    // Descents of 0 are fine: a name without descenders, a font without them.
    auto flat = good;
    flat.descRatio = 0.0f;
    flat.descent2 = 0.0f;
    EXPECT_TRUE (BrandMarkLayout::compute (flat, 50.0f, 5.0f, true).has_value());
}

TEST (BrandMark, OpensItsPageThroughTheKitsLinkOpenerAndWithoutAPageIsNoLink)
{
    std::vector<juce::StringArray> launched;
    // A copy, since auto drops the reference. The launcher is shared by the whole process and the
    // replacement writes to a local vector, so the old one has to be back before that vector goes.
    const auto saved = linkLauncher();
    linkLauncher() = [&] (const juce::StringArray& command) { launched.push_back (command); return true; };

    BrandMark mark (kBrand, {});
    EXPECT_TRUE (mark.isLink());
    EXPECT_EQ (mark.pageAddress(), "https://example.org/lumeral");
    EXPECT_EQ (mark.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    mark.openPage (juce::URL (mark.pageAddress()));
    ASSERT_EQ (launched.size(), 1u);
    // The program and the address are separate entries in the command, not one string to be split.
    EXPECT_EQ (launched[0], (juce::StringArray { "xdg-open", "https://example.org/lumeral" }));

    BrandMark plain (kNoPage, {});
    EXPECT_FALSE (plain.isLink());
    // Without a page the cursor must stay ordinary as well, so that nothing suggests a click would
    // work.
    EXPECT_EQ (plain.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));

    linkLauncher() = saved;
}

} // namespace
