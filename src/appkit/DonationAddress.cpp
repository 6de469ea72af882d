/*
 * Builds the donation link by adding query parameters to a base address, with the name reduced to
 * a slug first.
 */
#include "appkit/DonationAddress.h"

namespace keldaworks::appkit
{

juce::String slugOf (const juce::String& name)
{
    juce::String slug;
    for (const auto c : name.toLowerCase())
    {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        // Dropped characters do not separate dashes: in "a-!-b" the second dash still finds one at
        // the slug's end, which gives "a-b".
        if (! keep || (c == '-' && (slug.isEmpty() || slug.endsWithChar ('-'))))
            continue;
        slug += juce::String::charToString (c);
    }
    return slug.trimCharactersAtEnd ("-");
}

juce::URL donationAddress (const juce::String& name, const juce::String& baseAddress, const juce::String& formatName,
                           const juce::String& platform)
{
    juce::URL url (baseAddress);
    const auto from = slugOf (name);
    if (from.isNotEmpty())
        url = url.withParameter ("from", from);
    // Unlike the other two, this parameter is added even when empty.
    url = url.withParameter ("platform", platform.toLowerCase());
    const auto format = formatName.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789");
    if (format.isNotEmpty())
        url = url.withParameter ("format", format);
    return url;
}

} // namespace keldaworks::appkit
