#pragma once

#include <juce_core/juce_core.h>

/** The version texts of the stamp, the build table and the about panel: pure text rules, used
    by the components and tested without a window. */
namespace keldaworks::appkit
{

/** Whether `version` is a plain release number: an optional "v" or "V", then exactly three
    groups of 1 to 6 decimal digits joined by single dots, and nothing else. */
bool isReleaseNumber (const juce::String& version);

/** The stamp's two texts for a running version and a plug-in format. */
struct StampTexts
{
    juce::String shortText;  // "v0.1.5"; a "+" marks anything but a plain release: "v0.1.5+" for 0.1.5-dev
    juce::String fullText;   // shortText + " · " + format

    static StampTexts make (const juce::String& runningVersion, const juce::String& formatName);
};

/** The release a version belongs to, as its tag reads: `displayVersion` cut at the first "-"
    and the first "+", when that is a plain release number; else the display version itself.
    0.1.5 and 0.1.5-dev both give v0.1.5; beta stays beta. */
juce::String releaseTag (const juce::String& version);

/** A version text of the kind `git describe` writes, taken apart for the build table. */
struct ParsedVersion
{
    juce::String version;  // before the first "-" of the first word
    juce::String tag;      // "local", "dirty", "local+dirty" or empty
    juce::String commit;   // "g" and the hash after the last "-g", or empty
};

/** 1.4.0-12-gabc1234-dirty (local) gives 1.4.0, local+dirty, gabc1234. */
ParsedVersion parseVersion (const juce::String& text);

/** The panel's platform line: format · platform architecture[ · note]. */
juce::String platformLine (const juce::String& formatName, const juce::String& platform,
                           const juce::String& architecture, const juce::String& buildNote);

/** The middle dot between blanks that joins the parts of these lines. */
juce::String middleDotSeparator();

} // namespace keldaworks::appkit
