#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace keldaworks::appkit
{

/** The folder for a program's per-user settings: `folderName` (which may hold sub-folders,
    "Maker/Product") inside the user's application-data folder ($XDG_CONFIG_HOME, else
    ~/.config). Every settings file of the program and the GL guard's records live below it. */
juce::File userSettingsFolder (const juce::String& folderName);

/** The file that `options` names, placed in `userSettingsFolder (options.folderName)`. JUCE's
    own default on Linux puts it straight under the home folder instead. */
juce::File userSettingsFile (const juce::PropertiesFile::Options& options);

/** A properties file opened at `userSettingsFile (options)`. */
std::unique_ptr<juce::PropertiesFile> openUserSettings (const juce::PropertiesFile::Options& options);

} // namespace keldaworks::appkit
