// The small text readers: words and numbers, "nozzles.txt" and "layout.txt".
#include "sky/Nozzles.h"
#include "sky/PictureLayout.h"
#include "sky/TextWords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace lumeral::sky;

TEST (TextWords, LinesBreakAtLfCrAndCrLfAndStopAtZero)
{
    using V = std::vector<std::string_view>;
    // CR LF counts as one break, yet a CR on its own is a break too.
    EXPECT_EQ (splitLines ("a\r\nb\nc\rd"), (V { "a", "b", "c", "d" }));
    // A break at the end leaves one more, empty line, whereas empty text has no line at all.
    EXPECT_EQ (splitLines ("a\r\n"), (V { "a", "" }));
    EXPECT_EQ (splitLines ("\n\n"), (V { "", "", "" }));
    EXPECT_EQ (splitLines (""), V {});
    // The length of 7 is given because a view made from the bare literal would end at the zero,
    // and the reader's own stop would go untested.
    EXPECT_EQ (splitLines (std::string_view ("a\nb\0c\nd", 7)), (V { "a", "b" }));
}

TEST (TextWords, WordsAtRunsOfSpaceOrAtEveryBlank)
{
    using V = std::vector<std::string_view>;
    // Tabs and a carriage return separate words like spaces do, so a line that kept its CR gives
    // no stray word.
    EXPECT_EQ (splitWords ("  a \t b  c\r"), (V { "a", "b", "c" }));
    EXPECT_EQ (splitWords (" \t "), V {});
    // Each single blank separates, so doubled and trailing blanks leave empty words. The layout
    // reader behaves this way: a doubled blank shifts the fields after it by one. A tab does not
    // separate here.
    EXPECT_EQ (splitAtBlanks ("a  b "), (V { "a", "", "b", "" }));
    EXPECT_EQ (splitAtBlanks ("a\tb"), (V { "a\tb" }));
    EXPECT_EQ (splitAtBlanks (""), V {});
}

TEST (TextWords, Numbers)
{
    // `leading` is what the start of the word gives, or 0; `whole` tells whether the entire word
    // is a number. Leading spaces are allowed for the first only, so "  7" reads as 7 but is not
    // whole. An underflow such as 1e-99999 is still a valid number, namely 0.
    const struct { const char* word; float leading; bool whole; } cases[] = {
        { "1.5", 1.5f, true },   { "-2", -2.0f, true },    { "+3e2", 300.0f, true }, { "  7", 7.0f, false },
        { "12abc", 12.0f, false }, { "abc", 0.0f, false }, { "", 0.0f, false },      { "-", 0.0f, false },
        { ".5", 0.5f, true },    { "--1", 0.0f, false },   { "1e-99999", 0.0f, true }, { "-0", -0.0f, true },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (readLeadingFloat (c.word), c.leading) << c.word;
        // A marker value: a word that is refused must leave the caller's variable as it was.
        float value = 42.0f;
        EXPECT_EQ (readWholeFloat (c.word, value), c.whole) << c.word;
        EXPECT_EQ (value, c.whole ? c.leading : 42.0f) << c.word;
    }
    // Beyond the float range the result is infinite instead of an error, and "nan" and "inf" are
    // read as words too. A caller that needs finite values has to check for itself, as the
    // layout's scale does.
    EXPECT_TRUE (std::isinf (readLeadingFloat ("1e39")));
    EXPECT_TRUE (std::isinf (readLeadingFloat ("-1e99999")));
    EXPECT_LT (readLeadingFloat ("-1e99999"), 0.0f);
    EXPECT_TRUE (std::isnan (readLeadingFloat ("nan")));
    EXPECT_TRUE (std::isinf (readLeadingFloat ("inf")));

    // Unlike the float reader, a leading plus is not accepted and gives 0. Too many digits wrap in
    // 32 bits: 4294967297 is 2^32 + 1 and reads as 1.
    const struct { const char* word; int32_t value; } ints[] = {
        { "300", 300 }, { "-12", -12 }, { " 8x", 8 }, { "x8", 0 }, { "+5", 0 }, { "", 0 }, { "4294967297", 1 },
    };
    for (const auto& c : ints)
        EXPECT_EQ (readLeadingInt (c.word), c.value) << c.word;
}

