/*
 * Opens the user's settings file and, where the path differs, a common file that answers for keys
 * the user's file lacks. The constructor that takes only options resolves both paths and delegates
 * to the one that opens the files. The user's set refers to the common one without owning it,
 * which fixes the order in which they are closed.
 */
#include "standalone/WrapperSettings.h"

#include "appkit/SettingsLocation.h"

namespace lumeral::standalone
{

namespace
{
// Works on its own copy, so the caller's options keep their empty folder name. Both path functions
// go through here and therefore agree on the folder.
juce::PropertiesFile::Options withFolder (juce::PropertiesFile::Options options)
{
    if (options.folderName.isEmpty())
        options.folderName = options.applicationName;
    return options;
}
} // namespace

juce::PropertiesFile::Options WrapperSettings::defaultOptions()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Lumeral";
    o.filenameSuffix = ".settings";
    o.folderName = {};
    o.osxLibrarySubFolder = "Application Support";
    return o;
}

juce::File WrapperSettings::userFileFor (const juce::PropertiesFile::Options& options)
{
    return keldaworks::appkit::userSettingsFile (withFolder (options));
}

juce::File WrapperSettings::commonFileFor (const juce::PropertiesFile::Options& options)
{
    const auto o = withFolder (options);
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
        .getChildFile (o.folderName)
        .getChildFile (o.applicationName + o.filenameSuffix);
}

WrapperSettings::WrapperSettings (const juce::PropertiesFile::Options& options)
    : WrapperSettings (options, userFileFor (options), commonFileFor (options))
{
}

WrapperSettings::WrapperSettings (const juce::PropertiesFile::Options& options, const juce::File& userFile,
                                  const juce::File& commonFile)
{
    auto userOptions = options;
    userOptions.commonToAllUsers = false;
    userProps = keldaworks::appkit::openSettingsFile (userFile, userOptions);

    if (commonFile != userFile)
    {
        auto commonOptions = options;
        commonOptions.commonToAllUsers = true;
        commonProps = keldaworks::appkit::openSettingsFile (commonFile, commonOptions);
        // The fall-back is a plain pointer: `commonProps` has to stay alive for as long as it is
        // set.
        userProps->setFallbackPropertySet (commonProps.get());
    }
}

juce::PropertiesFile* WrapperSettings::getUserSettings() { return userProps.get(); }

juce::PropertiesFile* WrapperSettings::getCommonSettings()
{
    // Without a separate common file this is the user's set, so a write through it lands in the
    // user's file.
    return commonProps != nullptr ? commonProps.get() : userProps.get();
}

bool WrapperSettings::saveIfNeeded()
{
    const bool user = userProps == nullptr || userProps->saveIfNeeded();
    // Both results are computed before they are combined, so a failed save of the user's file does
    // not skip the common one. A file that is not open counts as saved.
    const bool common = commonProps == nullptr || commonProps->saveIfNeeded();
    return user && common;
}

void WrapperSettings::closeFiles()
{
    // The link is cut before either object goes, so the user's set never points at a deleted
    // fall-back. Afterwards both getters return null.
    if (userProps != nullptr)
        userProps->setFallbackPropertySet (nullptr);
    userProps.reset();
    commonProps.reset();
}

} // namespace lumeral::standalone
