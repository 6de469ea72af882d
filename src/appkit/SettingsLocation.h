#pragma once

#include "appkit/XmlGate.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace keldaworks::appkit
{

/** The folder for a program's per-user settings: `folderName` (which may hold sub-folders,
    "Maker/Product") inside the user's application-data folder ($XDG_CONFIG_HOME, else
    ~/.config). Every settings file of the program and the GL guard's records live below it. */
juce::File userSettingsFolder (const juce::String& folderName);

/** The file that `options` names, placed in `userSettingsFolder (options.folderName)`. JUCE's
    own default on Linux puts it straight under the home folder instead. */
juce::File userSettingsFile (const juce::PropertiesFile::Options& options);

/** The bounds a settings file, and XML kept inside one, must keep to pass the gate. */
const XmlLimits& settingsXmlLimits();

/** Why `file` cannot be read as a settings file, or empty when it can or does not exist: it must
    be a regular file that can be read whole and passes the XML gate. */
juce::String findSettingsDamage (const juce::File& file);

/** A properties file (XML storage) opened at `file`, the one way every settings file of the
    program is opened. JUCE's parser sees the file only when it passes `findSettingsDamage`; a
    file that does not, or that JUCE then cannot read as settings either, is set aside as
    DamagedSettings describes and the file opens empty. When it cannot even be moved, the
    returned file is not bound to any path, so that nothing is ever saved over it. */
std::unique_ptr<juce::PropertiesFile> openSettingsFile (const juce::File& file, const juce::PropertiesFile::Options& options);

/** `openSettingsFile (userSettingsFile (options), options)`. */
std::unique_ptr<juce::PropertiesFile> openUserSettings (const juce::PropertiesFile::Options& options);

/** Forgets the values in memory, unsaved changes included, and reads the file again with the same
    checks as opening it, for files that other processes change too. A file damaged since is set
    aside and the values stay empty. False when the file is damaged and could not be moved: the
    caller must then not save it. */
bool rereadSettings (juce::PropertiesFile& settings);

} // namespace keldaworks::appkit
