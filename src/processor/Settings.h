#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace lumeral
{

/** The product's own settings file, one per process, shared by every processor. It lives while
    a processor holds it and saves its pending changes when the last holder lets go. */
class Settings
{
public:
    /** The instance of the process, created when none lives. Callable from any thread. */
    static std::shared_ptr<Settings> shared();

    /** How the file is opened: "Tallowmere/Lumeral/Lumeral.settings", XML, saved 3 s after a change. */
    static juce::PropertiesFile::Options options();

    juce::PropertiesFile& file() noexcept { return *properties; }

    Settings();
    ~Settings();

private:
    std::unique_ptr<juce::PropertiesFile> properties;

    JUCE_DECLARE_NON_COPYABLE (Settings)
};

} // namespace lumeral
