#pragma once

#include "update/UpdateChecker.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <string>
#include <memory>
#include <optional>

namespace lumeral::testing
{

using keldaworks::appkit::UpdateChecker;

constexpr const char* kTestEndpoint = "https://update.test";
constexpr const char* kTestProductPage = "https://update.test/lumeral";

/** A settings file of the test's own in the isolated home. It never saves by itself, so what
    reaches the disk is what the checker saved. */
class TestSettingsFile
{
public:
    TestSettingsFile();
    ~TestSettingsFile();

    juce::PropertiesFile& file() noexcept { return *properties; }
    std::function<juce::PropertiesFile*()> getter() { return [this] { return properties.get(); }; }

    /** The value as a fresh reader of the file on disk sees it ("<absent>" when missing). */
    juce::String onDisk (const juce::String& key) const;

    /** Sets and saves, as an earlier session would have left them. */
    void preset (const juce::String& key, const juce::String& value);

    static juce::PropertiesFile::Options options();

private:
    juce::File path;
    std::unique_ptr<juce::PropertiesFile> properties;
};

/** The configuration every test starts from: this product's names and keys, the test endpoint. */
UpdateChecker::Config testConfig (TestSettingsFile& settings);

/** True when `text` is a time in ms since 1970, as decimal text, within from..to. */
bool isTimeBetween (const juce::String& text, juce::int64 from, juce::int64 to);

/** Pumps the message loop until `done` or `maxMs` has passed; true when `done`. */
bool pumpUntil (const std::function<bool()>& done, int maxMs);

/** Requests of the real WebRequest (curl and all) that reach a loopback server at `base`
    ("http://127.0.0.1:<port>") instead of the test endpoint; any other address is refused, so
    nothing leaves the machine. Counts the requests made in `made`. (Linking this support also
    tells the process's proxy settings to leave 127.0.0.1 alone.) */
UpdateChecker::RequestFactory loopbackFactory (const std::string& base, std::atomic<int>& made);

/** Starts a check and pumps the message loop until its callback; empty when none came in time. */
std::optional<UpdateChecker::Result> checkAndWait (UpdateChecker& checker, int maxMs = 60000);

} // namespace lumeral::testing
