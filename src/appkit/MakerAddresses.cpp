/*
 * Returns three addresses fixed at compile time by build macros, with fallbacks where the build
 * defines none.
 */
#include "appkit/MakerAddresses.h"

#ifndef LUMERAL_SITE_URL
 #define LUMERAL_SITE_URL ""
#endif
#ifndef LUMERAL_DONATION_URL
 #define LUMERAL_DONATION_URL ""
#endif
#ifndef LUMERAL_REPOSITORY_BASE
 #define LUMERAL_REPOSITORY_BASE ""
#endif

namespace keldaworks::appkit::maker
{

juce::String siteUrl()
{
    // The macro must expand to a quoted literal, in ASCII as juce::String expects from a plain
    // char pointer.
    return LUMERAL_SITE_URL;
}

juce::String donationUrl()
{
    return LUMERAL_DONATION_URL;
}

juce::String repositoryBase()
{
    // Written with or without a closing "/", used without.
    return juce::String (LUMERAL_REPOSITORY_BASE).trimCharactersAtEnd ("/");
}

} // namespace keldaworks::appkit::maker
