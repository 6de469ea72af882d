/*
 * Trims a version and settles its leading "v" by the first character alone, so "Version 2" becomes
 * "version 2".
 */
#include "appkit/DisplayVersion.h"

namespace keldaworks::appkit
{

juce::String displayVersion (const juce::String& version)
{
    const auto v = version.trim();
    if (v.isEmpty())
        return {};
    if (v[0] == 'v' || v[0] == 'V')
        return "v" + v.substring (1);
    if (! juce::CharacterFunctions::isDigit (v[0]))
        return v;
    return "v" + v;
}

} // namespace keldaworks::appkit
