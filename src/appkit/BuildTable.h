#pragma once

#include "appkit/VersionBadge.h"

#include <array>
#include <functional>
#include <vector>

namespace keldaworks::appkit
{

/** The about panel's table of the build: one row for the product, one for an optional core
    library and one per listed library, each with its version, tag, commit and (for the product)
    the build time; the columns they need; and the same table as a plain-text build stamp. Pure
    text rules; the panel makes the labels and links from them. */
struct BuildTable
{
    enum Column { name, version, tag, commit, date, columnCount };

    struct Row
    {
        std::array<juce::String, columnCount> cells;
        juce::String versionLink;  // a release page, or empty: the version is a plain label
        juce::String commitLink;   // a commit page, or empty
        bool isProduct = false;

        const juce::String& operator[] (Column c) const noexcept { return cells[(size_t) c]; }
    };

    /** Where each column starts (from the table's left edge) and how wide it is. */
    struct Columns
    {
        std::array<int, columnCount> x {};
        std::array<int, columnCount> width {};
        int tableWidth = 0;
    };

    std::vector<Row> rows;

    /** The rows for a badge's record and the checker's running version. Links are made only when
        a row names its repository and `repositoryBase` (the base of the repositories' web pages)
        is not empty. */
    static BuildTable make (const VersionBadge::Config& config, const juce::String& runningVersion,
                            const juce::String& repositoryBase);

    /** Each column as wide as its widest cell (`textWidth`) + 10, or 0 when every cell of it is
        empty; 14 px between columns, none around an empty one. */
    Columns columns (const std::function<float (const juce::String&)>& textWidth) const;

    /** The build stamp: one line per row with the cells padded into columns (a column empty in
        every row adds nothing), then the subtitle line, the platform line and the page link's
        text when there is one; lines joined by "\n", none at the end. */
    juce::String stampText (const juce::String& subtitle, const juce::String& platformLine,
                            const juce::String& pageLinkText) const;

    /** Whether the running version is a release of its own, not a build between releases. */
    static bool isReleaseBuild (const juce::String& runningVersion);
};

/** The page link's text: the address before its first "?" and without a closing "/". */
juce::String pageLinkText (const juce::String& pageUrl);

} // namespace keldaworks::appkit
