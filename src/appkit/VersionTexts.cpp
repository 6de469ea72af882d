/*
 * Turns raw version strings into the short texts that the stamp, release tag and build table show.
 * The functions keep no state; each cuts its input at fixed separators, and `isReleaseNumber`
 * decides whether the result counts as a plain release.
 */
#include "appkit/VersionTexts.h"

#include "appkit/DisplayVersion.h"
#include "update/Versions.h"

namespace keldaworks::appkit
{

bool isReleaseNumber (const juce::String& version)
{
    return update_rules::readVersion (version.toStdString()).has_value();
}

juce::String middleDotSeparator()
{
    return juce::String::fromUTF8 (" \xc2\xb7 ");
}

StampTexts StampTexts::make (const juce::String& runningVersion, const juce::String& formatName)
{
    const auto v = runningVersion.trim();
    // A leading v is dropped because one is put back below; "v0.1.5" must not become "vv0.1.5".
    auto body = v.startsWithIgnoreCase ("v") ? v.substring (1) : v;
    body = body.upToFirstOccurrenceOf ("-", false, false);

    StampTexts t;
    // The test looks at the uncut `v`: 0.1.5-dev is shown as "v0.1.5+", and an empty version as
    // "v0.0.0+".
    t.shortText = "v" + (body.isEmpty() ? juce::String ("0.0.0") : body) + (isReleaseNumber (v) ? "" : "+");
    t.fullText = t.shortText + middleDotSeparator() + formatName;
    return t;
}

juce::String releaseTag (const juce::String& version)
{
    const auto shown = displayVersion (version);
    const auto release = shown.upToFirstOccurrenceOf ("-", false, false).upToFirstOccurrenceOf ("+", false, false);
    return isReleaseNumber (release) ? release : shown;
}

ParsedVersion parseVersion (const juce::String& text)
{
    const auto s = text.trim();
    const auto first = s.upToFirstOccurrenceOf (" ", false, false);

    ParsedVersion p;
    p.version = first.upToFirstOccurrenceOf ("-", false, false);
    // Looked for in the whole text, since `first` ends at the blank before "(local)". It runs
    // before the dirty test, which joins the two tags.
    if (s.containsIgnoreCase ("(local)"))
        p.tag = "local";
    if (first.endsWithIgnoreCase ("-dirty"))
        p.tag = p.tag == "local" ? "local+dirty" : "dirty";

    // In 1.4.0-12-gabc1234-dirty the last "-g" is at 8; the text from 9, cut at the next dash, is
    // gabc1234.
    const int dashG = first.lastIndexOf ("-g");
    if (dashG > 0)
        p.commit = first.substring (dashG + 1).upToFirstOccurrenceOf ("-", false, false);
    return p;
}

juce::String platformLine (const juce::String& formatName, const juce::String& platform,
                           const juce::String& architecture, const juce::String& buildNote)
{
    auto line = formatName + middleDotSeparator() + platform + " " + architecture;
    if (buildNote.isNotEmpty())
        line += middleDotSeparator() + buildNote;
    return line;
}

} // namespace keldaworks::appkit