namespace
{
// After the name come x, y, the radius and the direction in thousandths. The two blanks and CR LF
// at each end must not disturb the count of numbers, and the picture lines in between are not
// nozzles.
const char* const nozzleText =
    "qv31_black_l_400.webp 0 0 408 90 11698  \r\n"
    "nozzle_qv31_l_400_0 404 59 11 1000 0 0  \r\n"
    "nozzle_qv31_l_400_1 404 30 8 997 72 0  \r\n"
    "nozzle_qv31_l_400_2 19 46 5 1000 0 0  \r\n"
    "nozzle_qv31_l_400_3 19 47 5 990 10 0  \r\n"      // within 1.5 px of the one before: dropped
    "nozzle_qv31_l_400_4 19 47 6 980 20 0  \r\n"      // another radius: kept
    "nozzle_qv31_l_400_5 1 2 x 1 1 0  \r\n"           // a number that does not read: skipped
    "nozzle_qv31_l_400_6 1 2  \r\n"                   // too few numbers: skipped
    "nozzle_qv100_pl_400_0 5 5 5 1000 0 0  \r\n"
    "nozzle_qv100_l_400_0 7 8 9 1000 0 0  \r\n"
    "qv31_black_r_400.webp 0 0 408 90 11698  \r\n"
    "nozzle_qv31_r_400_0 4 59 11 -1000 0 0  \r\n";
} // namespace

TEST (NozzleReader, ReadsTheStemsLinesDropsDuplicatesAndKeepsTheLastDirection)
{
    const SpriteNozzles left = readNozzles (nozzleText, "qv31_l_400", true);
    // Of the seven lines for this stem, _3 goes as a duplicate, _5 and _6 as unreadable.
    ASSERT_EQ (left.nozzles.size(), 4u);
    EXPECT_EQ (left.nozzles[0].x, 404.0f);
    EXPECT_EQ (left.nozzles[1].radius, 8.0f);
    EXPECT_EQ (left.nozzles[2].y, 46.0f);
    // The last one kept is _4: same place as the dropped line, but radius 6 instead of 5.
    EXPECT_EQ (left.nozzles[3].radius, 6.0f);
    // From 980 and 20 in line _4, divided by 1000. The unreadable lines after it do not touch the
    // direction.
    EXPECT_FLOAT_EQ (left.dirX, 0.98f);
    EXPECT_FLOAT_EQ (left.dirY, 0.02f);

    const SpriteNozzles right = readNozzles (nozzleText, "qv31_r_400", false);
    ASSERT_EQ (right.nozzles.size(), 1u);
    EXPECT_EQ (right.dirX, -1.0f);

    // The prefix must match at the start, underscore included.
    const SpriteNozzles plain = readNozzles (nozzleText, "qv100_l_400", true);
    ASSERT_EQ (plain.nozzles.size(), 1u);
    EXPECT_EQ (plain.nozzles[0].x, 7.0f);
    EXPECT_EQ (readNozzles (nozzleText, "qv100_pl_400", true).nozzles[0].x, 5.0f);
    // The stem has to be followed by an underscore. Here the text goes on with another 0, so
    // "qv31_l_40" must not pick up the nozzles of "qv31_l_400".
    EXPECT_TRUE (readNozzles (nozzleText, "qv31_l_40", true).nozzles.empty());
}

TEST (NozzleReader, DirectionBeforeAnyLineDependsOnTheSide)
{
    const struct { bool first; float x; } cases[] = { { true, 1.0f }, { false, -1.0f } };
    for (const auto& c : cases)
    {
        // The only line holds an "x" for its radius and is skipped whole, so the direction stays
        // at its starting value: +1 or -1 along x by the flag, and 0 along y.
        const SpriteNozzles n = readNozzles ("nozzle_qv207_l_400_0 1 2 x 1 1 0\r\n", "qv207_l_400", c.first);
        EXPECT_TRUE (n.nozzles.empty());
        EXPECT_EQ (n.dirX, c.x);
        EXPECT_EQ (n.dirY, 0.0f);
    }
}

namespace
{
// Besides good lines this holds an unknown layer, a craft of kind 7 where 6 is the highest, a
// craft with nine numbers instead of ten and one commented out. None of these may leave a trace.
const char* const layoutText =
    "# baked by a tool\r\n"
    "ground 3648 1140\r\n"
    "dawn 570 285\r\n"
    "planet 753 398 376.24 198.8\r\n"
    "clouds 280 780\r\n"
    "tones 0.1 0.5 0.9\r\n"
    "amounts 0.2 0.5 0.95\r\n"
    "layer veils 0 195 1182\r\n"
    "layer towers 66 300 1174\r\n"
    "layer bank 206 300 1134\r\n"
    "layer mist 1 2 3\r\n"
    "craft craft_caravan_v0_l_near 0 0 0 0 1329 199 659 105 1313.28 -0\r\n"
    "craft craft_qv100_v1_r_far 6 1 1 1 320 69 181 34 0.5 0\r\n"
    "craft craft_bad 7 0 0 0 1 1 1 1 1 0\r\n"
    "craft craft_short 1 0 0 0 1 1 1 1 1\r\n"
    "#craft craft_commented 1 0 0 0 1 1 1 1 1 0\r\n";
} // namespace

