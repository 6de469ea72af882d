#pragma once

#include "appkit/Translations.h"

#include <juce_core/juce_core.h>

/** The privacy note of the update panel: which sentence tells the user where a check goes. */
namespace keldaworks::appkit
{

/** The kit's default wordings. A configuration that keeps one of these gets the sentence that
    fits where the check really goes; the two GitHub sentences are never shown while the checker
    asks the maker's own endpoint, since they say that nothing reaches the maker. */
namespace privacy
{
inline constexpr const char* githubNote = translations::keys::githubNote;          // the line under the update switch
inline constexpr const char* githubNoteLong = translations::keys::githubNoteLong;  // its tooltip and the switch's
inline constexpr const char* makerNote = translations::keys::makerNote;            // {site}: the maker's update host
inline constexpr const char* makerNoteLong = translations::keys::makerNoteLong;
} // namespace privacy

/** The note to show for `configured`. When the checker asks the maker's endpoint (`makerHost`
    is its host, not empty) and `configured` is the kit's default `githubWording`, the
    translation of `makerWording` with {site} filled with the host. Otherwise the translation of
    `configured` when it is the kit's default wording, else `configured` unchanged. */
juce::String noteText (const juce::String& configured, const char* githubWording, const char* makerWording,
                       const juce::String& makerHost);

} // namespace keldaworks::appkit
