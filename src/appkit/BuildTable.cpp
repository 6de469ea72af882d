/*
 * Collects version facts into rows of text cells, then lays them out twice: in pixels for the
 * panel and in characters for the stamp. make puts the product first, then the core library if it
 * has a version, then the components in their configured order. rowFor does the shared work of
 * parsing and linking. Both layouts measure the finished rows, so they must run after make.
 */
#include "appkit/BuildTable.h"

#include "appkit/BuildDate.h"
#include "appkit/DisplayVersion.h"
#include "appkit/NumberText.h"
#include "appkit/VersionTexts.h"

#include <cmath>

namespace keldaworks::appkit
{

namespace
{
// Builds one row. A tag or commit passed in wins over the one parsed from the version text, and
// the links use the cells as finally chosen. An empty repository or base leaves both links empty.
BuildTable::Row rowFor (const juce::String& name, const juce::String& versionText, const juce::String& repository,
                        const juce::String& commit, const juce::String& tag, const juce::String& repositoryBase)
{
    const auto parsed = parseVersion (versionText);
    BuildTable::Row row;
    row.cells[BuildTable::name] = name;
    row.cells[BuildTable::version] = parsed.version;
    row.cells[BuildTable::tag] = tag.isNotEmpty() ? tag : parsed.tag;
    row.cells[BuildTable::commit] = commit.isNotEmpty() ? commit : parsed.commit;

    const auto repo = repository.trim();
    if (repo.isNotEmpty() && repositoryBase.isNotEmpty())
    {
        const auto page = repositoryBase + "/" + repo;
        if (row[BuildTable::version].isNotEmpty())
            row.versionLink = page + "/releases/tag/" + row[BuildTable::version];
        // The "g" that git describe puts before a hash is not part of it: "g1a2b3c" links to
        // commit 1a2b3c. Hex digits contain no g, so a bare hash stays whole.
        if (row[BuildTable::commit].isNotEmpty())
            row.commitLink = page + "/commit/" + (row[BuildTable::commit].startsWith ("g") ? row[BuildTable::commit].substring (1)
                                                                                          : row[BuildTable::commit]);
    }
    return row;
}
} // namespace

BuildTable BuildTable::make (const VersionBadge::Config& config, const juce::String& runningVersion,
                             const juce::String& repositoryBase)
{
    BuildTable table;

    // The product itself: the checker asks the maker's endpoint, not a repository, so no links.
    auto product = rowFor (config.productName, runningVersion, {}, {}, {}, {});
    // Overrides what rowFor parsed: the version in every case, the tag and commit below just when
    // the config has something to say; otherwise the parsed ones stay.
    product.cells[version] = releaseTag (runningVersion);
    if (config.buildDirty)
        product.cells[tag] = "dirty";
    if (config.buildCommit.isNotEmpty())
        product.cells[commit] = "g" + config.buildCommit;
    // An unset date of 0 gives the text "0", so this cell is not empty even then.
    product.cells[date] = formatBuildDate (config.buildDate);
    product.isProduct = true;
    table.rows.push_back (product);

    if (config.coreVersion.isNotEmpty())
        table.rows.push_back (rowFor (config.coreLabel.trimEnd(), config.coreVersion, config.coreRepository, {}, {},
                                      repositoryBase));

    for (const auto& c : config.components)
        table.rows.push_back (rowFor (c.name, c.version, c.repository, c.commit, c.tag, repositoryBase));
    return table;
}

// Walks the columns from left to right, with x as the right edge of what is placed so far. With
// widest texts of 50.2 and 30 px, name gets width 61 at 0 and version width 40 at 75; an empty tag
// column sits at 115 with width 0, and commit starts at 129.
BuildTable::Columns BuildTable::columns (const std::function<float (const juce::String&)>& textWidth) const
{
    Columns result;
    int x = 0;
    bool any = false;
    for (int c = 0; c < columnCount; ++c)
    {
        float widest = 0.0f;
        bool filled = false;
        for (const auto& row : rows)
            if (row.cells[(size_t) c].isNotEmpty())
            {
                filled = true;
                widest = juce::jmax (widest, textWidth (row.cells[(size_t) c]));
            }
        if (! filled)
        {
            result.x[(size_t) c] = x;
            continue;
        }
        // The gap goes in before a filled column once another precedes it, so the table has none
        // at either end and tableWidth counts none after the last.
        if (any)
            x += 14;
        result.x[(size_t) c] = x;
        result.width[(size_t) c] = (int) std::ceil (widest) + 10;
        x += result.width[(size_t) c];
        result.tableWidth = x;
        any = true;
    }
    return result;
}

juce::String BuildTable::stampText (const juce::String& subtitle, const juce::String& platformLine,
                                    const juce::String& pageLinkText) const
{
    // Widths here are counted in characters, so the stamp's columns line up in a fixed-pitch font.
    std::array<int, columnCount> longest {};
    for (const auto& row : rows)
        for (int c = 0; c < columnCount; ++c)
            longest[(size_t) c] = juce::jmax (longest[(size_t) c], row.cells[(size_t) c].length());

    juce::StringArray lines;
    for (const auto& row : rows)
    {
        juce::String line = padRight (row[name], longest[name] + 2) + padRight (row[version], longest[version] + 2);
        for (const auto c : { tag, commit })
            if (longest[(size_t) c] > 0)
                line += padRight (row[c], longest[(size_t) c] + 2);
        line += row[date];
        // Rows without a date end in the padding of their last cell, which is cut here.
        lines.add (line.trimEnd());
    }
    // These two lines are added even when empty and then leave a blank line; the link line is
    // skipped instead.
    lines.add (subtitle);
    lines.add (platformLine);
    if (pageLinkText.isNotEmpty())
        lines.add (pageLinkText);
    return lines.joinIntoString ("\n");
}

bool BuildTable::isReleaseBuild (const juce::String& runningVersion)
{
    return releaseTag (runningVersion) == displayVersion (runningVersion);
}

juce::String pageLinkText (const juce::String& pageUrl)
{
    // The query has to go first, so that a slash before it becomes the last character:
    // "path/page/?v=2" gives "path/page". Text without a "?" is kept whole up to the trimming.
    return pageUrl.upToFirstOccurrenceOf ("?", false, false).trimCharactersAtEnd ("/");
}

} // namespace keldaworks::appkit
