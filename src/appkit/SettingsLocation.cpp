#include "appkit/SettingsLocation.h"

#include "appkit/DamagedSettings.h"

#include <filesystem>

namespace keldaworks::appkit
{

namespace
{
/** JUCE parses every value of a settings file as XML again each time it saves the file, and it
    can loop for ever on text that is not well-formed ("<??><S><??>."). A value kept as text
    that JUCE would take for XML (its first character past whitespace is '<') must therefore be
    a document that passes the gate too. */
juce::String findValueDamage (const juce::MemoryBlock& bytes)
{
    const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize()));
    if (xml == nullptr)
        return {}; // JUCE reads nothing of it; opening it says so
    for (const auto* value : xml->getChildWithTagNameIterator ("VALUE"))
    {
        const auto text = value->getStringAttribute ("val");
        if (value->getFirstChildElement() != nullptr || ! text.trimStart().startsWithChar ('<'))
            continue;
        if (const auto verdict = checkOutsideXml (text.toRawUTF8(), text.getNumBytesAsUTF8(), settingsXmlLimits()); ! verdict)
            return "the value \"" + value->getStringAttribute ("name") + "\" is not well-formed XML: " + juce::String (verdict.problem);
    }
    return {};
}

juce::String unreadableSettings()
{
    return "it holds no settings this program can read";
}

std::unique_ptr<juce::PropertiesFile> openAfterSettingAside (const juce::File& file, const juce::String& problem,
                                                              const juce::PropertiesFile::Options& options)
{
    if (setDamagedSettingsAside (file, problem).wasMovedAside())
        return std::make_unique<juce::PropertiesFile> (file, options);
    // Bound to no path, the file can never be saved, so the damaged one stays as it is.
    return std::make_unique<juce::PropertiesFile> (juce::File(), options);
}
} // namespace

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

const XmlLimits& settingsXmlLimits()
{
    // A settings file holds a stored processor state as text (up to 16 MB of state, a third more
    // as text) and a device set-up a few elements deep; these bounds leave room for much more.
    static const XmlLimits limits { 32 * 1024 * 1024, 32, 4096, 256 };
    return limits;
}

juce::String findSettingsDamage (const juce::File& file)
{
    if (file == juce::File())
        return {};

    std::error_code error;
    const auto status = std::filesystem::status (file.getFullPathName().toStdString(), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    if (error)
        return "it cannot be looked at: " + juce::String (error.message());
    // A folder, a pipe or a device: reading a pipe would wait for ever.
    if (status.type() != std::filesystem::file_type::regular)
        return "it is not a regular file";

    const auto& limits = settingsXmlLimits();
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return "it cannot be opened: " + in.getStatus().getErrorMessage();
    if (in.getTotalLength() > (juce::int64) limits.maxBytes)
        return "it is larger than " + juce::String ((juce::int64) limits.maxBytes) + " bytes";

    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, (ssize_t) limits.maxBytes + 1);
    if (in.getStatus().failed())
        return "reading it failed: " + in.getStatus().getErrorMessage();
    if (bytes.isEmpty())
        return "it is empty";

    if (const auto verdict = checkOutsideXml (bytes.getData(), bytes.getSize(), limits); ! verdict)
        return verdict.problem;
    return findValueDamage (bytes);
}

std::unique_ptr<juce::PropertiesFile> openSettingsFile (const juce::File& file, const juce::PropertiesFile::Options& options)
{
    // The checks read XML only, and a failed reload must mean a file JUCE could not read, never a
    // lock another process holds.
    jassert (options.storageFormat == juce::PropertiesFile::storeAsXML && options.processLock == nullptr);

    if (const auto problem = findSettingsDamage (file); problem.isNotEmpty())
        return openAfterSettingAside (file, problem, options);

    auto opened = std::make_unique<juce::PropertiesFile> (file, options);
    if (opened->isValidFile())
        return opened;

    // Well-formed, but not settings (another root element): JUCE would start empty and save
    // over it.
    opened.reset();
    return openAfterSettingAside (file, unreadableSettings(), options);
}

std::unique_ptr<juce::PropertiesFile> openUserSettings (const juce::PropertiesFile::Options& options)
{
    return openSettingsFile (userSettingsFile (options), options);
}

bool rereadSettings (juce::PropertiesFile& settings)
{
    const juce::ScopedLock hold (settings.getLock());

    // Straight on the values: clearing through the property set counts as a change, which a file
    // saved at once would write out empty.
    settings.getAllProperties().clear();
    settings.setNeedsToBeSaved (false);

    const auto& file = settings.getFile();
    auto problem = findSettingsDamage (file);
    if (problem.isEmpty())
    {
        if (settings.reload())
            return true;
        settings.getAllProperties().clear();
        problem = unreadableSettings();
    }
    return setDamagedSettingsAside (file, problem).wasMovedAside();
}

} // namespace keldaworks::appkit
