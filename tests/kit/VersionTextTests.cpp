// The version texts of the stamp and the build table, and numbers written without the locale.

#include "appkit/BuildTable.h"
#include "appkit/NumberText.h"
#include "appkit/VersionTexts.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>

namespace
{
using namespace keldaworks::appkit;

// The middle dot as its two UTF-8 bytes. It needs fromUTF8, since a plain char literal given to
// juce::String is expected to be ASCII.
const juce::String dot = juce::String::fromUTF8 ("\xc2\xb7");

TEST (StampTexts, ShortTextMarksAnythingButAPlainRelease)
{
    struct Case
    {
        const char* version;
        const char* shortText;
    };
    // A plain release is three numbers, with spaces around it and a leading v or V ignored.
    // Anything else gets a "+": "0.1.5-dev" is cut at the hyphen and becomes "v0.1.5+", and "1.2"
    // becomes "v1.2+". A number may have six digits, but seven count as not plain. With nothing
    // before the hyphen, or no text at all, 0.0.0 stands in.
    const Case cases[] = {
        { "0.1.5", "v0.1.5" },           { "v0.1.5", "v0.1.5" },       { "V0.1.5", "v0.1.5" },
        { "  0.1.5  ", "v0.1.5" },       { "0.1.5-dev", "v0.1.5+" },   { "v1.2.3-rc1", "v1.2.3+" },
        { "1.2", "v1.2+" },              { "1.2.3.4", "v1.2.3.4+" },   { "1234567.0.0", "v1234567.0.0+" },
        { "123456.0.0", "v123456.0.0" }, { "", "v0.0.0+" },            { "v", "v0.0.0+" },
        { "-beta", "v0.0.0+" },          { "beta", "vbeta+" },         { "1..2", "v1..2+" },
    };
    for (const auto& c : cases)
    {
        const auto texts = StampTexts::make (c.version, "Standalone");
        EXPECT_EQ (texts.shortText, c.shortText) << "'" << c.version << "'";
        EXPECT_EQ (texts.fullText, juce::String (c.shortText) + " " + dot + " Standalone") << "'" << c.version << "'";
    }
}

TEST (ReleaseTag, IsTheReleaseAVersionBelongsTo)
{
    // The part from "-" or "+" on is cut only after a full three-number version: "0.1.5-dev" gives
    // "v0.1.5", but "1.2-dev" stays whole as "v1.2-dev". A text that starts with a letter, such as
    // "beta", gets no "v", unlike in the stamp. A note after a space is kept.
    const std::pair<const char*, const char*> cases[] = {
        { "0.1.5", "v0.1.5" },   { "0.1.5-dev", "v0.1.5" },   { "v0.1.5+build.7", "v0.1.5" }, { "V1.2.3-rc1+x", "v1.2.3" },
        { "beta", "beta" },      { "1.2-dev", "v1.2-dev" },    { "", "" },                     { " 2.0.0 ", "v2.0.0" },
        { "1.2.3.4", "v1.2.3.4" }, { "0.1.5 (local)", "v0.1.5 (local)" },
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ (releaseTag (in), out) << "'" << in << "'";
}

TEST (ReleaseTag, AReleaseBuildIsOneWhoseTagIsItsWholeVersion)
{
    // Only a version that names a release and says more is a build between releases; one that
    // names no release at all (1.2, beta) counts as its own release.
    const std::pair<const char*, bool> cases[] = {
        { "0.1.5", true }, { "v0.1.5", true }, { "0.1.5-dev", false }, { "v1.2.3-rc1", false }, { "0.1.5+7", false },
        { "1.2", true },   { "beta", true },   { "", true },
    };
    // For "0.1.5-dev" the tag is "v0.1.5", which lacks the suffix, so the result is false. For
    // "1.2" nothing is cut, so the result is true.
    for (const auto& [in, release] : cases)
        EXPECT_EQ (BuildTable::isReleaseBuild (in), release) << "'" << in << "'";
}

TEST (ParseVersion, TakesADescribedVersionApart)
{
    struct Case
    {
        const char* text;
        const char* version;
        const char* tag;
        const char* commit;
    };
    // In the first case the version ends at the first hyphen, the commit keeps its "g", and the
    // two marks are joined as "local+dirty", in that order although "dirty" comes first in the
    // text. The 12 appears in none of the three fields. The marks are found in any letter case and
    // written in lower case.
    const Case cases[] = {
        { "1.4.0-12-gabc1234-dirty (local)", "1.4.0", "local+dirty", "gabc1234" },
        { "1.4.0-12-gabc1234-dirty", "1.4.0", "dirty", "gabc1234" },
        { "1.4.0-12-gabc1234", "1.4.0", "", "gabc1234" },
        { "1.4.0 (LOCAL)", "1.4.0", "local", "" },
        { "1.4.0-DIRTY", "1.4.0", "dirty", "" },
        { "v9.0.5", "v9.0.5", "", "" },
        { "  2.0.0-3-gdeadbee  ", "2.0.0", "", "gdeadbee" },
        { "-gabc", "", "", "" },                                // "-g" at the very start is no commit
        { "1.0-g1-g2", "1.0", "", "g2" },                        // the last "-g" counts
        { "1.0-gabc (local)-gdef", "1.0", "local", "gabc" },     // only the first word is read for the commit
        { "", "", "", "" },
    };
    for (const auto& c : cases)
    {
        const auto p = parseVersion (c.text);
        EXPECT_EQ (p.version, c.version) << c.text;
        EXPECT_EQ (p.tag, c.tag) << c.text;
        EXPECT_EQ (p.commit, c.commit) << c.text;
    }
}

TEST (PlatformLine, JoinsFormatPlatformAndTheNote)
{
    // An empty note also drops the dot before it, so the line does not end in a separator.
    EXPECT_EQ (platformLine ("Standalone", "Linux", "x86_64", {}), "Standalone " + dot + " Linux x86_64");
    EXPECT_EQ (platformLine ("VST3", "Windows", "x86_64", "beta"), "VST3 " + dot + " Windows x86_64 " + dot + " beta");
}

// A decimal comma wherever C++ streams take their numbers from the global locale.
struct CommaDecimals : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // An octal escape for a char of value 3, meaning groups of three digits. The character '3'
    // would mean groups of 51.
    std::string do_grouping() const override { return "\3"; }
};

class UnderACommaLocale : public ::testing::Test
{
protected:
    // The new locale owns the facet and deletes it with its last copy, so there is no delete here.
    // global() returns the locale that was in force, which TearDown() needs.
    void SetUp() override { previous = std::locale::global (std::locale (std::locale::classic(), new CommaDecimals)); }
    // The global locale belongs to the whole process, so leaving the comma in place would change
    // the numbers of later tests.
    void TearDown() override { std::locale::global (previous); }
    std::locale previous;
};

TEST_F (UnderACommaLocale, FixedTextAlwaysWritesADecimalPoint)
{
    // The fixture really switches the numbers of a default stream ...
    std::ostringstream stream;
    stream.setf (std::ios_base::fixed);
    stream.precision (1);
    stream << 1234.5;
    // An ASSERT, because the cases below would prove nothing if the comma locale were not in
    // force.
    ASSERT_EQ (stream.str(), "1.234,5");

    // ... and the kit's numbers stay as printf in the C locale writes them.
    struct Case
    {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding works on the exact binary value. 0.25 is a true tie and goes to the even digit,
    // "0.2", while 0.05 is stored slightly above its decimal value and gives "0.1". A small
    // negative number keeps its sign as "-0.0".
    const Case cases[] = {
        { 12.34, 1, "12.3" },     { 25.6, 0, "26" },        { 48000.0 / 1000.0, 1, "48.0" }, { 1234.5, 1, "1234.5" },
        { 0.05, 1, "0.1" },       { 0.25, 1, "0.2" },       { 100.4, 0, "100" },             { -3.25, 2, "-3.25" },
        { 10.666, 2, "10.67" },   { 0.0, 1, "0.0" },        { 1e9, 0, "1000000000" },        { -0.04, 1, "-0.0" },
        { std::nan (""), 1, "nan" }, { HUGE_VAL, 1, "inf" }, { -HUGE_VAL, 0, "-inf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fixedText (c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

TEST (Padding, PadsToAtLeastTheWidth)
{
    // "12.3" has four characters, so width 7 adds three spaces in front. A text longer than the
    // width is returned whole, not cut.
    EXPECT_EQ (padLeft ("12.3", 7), "   12.3");
    EXPECT_EQ (padRight ("CHAIN", 10), "CHAIN     ");
    EXPECT_EQ (padLeft ("toolongtext", 4), "toolongtext");
    EXPECT_EQ (padRight ("", 0), "");
}

} // namespace
