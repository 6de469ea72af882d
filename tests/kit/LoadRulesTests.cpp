// The latency badge's rules and the DSP-load panel's: texts, colours, bars, the snapshot of a
// source and the report.

#include "FakeLoadSource.h"

#include "appkit/LoadSnapshot.h"
#include "appkit/PerfTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace keldaworks::appkit;
using lumeral::testing::FakeLoadSource;

// U+00B7 written as its two UTF-8 bytes and decoded with fromUTF8, since juce::String takes a
// plain char literal to be ASCII.
const juce::String middleDot = juce::String::fromUTF8 ("\xc2\xb7");

TEST (PerfBadgeRules, ColourFollowsTheLoad)
{
    // Each limit belongs to the band above it: 49.99 is still low, 50 is mid, and 80 is already
    // high with no upper end. NaN counts as high, so a broken reading shows as a warning colour
    // and not as a calm one.
    const std::pair<float, juce::Colour> cases[] = {
        { 0.0f, perf::lowLoad },      { 49.99f, perf::lowLoad },   { 50.0f, perf::midLoad }, { 79.9f, perf::midLoad },
        { 80.0f, perf::highLoad },    { 250.0f, perf::highLoad },  { -5.0f, perf::lowLoad },
        { std::nanf (""), perf::highLoad },
    };
    for (const auto& [load, colour] : cases)
        EXPECT_EQ (perf::loadColour (load), colour) << load;
}

TEST (PerfBadgeRules, BadgeTextAndLatencyLine)
{
    // The load is rounded to one decimal, 12.46 to 12.5, and a whole number keeps its ".0". Two
    // spaces part the samples from the load.
    EXPECT_EQ (perf::badgeText (512, 12.46f), "512 smp  12.5%");
    EXPECT_EQ (perf::badgeText (0, 0.0f), "0 smp  0.0%");
    EXPECT_EQ (perf::badgeText (8888, 100.0f), "8888 smp  100.0%");

    // The milliseconds are samples x 1000 / rate: 512 at 48 kHz is 10.667, printed as 10.67. One
    // sample at 44.1 kHz still reads 0.02 with "(PDC)"; the ending changes to "(zero)" for no
    // latency.
    const std::tuple<int, float, juce::String> lines[] = {
        { 512, 512000.0f / 48000.0f, "Latency 512 smp  " + middleDot + "  10.67 ms  (PDC)" },
        { 1, 1000.0f / 44100.0f, "Latency 1 smp  " + middleDot + "  0.02 ms  (PDC)" },
        { 0, 0.0f, "Latency 0 smp  " + middleDot + "  0.00 ms  (zero)" },
    };
    for (const auto& [samples, ms, text] : lines)
        EXPECT_EQ (perf::latencyLine (samples, ms), text) << samples;
}

TEST (PerfBadgeRules, BarsFillUpToFullAndNeverBelowEmpty)
{
    // The fill is load / 100, held within 0 to 1, so 180 stops at a full bar. NaN gives an empty
    // bar here although loadColour gives it the high colour.
    const std::pair<float, float> cases[] = {
        { 0.0f, 0.0f }, { 50.0f, 0.5f }, { 100.0f, 1.0f }, { 180.0f, 1.0f }, { -20.0f, 0.0f }, { std::nanf (""), 0.0f },
    };
    for (const auto& [load, fill] : cases)
        EXPECT_FLOAT_EQ (perf::barFill (load), fill) << load;
    EXPECT_EQ (perf::loadText (-20.0f), "-20.0%");  // a negative value still shows its number
}

