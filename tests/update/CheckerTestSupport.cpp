#include "CheckerTestSupport.h"

#include "SettingsOptions.h"

#include <atomic>

namespace lumeral::testing
{

TestSettingsFile::TestSettingsFile()
{
    static std::atomic<int> counter { 0 };
    path = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile ("UpdateCheckerTests")
               .getChildFile ("settings-" + juce::String (++counter) + ".settings");
    path.deleteFile();
    properties = std::make_unique<juce::PropertiesFile> (path, options());
}

TestSettingsFile::~TestSettingsFile()
{
    properties.reset();
    path.deleteFile();
}

juce::PropertiesFile::Options TestSettingsFile::options()
{
    return lumeral::testing::xmlSettingsOptions ("UpdateCheckerTests");
}

juce::String TestSettingsFile::onDisk (const juce::String& key) const
{
    const juce::PropertiesFile reader (path, options());
    return reader.containsKey (key) ? reader.getValue (key) : juce::String ("<absent>");
}

void TestSettingsFile::preset (const juce::String& key, const juce::String& value)
{
    properties->setValue (key, value);
    properties->saveIfNeeded();
}

UpdateChecker::Config testConfig (TestSettingsFile& settings)
{
    UpdateChecker::Config c;
    c.appName = "Lumeral";
    c.currentVersion = "v0.1.5";
    c.settings = settings.getter();
    c.timeoutMs = 1000;
    c.productKey = "lumeral";
    c.endpointBase = kTestEndpoint;
    c.productPage = kTestProductPage;
    return c;
}

bool isTimeBetween (const juce::String& text, juce::int64 from, juce::int64 to)
{
    if (text.isEmpty() || ! text.containsOnly ("0123456789"))
        return false;
    const auto t = text.getLargeIntValue();
    return t >= from && t <= to;
}

bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (maxMs);
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    return true;
}

std::optional<UpdateChecker::Result> checkAndWait (UpdateChecker& checker, int maxMs)
{
    // Shared, so that a callback arriving after a failed wait writes nowhere it must not.
    auto result = std::make_shared<std::optional<UpdateChecker::Result>>();
    checker.check ([result] (const UpdateChecker::Result& r) { *result = r; });
    pumpUntil ([result] { return result->has_value(); }, maxMs);
    return *result;
}

} // namespace lumeral::testing
