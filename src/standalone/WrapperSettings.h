#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace lumeral::standalone
{

/** The wrapper's settings files: the user's file, read with a common file as its fall-back,
    as JUCE's ApplicationProperties pairs them, but placed in the user's application-data folder
    (JUCE's default on Linux is straight under the home folder).

    When the common file is the very file the user's settings live in (an absolute folder makes
    both paths the same), there is no fall-back: a key removed from the user's settings would
    otherwise come back from a stale second copy of the same file.

    Both files open through the kit's settings helper, so a damaged one is set aside, never read
    or saved over. */
class WrapperSettings
{
public:
    /** The wrapper's options: "Lumeral" + ".settings", an empty folder name (the folder then takes
        the application's name), XML, saved 3 s after a change. */
    static juce::PropertiesFile::Options defaultOptions();

    /** Files at the places `options` names. */
    explicit WrapperSettings (const juce::PropertiesFile::Options& options);
    /** Files at the given places; tests use it. */
    WrapperSettings (const juce::PropertiesFile::Options& options, const juce::File& userFile, const juce::File& commonFile);

    /** The user's file: the application-data folder + folder (or application) name + file name. */
    static juce::File userFileFor (const juce::PropertiesFile::Options& options);
    /** The common file: the common application-data folder + the same relative path. */
    static juce::File commonFileFor (const juce::PropertiesFile::Options& options);

    juce::PropertiesFile* getUserSettings();
    juce::PropertiesFile* getCommonSettings();
    bool hasFallback() const noexcept { return commonProps != nullptr; }

    bool saveIfNeeded();
    void closeFiles();

private:
    std::unique_ptr<juce::PropertiesFile> userProps, commonProps;
};

} // namespace lumeral::standalone