TEST (LoadPanelRules, GraphBarsAndWarmThresholds)
{
    struct Case
    {
        // The height is in the units of the graph height passed to forValue; over tells whether
        // the value lies above 100 percent.
        float percent, height;
        bool over;
    };
    // The graph's top stands for 150 percent, so in a height of 70 a load of 75 gives 70 x 75 /
    // 150 = 35, and 400 stays at 70. A value of 0.01 draws nothing while 0.02 does. Exactly 100 is
    // not over yet; 100.5 is.
    const Case bars[] = {
        { 0.0f, 0.0f, false },   { 0.01f, 0.0f, false },   { 0.02f, 70.0f * 0.02f / 150.0f, false },
        { 75.0f, 35.0f, false }, { 100.0f, 70.0f * 2.0f / 3.0f, false },
        { 100.5f, 70.0f * 100.5f / 150.0f, true },  { 150.0f, 70.0f, true },  { 400.0f, 70.0f, true },
        { -3.0f, 0.0f, false },  { std::nanf (""), 0.0f, false },
    };
    for (const auto& c : bars)
    {
        const auto bar = LoadBar::forValue (c.percent, 70.0f);
        // The tolerance must stay small: 0.01 percent drawn to scale would be about 0.0047 high,
        // and a looser one would no longer tell that from the 0 expected.
        EXPECT_NEAR (bar.height, c.height, 1e-4f) << c.percent;
        EXPECT_EQ (bar.over, c.over) << c.percent;
    }

    // Both limits are exclusive, unlike loadColour, which already changes at exactly 50. The raw
    // value decides: a peak of 100.4 is warm although the report's whole numbers would show it as
    // 100%.
    EXPECT_FALSE (isWarmMean (50.0f));
    EXPECT_TRUE (isWarmMean (50.1f));
    EXPECT_FALSE (isWarmPeak (100.0f));
    EXPECT_TRUE (isWarmPeak (100.4f));
}

TEST (LoadSnapshot, ReadsTheHistoryOldestFirstAndZerosWithoutASource)
{
    FakeLoadSource source (2);
    // Each slot holds its own index, so a value in the snapshot tells which slot it was read from.
    for (int i = 0; i < LoadSource::historySlots; ++i)
        source.history[(size_t) i] = (float) i;
    source.lastSlot = 9;  // slot 10 is the oldest

    // Entry i comes from slot (10 + i) mod 120. The wrap therefore falls between entries 109 and
    // 110: slot 119, then slot 0, with the newest slot, 9, at the end.
    const auto s = LoadSnapshot::read (&source, 2);
    EXPECT_FLOAT_EQ (s.history.front(), 10.0f);
    EXPECT_FLOAT_EQ (s.history[109], 119.0f);
    EXPECT_FLOAT_EQ (s.history[110], 0.0f);
    EXPECT_FLOAT_EQ (s.history.back(), 9.0f);

    // Without a source the requested stage count is kept, and means still has one entry more for
    // the total, so a panel can index it as usual.
    const auto none = LoadSnapshot::read (nullptr, 2);
    EXPECT_EQ (none.stages, 2);
    ASSERT_EQ (none.means.size(), 3u);
    for (const auto v : none.history)
        EXPECT_EQ (v, 0.0f);
    EXPECT_EQ (none.sampleRate, 0.0);
}

TEST (LoadSnapshot, AStageCountOutOfRangeIsCutAndTheTotalStaysTheTotal)
{
    FakeLoadSource source (2);
    // Two stages, then the total in the last place.
    source.means = { 10.0f, 20.0f, 30.0f };
    source.lastSlot = 250;   // read modulo the ring

    // The panel was made for three stages; the source has two: the third reads 0.
    const auto s = LoadSnapshot::read (&source, 3);
    // The total moves to the end of the longer list. Copying the source's means index by index
    // would show 30 as the third stage and leave the total at 0.
    ASSERT_EQ (s.means.size(), 4u);
    EXPECT_FLOAT_EQ (s.means[2], 0.0f);
    EXPECT_FLOAT_EQ (s.means[3], 30.0f);

    // The requested count is clamped to 0..maxLoadStages whatever the source has: 1000 gives the
    // maximum though this source has two stages.
    EXPECT_EQ (LoadSnapshot::read (&source, -4).stages, 0);
    EXPECT_EQ (LoadSnapshot::read (&source, 1000).stages, maxLoadStages);
}

TEST (LoadReport, HasItsExactText)
{
    FakeLoadSource source (2);
    // Values picked for their rounding: means print with one decimal (3.06 as 3.1), peaks as whole
    // numbers (25.6 as 26, 126.49 as 126). The tie 100.5 prints as 100, the even neighbour.
    source.means = { 12.34f, 3.06f, 15.4f };
    source.peaks = { 25.6f, 100.5f, 126.49f };
    source.overrunCount = 3;
    source.rate = 48000.0;
    source.block = 512;

    const auto report = loadReport ("Lumeral", { "CHAIN", "OTHER" }, "TOTAL", LoadSnapshot::read (&source, 2));
    // The figures are right-aligned: the mean ends at character 19 of a row and the worst at 28,
    // under the ends of their headings.
    EXPECT_EQ (report, "Lumeral DSP report  |  48.0 kHz  |  block 512\n"
                       "STAGE          MEAN    WORST\n"
                       "CHAIN         12.3%      26%\n"
                       "OTHER          3.1%     100%\n"
                       "TOTAL         15.4%     126%\n"
                       "OVERRUNS 3\n");
}

