#pragma once

#include "appkit/Translations.h"

#include <juce_core/juce_core.h>

/** The maker's web addresses that the kit's about panel links to. They are settings of the build
    (LUMERAL_SITE_URL, LUMERAL_DONATION_URL, LUMERAL_REPOSITORY_BASE) and empty unless the build
    sets them; an empty address hides the link that would lead there. */
namespace keldaworks::appkit::maker
{

/** The maker's site: the byline's link. */
juce::String siteUrl();

/** The page where users can give to the maker: the donation line. */
juce::String donationUrl();

/** The base of the repositories' web pages ("https://github.com", say): release and commit links
    of the build table are this + "/" + owner/name + "/releases/tag/..." or "/commit/...". */
juce::String repositoryBase();

/** The kit's donation line: the prompt (translated) and the link's label. */
inline constexpr const char* donationPrompt = translations::keys::likeTheApp;
inline constexpr const char* donationLabel = "Support Tallowmere";

} // namespace keldaworks::appkit::maker
