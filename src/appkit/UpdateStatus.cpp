/*
 * Turns the outcome of a check into one thing to show: either a translated message with a colour
 * or a link with its text. `checking` raises the busy flag and `apply` lowers it, so the two
 * belong in that order around a check. `showUpdate` stores the release apart from the shown link,
 * which lets `apply` bring it back later.
 */
#include "appkit/UpdateStatus.h"

#include "appkit/Localisation.h"
#include "appkit/Translations.h"

namespace keldaworks::appkit
{

namespace keys = translations::keys;

void UpdateStatus::say (const char* englishText, juce::Colour colour)
{
    what = Shown::message;
    message = tr (englishText);
    tint = colour;
    link = {};
}

void UpdateStatus::checking()
{
    busy = true;
    say (keys::checkingForUpdates, neutral);
}

void UpdateStatus::showUpdate (const juce::String& version, const juce::URL& address)
{
    what = Shown::link;
    message = fillPlaceholders (tr (isReleaseBuild ? keys::updateAvailable : keys::latestRelease), { { "version", version } });
    link = address;
    remembered = version;
    rememberedAddress = address;
}

void UpdateStatus::apply (const UpdateChecker::Result& result, const juce::String& releasesPage)
{
    busy = false;
    if (result.ok && result.newer)
    {
        showUpdate (result.latest, juce::URL (result.pageUrl.isNotEmpty() ? result.pageUrl : releasesPage));
        return;
    }
    if (result.ok)
    {
        remembered = {};
        rememberedAddress = {};
        say (keys::upToDate, upToDate);
        return;
    }
    if (remembered.isNotEmpty())
    {
        // Copies, since `showUpdate` takes references and assigns to these same members.
        const auto version = remembered;
        const auto address = rememberedAddress;
        showUpdate (version, address);
        return;
    }
    say (keys::couldNotCheck, failed);
}

} // namespace keldaworks::appkit
