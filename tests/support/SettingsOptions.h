#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lumeral::testing
{

/** Options for a settings file of a test's own: "<name>.settings", XML, saved only when asked. */
inline juce::PropertiesFile::Options xmlSettingsOptions (const juce::String& name)
{
    juce::PropertiesFile::Options o;
    o.applicationName = name;
    o.filenameSuffix = ".settings";
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    o.millisecondsBeforeSaving = -1;
    return o;
}

} // namespace lumeral::testing