TEST (LayoutReader, ReadsEveryLine)
{
    const PictureLayout layout = parsePictureLayout (layoutText);
    EXPECT_FLOAT_EQ (layout.planetX, 376.24f);
    EXPECT_FLOAT_EQ (layout.planetY, 198.8f);
    EXPECT_EQ (layout.cloudBand, 280);
    EXPECT_EQ (layout.tones, (std::array<float, 3> { 0.1f, 0.5f, 0.9f }));
    EXPECT_EQ (layout.amounts, (std::array<float, 3> { 0.2f, 0.5f, 0.95f }));
    // Layers are stored by name in a fixed order: veils, towers, bank. The numbers are top, bottom
    // and width.
    EXPECT_EQ (layout.layers[0].bottom, 195);
    EXPECT_EQ (layout.layers[1].top, 66);
    EXPECT_EQ (layout.layers[2].width, 1134);

    ASSERT_EQ (layout.crafts.size(), 2u);
    const LayoutCraft& caravan = layout.crafts[0];
    EXPECT_EQ (caravan.picture, "craft_caravan_v0_l_near");
    EXPECT_EQ (caravan.kind, 0);
    EXPECT_EQ (caravan.anchorX, 659.0f);
    EXPECT_EQ (caravan.anchorY, 105.0f);
    EXPECT_FLOAT_EQ (caravan.scale, 1313.28f);
    // The file says "-0", and an ordinary comparison with 0 could not tell whether the sign
    // survived.
    EXPECT_TRUE (std::signbit (caravan.turn));
    const LayoutCraft& jet = layout.crafts[1];
    // The key packs the fields as kind x 8 + variant x 4 + side x 2 + far, here 55.
    EXPECT_EQ (craftPictureKey (jet.kind, jet.variant, jet.side, jet.far), 6 * 8 + 4 + 2 + 1);
    EXPECT_EQ (jet.scale, 1.0f) << "the scale is at least 1";
    // A scale that is not a finite number does not cost the craft its line; it becomes 1. Raising
    // to at least 1 would not be enough, since infinity would pass.
    for (const char* scale : { "nan", "inf", "-inf", "x" })
    {
        const auto odd = parsePictureLayout (std::string ("craft c 0 0 0 0 1 1 0 0 ") + scale + " 0\n");
        ASSERT_EQ (odd.crafts.size(), 1u);
        EXPECT_EQ (odd.crafts[0].scale, 1.0f) << scale;
    }
}

TEST (LayoutReader, DefaultsAndShortLines)
{
    const PictureLayout empty = parsePictureLayout ("");
    EXPECT_EQ (empty.cloudBand, 300);
    EXPECT_EQ (empty.tones, (std::array<float, 3> { 0.0f, 0.687f, 1.0f }));
    EXPECT_EQ (empty.amounts, (std::array<float, 3> { 0.15f, 0.6f, 1.0f }));
    EXPECT_TRUE (empty.crafts.empty());

    // A line with too few numbers is ignored as a whole, so two tones do not replace the first two
    // defaults, and a planet line with three numbers sets nothing.
    const PictureLayout shortLines = parsePictureLayout ("clouds 0\r\ntones 0.3 0.4\r\nplanet 1 2 3\r\n"
                                                         "layer towers 1 2\r\namounts\r\n");
    EXPECT_EQ (shortLines.cloudBand, 1) << "a cloud band of at least one row";
    EXPECT_EQ (shortLines.tones, empty.tones);
    EXPECT_EQ (shortLines.planetX, 0.0f);
    EXPECT_EQ (shortLines.layers[1].width, 0);

    // Single blanks split: a doubled blank makes an empty word that reads as 0.
    const PictureLayout doubled = parsePictureLayout ("layer bank  206 300 1134\nclouds -5\n");
    EXPECT_EQ (doubled.layers[2].top, 0);
    EXPECT_EQ (doubled.layers[2].bottom, 206);
    EXPECT_EQ (doubled.cloudBand, 1);
}

TEST (LayoutReader, HostileNumbersDoNotOverflowTheKey)
{
    // The three huge fields are 2^31 - 1 each. Computed without sign, 48 + 7 x (2^31 - 1) keeps
    // its low 32 bits, which read as -2147483607.
    const PictureLayout layout = parsePictureLayout ("craft x 6 2147483647 2147483647 2147483647 1 1 0 0 1 0\n");
    ASSERT_EQ (layout.crafts.size(), 1u);
    const auto& c = layout.crafts[0];
    // Wraps round like the 32-bit arithmetic it is, without undefined behaviour.
    EXPECT_EQ (craftPictureKey (c.kind, c.variant, c.side, c.far), (int32_t) (48u + 0x7fffffffu * 7u));
}
