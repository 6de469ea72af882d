#include "appkit/SettingsLocation.h"

namespace keldaworks::appkit
{

juce::File userSettingsFolder (const juce::String& folderName)
{
    const auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    return folderName.isEmpty() ? base : base.getChildFile (folderName);
}

juce::File userSettingsFile (const juce::PropertiesFile::Options& options)
{
    return userSettingsFolder (options.folderName)
        .getChildFile (options.applicationName + options.filenameSuffix);
}

std::unique_ptr<juce::PropertiesFile> openUserSettings (const juce::PropertiesFile::Options& options)
{
    return std::make_unique<juce::PropertiesFile> (userSettingsFile (options), options);
}

} // namespace keldaworks::appkit
