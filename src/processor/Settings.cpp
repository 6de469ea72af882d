/*
 * Gives the process one shared settings object, which opens the user's settings file when created
 * and writes unsaved changes when destroyed.
 */
#include "processor/Settings.h"

#include "appkit/SettingsLocation.h"

namespace lumeral
{

namespace
{
struct SharedRecord
{
    juce::SpinLock lock;
    // Weak, so this record does not keep the settings alive after the last holder lets go.
    std::weak_ptr<Settings> current;
};

SharedRecord& sharedRecord()
{
    static SharedRecord record;
    return record;
}
} // namespace

juce::PropertiesFile::Options Settings::options()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Lumeral";
    o.filenameSuffix = ".settings";
    o.folderName = "Tallowmere/Lumeral";
    o.osxLibrarySubFolder = "Application Support";
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    o.commonToAllUsers = false;
    o.ignoreCaseOfKeyNames = false;
    o.doNotSave = false;
    o.millisecondsBeforeSaving = 3000;
    return o;
}

Settings::Settings()
    : properties (keldaworks::appkit::openUserSettings (options()))
{
}

Settings::~Settings()
{
    properties->saveIfNeeded();
}

std::shared_ptr<Settings> Settings::shared()
{
    auto& record = sharedRecord();
    // Held across both the check and the creation, so two threads calling at once cannot each
    // create an instance.
    const juce::SpinLock::ScopedLockType hold (record.lock);
    if (auto existing = record.current.lock())
        return existing;

    auto created = std::make_shared<Settings>();
    record.current = created;
    return created;
}

} // namespace lumeral
