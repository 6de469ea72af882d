/*
 * Picks the privacy sentence by comparing the configured text with the default wording before any
 * translation, so the choice does not depend on the language.
 */
#include "appkit/PrivacyNote.h"

#include "appkit/Localisation.h"

namespace keldaworks::appkit
{

juce::String noteText (const juce::String& configured, const char* githubWording, const char* makerWording,
                       const juce::String& makerHost)
{
    const bool isKitDefault = configured == juce::String::fromUTF8 (githubWording);
    if (isKitDefault && makerHost.isNotEmpty())
        return fillPlaceholders (tr (makerWording), { { "site", makerHost } });
    // A custom text is shown as written, never looked up.
    return isKitDefault ? tr (githubWording) : configured;
}

} // namespace keldaworks::appkit
