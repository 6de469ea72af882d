// The about panel's build table: its rows and links, its columns and the build stamp text.

#include "appkit/BuildDate.h"
#include "appkit/BuildTable.h"

#include <gtest/gtest.h>

namespace
{
using namespace keldaworks::appkit;
using Row = BuildTable::Row;

const juce::String repoBase = "https://github.example";

VersionBadge::Config productConfig()
{
    VersionBadge::Config c;
    c.productName = "Lumeral";
    c.buildCommit = "c0ffee1";
    c.buildDate = 20251218012123;
    c.components.push_back ({ "JUCE", "v9.0.5", {}, {}, {} });
    return c;
}

// Every character counts one unit: the table's own arithmetic, with no font in the way.
float oneUnitPerCharacter (const juce::String& s)
{
    return (float) s.length();
}

TEST (BuildTable, TheProductRowShowsItsReleaseCommitAndLocalBuildTime)
{
    const auto table = BuildTable::make (productConfig(), "0.1.5", repoBase);
    ASSERT_EQ (table.rows.size(), 2u);
    const auto& product = table.rows[0];
    EXPECT_TRUE (product.isProduct);
    EXPECT_EQ (product[BuildTable::name], "Lumeral");
    EXPECT_EQ (product[BuildTable::version], "v0.1.5");
    EXPECT_EQ (product[BuildTable::tag], "");
    EXPECT_EQ (product[BuildTable::commit], "gc0ffee1");
    EXPECT_EQ (product[BuildTable::date], formatBuildDate (20251218012123));
    // The checker asks the maker's endpoint, not a repository: the product row links nowhere.
    EXPECT_EQ (product.versionLink, "");
    EXPECT_EQ (product.commitLink, "");

    const auto& juce = table.rows[1];
    EXPECT_FALSE (juce.isProduct);
    EXPECT_EQ (juce[BuildTable::version], "v9.0.5");
    EXPECT_EQ (juce.versionLink, "");   // no repository: plain labels
    EXPECT_EQ (juce[BuildTable::date], "");
}

TEST (BuildTable, ProductRowVariants)
{
    struct Case
    {
        const char* running;
        bool dirty;
        const char* commit;
        juce::int64 date;
        const char* version;
        const char* tag;
        const char* commitCell;
        const char* dateCell;
    };
    const Case cases[] = {
        { "0.1.5-dev", false, "c0ffee1", 0, "v0.1.5", "", "gc0ffee1", "0" },
        { "0.1.5", true, "", 20260230120000, "v0.1.5", "dirty", "", "20260230120000" },
        { "0.1.5-3-gabc1234 (local)", false, "", 1, "v0.1.5", "local", "gabc1234", "1" },
        { "0.1.5-3-gabc1234 (local)", true, "fedcba9", 0, "v0.1.5", "dirty", "gfedcba9", "0" },
        { "beta", false, "", 0, "beta", "", "", "0" },
    };
    for (const auto& c : cases)
    {
        auto config = productConfig();
        config.buildDirty = c.dirty;
        config.buildCommit = c.commit;
        config.buildDate = c.date;
        const auto table = BuildTable::make (config, c.running, repoBase);
        const auto& row = table.rows[0];
        EXPECT_EQ (row[BuildTable::version], c.version) << c.running;
        EXPECT_EQ (row[BuildTable::tag], c.tag) << c.running;
        EXPECT_EQ (row[BuildTable::commit], c.commitCell) << c.running;
        EXPECT_EQ (row[BuildTable::date], c.dateCell) << c.running;
    }
}

TEST (BuildTable, ALibraryWithARepositoryLinksToItsReleaseAndCommit)
{
    auto config = productConfig();
    config.components = { { "engine", "1.4.0-12-gabc1234-dirty", "maker/engine", {}, {} },
                          { "tools", "2.0.0", "maker/tools", "gfeed123", "local" },
                          { "bare", "", "maker/bare", {}, {} } };
    const auto table = BuildTable::make (config, "0.1.5", repoBase);
    ASSERT_EQ (table.rows.size(), 4u);

    const auto& engine = table.rows[1];
    EXPECT_EQ (engine[BuildTable::version], "1.4.0");
    EXPECT_EQ (engine[BuildTable::tag], "dirty");
    EXPECT_EQ (engine[BuildTable::commit], "gabc1234");
    EXPECT_EQ (engine.versionLink, repoBase + "/maker/engine/releases/tag/1.4.0");
    EXPECT_EQ (engine.commitLink, repoBase + "/maker/engine/commit/abc1234");

    const auto& tools = table.rows[2];  // the entry's own commit and tag win over the parsed ones
    EXPECT_EQ (tools[BuildTable::tag], "local");
    EXPECT_EQ (tools[BuildTable::commit], "gfeed123");
    EXPECT_EQ (tools.commitLink, repoBase + "/maker/tools/commit/feed123");

    const auto& bare = table.rows[3];  // nothing to link: no version, no commit
    EXPECT_EQ (bare.versionLink, "");
    EXPECT_EQ (bare.commitLink, "");

    // Without a base for the repositories' pages there are no links at all.
    for (const auto& row : BuildTable::make (config, "0.1.5", {}).rows)
    {
        EXPECT_EQ (row.versionLink, "") << row[BuildTable::name];
        EXPECT_EQ (row.commitLink, "") << row[BuildTable::name];
    }
}

TEST (BuildTable, TheCoreRowComesSecondOnlyWithAVersion)
{
    auto config = productConfig();
    EXPECT_EQ (BuildTable::make (config, "0.1.5", repoBase).rows.size(), 2u);
    config.coreVersion = "3.1.0-2-g1234567";
    config.coreRepository = "maker/core";
    const auto table = BuildTable::make (config, "0.1.5", repoBase);
    ASSERT_EQ (table.rows.size(), 3u);
    EXPECT_EQ (table.rows[1][BuildTable::name], "core");   // the label's trailing blank goes
    EXPECT_EQ (table.rows[1][BuildTable::version], "3.1.0");
    EXPECT_EQ (table.rows[1].commitLink, repoBase + "/maker/core/commit/1234567");
    EXPECT_EQ (table.rows[2][BuildTable::name], "JUCE");
}

TEST (BuildTable, ColumnsTakeTheirWidestCellAndEmptyOnesTakeNothing)
{
    auto config = productConfig();
    config.buildCommit = {};
    config.components = { { "JUCE", "v9.0.5", {}, {}, {} }, { "empty", "", {}, {}, {} } };
    auto table = BuildTable::make (config, "0.1.5", {});

    // name "Lumeral" 7, version "v0.1.5"/"v9.0.5" 6, no tags, no commits, the date.
    const auto dateWidth = formatBuildDate (20251218012123).length();
    auto columns = table.columns (oneUnitPerCharacter);
    EXPECT_EQ (columns.x[BuildTable::name], 0);
    EXPECT_EQ (columns.width[BuildTable::name], 17);
    EXPECT_EQ (columns.x[BuildTable::version], 31);
    EXPECT_EQ (columns.width[BuildTable::version], 16);
    EXPECT_EQ (columns.width[BuildTable::tag], 0);
    EXPECT_EQ (columns.width[BuildTable::commit], 0);
    EXPECT_EQ (columns.x[BuildTable::date], 61);
    EXPECT_EQ (columns.width[BuildTable::date], dateWidth + 10);
    EXPECT_EQ (columns.tableWidth, 61 + dateWidth + 10);

    // A dirty build gives the tag column its width, and the date moves right by it and a gap.
    config.buildDirty = true;
    table = BuildTable::make (config, "0.1.5", {});
    columns = table.columns (oneUnitPerCharacter);
    EXPECT_EQ (columns.x[BuildTable::tag], 61);
    EXPECT_EQ (columns.width[BuildTable::tag], 15);
    EXPECT_EQ (columns.x[BuildTable::date], 90);
}

TEST (BuildStamp, RowsPadIntoColumnsThenSubtitlePlatformAndPage)
{
    auto config = productConfig();
    const auto table = BuildTable::make (config, "0.1.5", repoBase);
    const auto date = formatBuildDate (20251218012123);

    // name 7 + 2, version 6 + 2, no tags (no padding), commit 8 + 2, then the date.
    const auto expected = juce::StringArray { "Lumeral  v0.1.5  gc0ffee1  " + date,
                                              "JUCE     v9.0.5",
                                              "",
                                              "Standalone on Linux",
                                              "https://lumeral.example" }
                              .joinIntoString ("\n");
    EXPECT_EQ (table.stampText ({}, "Standalone on Linux", "https://lumeral.example"), expected);

    // A tag in one row pads every row; no page link, no last line; a subtitle has its line.
    config.buildDirty = true;
    const auto dirty = BuildTable::make (config, "0.1.5", repoBase).stampText ("Preview", "P", {});
    EXPECT_EQ (dirty, "Lumeral  v0.1.5  dirty  gc0ffee1  " + date + "\nJUCE     v9.0.5\nPreview\nP");
}

TEST (BuildStamp, PageLinkTextDropsTheQueryAndTheClosingSlash)
{
    EXPECT_EQ (pageLinkText ("https://maker.example/lumeral/?utm_source=lumeral&utm_medium=plugin"),
               "https://maker.example/lumeral");
    EXPECT_EQ (pageLinkText ("https://maker.example/lumeral"), "https://maker.example/lumeral");
    EXPECT_EQ (pageLinkText ("https://maker.example/?a=b/"), "https://maker.example");
}

} // namespace
