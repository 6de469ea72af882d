#pragma once

#include <juce_core/juce_core.h>

namespace keldaworks::appkit
{

/** A name as a slug: lower case, only a-z, 0-9 and "-", runs of dashes as one, none at either
    end. "Lumeral" gives "lumeral", "Big Cloud!" gives "bigcloud", "--a--b--" gives "a-b". */
juce::String slugOf (const juce::String& name);

/** The donation page with where the visitor comes from: "from" = the name's slug (left out when
    empty), "platform" = `platform` in lower case, and "format" = the format name in lower case
    with everything but a-z and 0-9 removed (left out when empty). */
juce::URL donationAddress (const juce::String& name, const juce::String& baseAddress, const juce::String& formatName,
                           const juce::String& platform);

} // namespace keldaworks::appkit
