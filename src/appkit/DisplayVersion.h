#pragma once

#include <juce_core/juce_core.h>

namespace keldaworks::appkit
{

/** A version as the kit shows it: trimmed; empty stays empty; a leading "v" or "V" becomes "v";
    a version that starts with a digit gets a "v" in front; anything else stays as it is.
    "0.1.5" gives "v0.1.5", "V2.0" gives "v2.0", "beta" stays "beta". */
juce::String displayVersion (const juce::String& version);

} // namespace keldaworks::appkit
