/*
 * Gives the update checker's tests a settings file of their own, a ready configuration, and ways
 * to wait for a result. A check runs in the background of the message loop, so checkAndWait starts
 * it and pumps that loop until the callback has stored a result. loopbackFactory lets the checker
 * work with its https test endpoint while the request really goes to a local server.
 */
#include "CheckerTestSupport.h"

#include "SettingsOptions.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace lumeral::testing
{

namespace
{
// A proxy from the environment must never see the tests' requests to 127.0.0.1: set before
// main, so before curl or any test reads the environment.
const bool proxiesBypassed = [] {
    ::setenv ("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv ("NO_PROXY", "127.0.0.1,localhost", 1);
    // The value itself is not read; the constant exists so that its initialiser runs. The 1 passed
    // to setenv replaces values already set.
    return true;
}();
} // namespace

TestSettingsFile::TestSettingsFile()
{
    // Numbers the files within one process, so two objects alive at once do not share one.
    static std::atomic<int> counter { 0 };
    path = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile ("UpdateCheckerTests")
               .getChildFile ("settings-" + juce::String (++counter) + ".settings");
    // The numbering restarts with each process, so a file left by an earlier run could have this
    // name; it must go before PropertiesFile loads it.
    path.deleteFile();
    properties = std::make_unique<juce::PropertiesFile> (path, options());
}

TestSettingsFile::~TestSettingsFile()
{
    // Closed before the deletion, because PropertiesFile saves pending changes when destroyed and
    // would write the file anew.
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
    // The getter points back at `settings`, which must outlive the checker using this
    // configuration.
    c.settings = settings.getter();
    c.timeoutMs = 1000;
    c.productKey = "lumeral";
    c.endpointBase = kTestEndpoint;
    c.productPage = kTestProductPage;
    return c;
}

bool isTimeBetween (const juce::String& text, juce::int64 from, juce::int64 to)
{
    // The empty text needs its own test, since containsOnly is true for it. A minus sign fails the
    // digit test.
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
        // `done` is asked before the time, so work already finished counts even with a `maxMs` of
        // 0.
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

UpdateChecker::RequestFactory loopbackFactory (const std::string& base, std::atomic<int>& made)
{
    return [base, &made] (const juce::String& url, const juce::String& headers, int timeoutMs)
               -> std::unique_ptr<UpdateChecker::Request> {
        // Counted before the address is looked at, so refused requests count too. `made` is held
        // by reference and must outlive the factory.
        ++made;
        // Only the validated test endpoint is turned into the loopback one; anything else is
        // refused here rather than sent anywhere.
        if (! url.startsWith (kTestEndpoint + juce::String ("/")))
            return nullptr;
        const auto local = juce::String (base) + url.substring (static_cast<int> (std::strlen (kTestEndpoint)));
        return std::make_unique<UpdateChecker::WebRequest> (local, headers, timeoutMs);
    };
}

} // namespace lumeral::testing