TEST (LoadReport, MissingNamesAreEmptyAndAnUnpreparedMeterReadsZero)
{
    FakeLoadSource source (2);
    // One name for two stages: the second row is still printed, its name left blank but padded, so
    // the columns stay in line.
    const auto report = loadReport ("Product", { "ONLY" }, "TOTAL", LoadSnapshot::read (&source, 2));
    EXPECT_EQ (report, "Product DSP report  |  0.0 kHz  |  block 0\n"
                       "STAGE          MEAN    WORST\n"
                       "ONLY           0.0%       0%\n"
                       "               0.0%       0%\n"
                       "TOTAL          0.0%       0%\n"
                       "OVERRUNS 0\n");
}

TEST (LoadReport, LongNamesAreCutWhereACharacterBegins)
{
    // 2-byte and 3-byte characters straddling the line's byte limit: each cut keeps whole
    // characters, the line (with its newline) stays within 159 bytes and the rows stay apart.
    const juce::String cyrillic = juce::String::fromUTF8 ("\xd0\x96");   // Ж, 2 bytes
    const juce::String euro = juce::String::fromUTF8 ("\xe2\x82\xac");   // €, 3 bytes
    FakeLoadSource source (2);
    // Each name alone is longer than a line. One or two leading "x" shift the three-byte
    // characters, so the limit falls at a different place within a character each time.
    for (const auto& [name, unit] : { std::pair { juce::String::repeatedString (cyrillic, 100), 2 },
                                      std::pair { "x" + juce::String::repeatedString (euro, 70), 3 },
                                      std::pair { "xx" + juce::String::repeatedString (euro, 70), 3 } })
    {
        const auto report = loadReport ("P", { name, "OTHER" }, "TOTAL", LoadSnapshot::read (&source, 2));
        const auto lines = juce::StringArray::fromLines (report);
        ASSERT_GE (lines.size(), 5);
        const auto& cut = lines[2];
        const auto bytes = cut.toStdString();
        // The 1 is the newline that fromLines has removed.
        EXPECT_LE ((int) bytes.size() + 1, maxReportLineBytes) << unit;
        // At most one byte less than a whole character may be lost. With 158 bytes before the
        // newline, one "x" and 52 euro signs take 157, and a 53rd would not fit.
        EXPECT_GT ((int) bytes.size() + 1, maxReportLineBytes - unit) << "cut no shorter than it must be";
        EXPECT_EQ (juce::String::fromUTF8 (bytes.data(), (int) bytes.size()), cut);
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (bytes.data(), (int) bytes.size()));
        // The name fills the whole line, so the row's figures are cut off with the rest of the
        // name.
        EXPECT_TRUE (name.startsWith (cut)) << "only whole characters of the name";
        EXPECT_TRUE (lines[3].startsWith ("OTHER")) << "the next row keeps its own line";
    }
}

TEST (LoadReport, CutUtf8KeepsWholeCharacters)
{
    // The literal is split after \xac because "c" and "d" are hex digits and would be read as part
    // of the escape.
    const auto text = juce::String::fromUTF8 ("ab\xe2\x82\xac" "cd");  // a b € c d: 7 bytes
    // The limit counts bytes, not characters. The euro sign takes bytes 3 to 5, so limits 3 and 4
    // fall inside it and go back to "ab", while 5 keeps it.
    const std::pair<int, const char*> cases[] = {
        { 7, "ab\xe2\x82\xac" "cd" }, { 6, "ab\xe2\x82\xac" "c" }, { 5, "ab\xe2\x82\xac" },
        { 4, "ab" }, { 3, "ab" }, { 2, "ab" }, { 0, "" },
    };
    for (const auto& [limit, expected] : cases)
        EXPECT_EQ (cutUtf8 (text, limit), juce::String::fromUTF8 (expected)) << limit;
}

} // namespace
