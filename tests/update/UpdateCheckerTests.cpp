/*
 * Runs the update checker against requests that play fixed exchanges, so each outcome can be
 * produced without a network. A factory in the configuration hands the checker a scripted or a
 * blocking request and notes in a shared log what was asked. Results come through the message
 * loop, which the tests pump until the callback has run. The settings file is then compared with
 * its earlier values. The log must outlive the checker, since requests write to it as they are
 * destroyed.
 */
#include "CheckerTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace lumeral::testing;

namespace
{
const juce::String kLastSeen = "updateLastSeenLatest";
const juce::String kLastCheck = "updateLastCheckEpoch";
const std::string kNewerAnswer = "{\"schema\":1,\"latest\":\"0.2.0\",\"outdated\":true,\"url\":\"https://update.test/get\"}";

/** What the fake requests of one test did. */
struct RequestLog
{
    // The counters are atomic because a test may poll them while the checker's thread is still at
    // work.
    std::atomic<int> made { 0 };
    std::atomic<int> destroyed { 0 };
    // Set by the ConfigWatch of the shutdown test: true when the checker's configuration was
    // destroyed while a request was still alive.
    std::atomic<bool> aliveWhenConfigWentAway { false };
    // Guards the three fields below while a factory fills them in.
    std::mutex mutex;
    juce::String url, headers;
    int timeoutMs = 0;
};

/** A request that plays a fixed exchange. */
struct Script
{
    // False plays a connection that fails, so no status or body may count.
    bool opens = true;
    int status = 200;
    std::string body;
    // False plays a body that broke off, even though read() still hands out all of `body`.
    bool complete = true;
};

class ScriptedRequest final : public UpdateChecker::Request
{
public:
    ScriptedRequest (Script s, RequestLog& l) : script (std::move (s)), log (l) {}
    ~ScriptedRequest() override { ++log.destroyed; }

    bool open() override { return script.opens; }
    int statusCode() override { return script.status; }
    // Hands out the body in pieces and then 0 for its end. With 100 bytes and a buffer of 64, the
    // calls return 64, 36 and 0. `position` never passes the body's size, so the unsigned
    // subtraction cannot wrap; maxBytes must not be negative.
    int read (char* buffer, int maxBytes) override
    {
        const auto n = std::min (static_cast<std::size_t> (maxBytes), script.body.size() - position);
        std::copy_n (script.body.data() + position, n, buffer);
        position += n;
        return static_cast<int> (n);
    }
    bool isComplete() override { return script.complete; }
    // Nothing in this request blocks, so there is nothing to interrupt.
    void cancel() override {}

private:
    Script script;
    RequestLog& log;
    std::size_t position = 0;
};

/** A request whose open() ignores cancel and blocks for `blockMs`. */
class StubbornRequest final : public UpdateChecker::Request
{
public:
    StubbornRequest (int ms, RequestLog& l) : blockMs (ms), log (l) {}
    ~StubbornRequest() override { ++log.destroyed; }

    // A plain sleep cannot be woken, so the checker's thread stays in this call for the full time
    // whatever the checker does. The false at the end then counts as a failed connection.
    bool open() override
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (blockMs));
        return false;
    }
    int statusCode() override { return 0; }
    int read (char*, int) override { return 0; }
    bool isComplete() override { return false; }
    void cancel() override {}

private:
    int blockMs;
    RequestLog& log;
};

UpdateChecker::RequestFactory scriptedFactory (RequestLog& log, Script script)
{
    // The script is held by value and copied into each request, so a second check starts again at
    // the first byte. The log is held by reference and collects the counts of all requests.
    return [&log, script] (const juce::String& url, const juce::String& headers, int timeoutMs) {
        {
            const std::lock_guard<std::mutex> hold (log.mutex);
            log.url = url;
            log.headers = headers;
            log.timeoutMs = timeoutMs;
        }
        // Counted after the fields are filled, so a test that has seen the new count also finds
        // the request's details.
        ++log.made;
        return std::make_unique<ScriptedRequest> (script, log);
    };
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TEST (UpdateCheckerSetup, TimeoutIsKeptWithinOneToThirtySeconds)
{
    TestSettingsFile settings;
    struct Case
    {
        int asked, kept;
    };
    // The cases cover both ends, a value in between and a negative one, which is raised to the
    // lower bound and does not mean "no limit".
    for (const auto& c : { Case { 100, 1000 }, Case { 60000, 30000 }, Case { 5000, 5000 }, Case { -5, 1000 } })
    {
        auto config = testConfig (settings);
        config.timeoutMs = c.asked;
        const UpdateChecker checker (config);
        EXPECT_EQ (checker.config().timeoutMs, c.kept) << c.asked;
    }
}

TEST (UpdateCheckerSetup, ASeenReleaseNoNewerThanTheRunningOneIsForgotten)
{
    struct Case
    {
        const char* seen;
        const char* after;
    };
    // Text that cannot be read as a version is dropped like an old release. A release equal to the
    // running one goes too, since nothing is left to announce.
    for (const auto& c : { Case { "0.1.5", "<absent>" }, Case { "0.1.4", "<absent>" }, Case { "garbage", "<absent>" },
                           Case { "0.1.9", "0.1.9" }, Case { "1.0.0", "1.0.0" } })
    {
        TestSettingsFile settings;
        settings.preset (kLastSeen, c.seen);
        const UpdateChecker checker (testConfig (settings));
        // The file and the object in memory are checked separately, because one could be corrected
        // while the other still held the old value.
        EXPECT_EQ (settings.onDisk (kLastSeen), c.after) << c.seen;
        EXPECT_EQ (settings.file().getValue (kLastSeen, "<absent>"), c.after) << c.seen;
    }
}

TEST (UpdateCheckerSetup, RereadsTheFileFromDisk)
{
    TestSettingsFile settings;
    settings.preset ("zoom", "1.0");

    // Another instance of the program has meanwhile recorded a newer release.
    {
        // A second object on the same path writes the file behind the back of the first, which
        // still knows only the zoom. The new release can reach the first only if the checker's
        // constructor loads the file again.
        juce::PropertiesFile other (settings.file().getFile(), TestSettingsFile::options());
        other.setValue (kLastSeen, "0.3.0");
        other.saveIfNeeded();
    }

    const UpdateChecker checker (testConfig (settings));
    EXPECT_EQ (settings.file().getValue (kLastSeen), "0.3.0");
    EXPECT_EQ (settings.file().getValue ("zoom"), "1.0");
}

TEST (UpdateCheckerSetup, RereadingKeepsChangesNotYetSaved)
{
    TestSettingsFile settings;
    settings.preset ("zoom", "1.0");
    settings.file().setValue ("zoom", "1.5");   // changed in this session, not yet saved

    const UpdateChecker checker (testConfig (settings));
    EXPECT_EQ (settings.file().getValue ("zoom"), "1.5");
    // The changed value has to be on disk by now. Reading the file again without saving first
    // would bring back the old 1.0.
    EXPECT_EQ (settings.onDisk ("zoom"), "1.5");
}

TEST (UpdateCheckerSetup, ReleasesPageIsTheProductPageElseTheEndpoint)
{
    TestSettingsFile settings;
    auto config = testConfig (settings);
    EXPECT_EQ (UpdateChecker (config).releasesPage(), kTestProductPage);
    config.productPage = {};
    EXPECT_EQ (UpdateChecker (config).releasesPage(), kTestEndpoint);
}

TEST (UpdateCheckerSetup, StaticRulesSpeakJuceStrings)
{
    // The result is the host name, and an empty string stands for a refused endpoint. Even one
    // slash at the end is enough for a refusal.
    EXPECT_EQ (UpdateChecker::isValidEndpoint ("https://update.test"), "update.test");
    EXPECT_EQ (UpdateChecker::isValidEndpoint ("https://update.test/"), "");
    EXPECT_TRUE (UpdateChecker::isNewer ("1.10.0", "1.9.9"));
    EXPECT_FALSE (UpdateChecker::isNewer ("v0.1.5", "0.1.5"));
}

TEST (UpdateCheckerSetup, NewerSeenFollowsTheRememberedReleaseAsTheSettingsChange)
{
    TestSettingsFile settings;
    const UpdateChecker checker (testConfig (settings));   // running v0.1.5
    EXPECT_FALSE (checker.newerSeen());
    EXPECT_EQ (checker.lastSeenLatest(), "");

    // The badges ask again at every paint or tick, so a change made after construction counts.
    struct Case
    {
        const char* stored;
        bool newer;
    };
    // Each value goes straight into the settings, with no check and no new checker in between, so
    // an answer cached at construction would fail here.
    for (const auto& c : { Case { "0.2.0", true }, Case { "0.1.5", false }, Case { "0.1.4", false },
                           Case { "1.10.0", true }, Case { " 0.1.6 ", true }, Case { "not a version", false },
                           Case { "", false } })
    {
        settings.file().setValue (kLastSeen, c.stored);
        EXPECT_EQ (checker.newerSeen(), c.newer) << "'" << c.stored << "'";
        // The text comes back trimmed but otherwise unjudged: "not a version" is still returned,
        // although newerSeen() is false for it.
        EXPECT_EQ (checker.lastSeenLatest(), juce::String (c.stored).trim());
    }
}

TEST (UpdateCheckerSetup, NewerSeenWithoutASettingsFileIsFalse)
{
    TestSettingsFile settings;
    auto config = testConfig (settings);
    config.settings = [] { return static_cast<juce::PropertiesFile*> (nullptr); };
    const UpdateChecker checker (config);
    // This release would count as newer if the checker could still get at the file, so the false
    // below shows that it follows the null pointer.
    settings.file().setValue (kLastSeen, "9.9.9");
    EXPECT_FALSE (checker.newerSeen());
    EXPECT_EQ (checker.lastSeenLatest(), "");
    EXPECT_EQ (checker.settingsFile(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// One check

TEST (UpdateCheckerRun, AsksTheEndpointWithProductVersionAndHeaders)
{
    TestSettingsFile settings;
    RequestLog log;
    auto config = testConfig (settings);
    // Below the lower bound on purpose: the factory must be given the corrected 1000 ms and not
    // the 100 asked for here.
    config.timeoutMs = 100;
    config.requestFactory = scriptedFactory (log, { true, 200, kNewerAnswer, true });
    UpdateChecker checker (config);

    const auto result = checkAndWait (checker);
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (log.made.load(), 1);
    EXPECT_EQ (log.url, "https://update.test/api/latest?product=lumeral&v=0.1.5");
    EXPECT_EQ (log.headers, "User-Agent: Lumeral-UpdateChecker\r\nAccept: application/json");
    EXPECT_EQ (log.timeoutMs, 1000);

    EXPECT_TRUE (result->ok);
    EXPECT_TRUE (result->reached);
    EXPECT_TRUE (result->newer);
    EXPECT_EQ (result->latest, "0.2.0");
    // The answer names a page of its own, and that page takes precedence over the configured
    // product page.
    EXPECT_EQ (result->pageUrl, "https://update.test/get");
}

TEST (UpdateCheckerRun, WithoutAValidEndpointOrKeyNothingIsAsked)
{
    struct Case
    {
        const char* endpoint;
        const char* productKey;
    };
    // In turn: no endpoint, a slash at the end, plain http, no key, and a key with a capital
    // letter. One bad part is enough, even when the other is valid.
    for (const auto& c : { Case { "", "lumeral" }, Case { "https://update.test/", "lumeral" },
                           Case { "http://update.test", "lumeral" }, Case { "https://update.test", "" },
                           Case { "https://update.test", "Lumeral" } })
    {
        TestSettingsFile settings;
        settings.preset (kLastSeen, "0.1.9");
        settings.preset (kLastCheck, "12345");
        RequestLog log;
        auto config = testConfig (settings);
        config.endpointBase = c.endpoint;
        config.productKey = c.productKey;
        config.requestFactory = scriptedFactory (log, { true, 200, kNewerAnswer, true });
        UpdateChecker checker (config);

        const auto result = checkAndWait (checker);
        ASSERT_TRUE (result.has_value()) << c.endpoint;
        // The factory is not even called, so the refusal comes before a request exists. The
        // callback still runs, with a result that is neither reached nor ok.
        EXPECT_EQ (log.made.load(), 0) << c.endpoint;
        EXPECT_FALSE (result->reached) << c.endpoint;
        EXPECT_FALSE (result->ok) << c.endpoint;
        EXPECT_EQ (settings.onDisk (kLastSeen), "0.1.9") << c.endpoint;
        EXPECT_EQ (settings.onDisk (kLastCheck), "12345") << c.endpoint;
    }
}

TEST (UpdateCheckerRun, WhatEachOutcomeLeavesInTheSettings)
{
    struct Case
    {
        const char* name;
        Script script;
        bool ok, reached;
        const char* lastSeen;   // nullptr: the time of the check
        bool lastCheckUpdated;
    };
    // Apart from the answers for the same release and with schema 2, and the empty body, the rows
    // carry the good answer. What decides there is the status, the completeness or the failed
    // connection, and a body from such an exchange must not be believed.
    const Case cases[] = {
        { "newer release", { true, 200, kNewerAnswer, true }, true, true, "0.2.0", true },
        { "same release", { true, 200, "{\"schema\":1,\"latest\":\"0.1.5\",\"outdated\":false}", true }, true, true, "<absent>", true },
        { "answer refused", { true, 200, "{\"schema\":2,\"latest\":\"0.2.0\",\"outdated\":true}", true }, false, true, "0.1.9", true },
        { "body cut short", { true, 200, kNewerAnswer, false }, false, true, "0.1.9", true },
        { "empty body", { true, 200, "", true }, false, true, "0.1.9", true },
        { "server error", { true, 500, kNewerAnswer, true }, false, true, "0.1.9", true },
        { "not reached", { false, 0, kNewerAnswer, true }, false, false, "0.1.9", false },
    };

    for (const auto& c : cases)
    {
        // Each case gets fresh settings and a fresh log, so nothing stored or counted by an
        // earlier row can carry over.
        TestSettingsFile settings;
        settings.preset (kLastSeen, "0.1.9");
        settings.preset (kLastCheck, "12345");
        RequestLog log;
        auto config = testConfig (settings);
        config.requestFactory = scriptedFactory (log, c.script);
        UpdateChecker checker (config);

        const auto before = juce::Time::currentTimeMillis();
        const auto result = checkAndWait (checker);
        const auto after = juce::Time::currentTimeMillis();
        ASSERT_TRUE (result.has_value()) << c.name;
        EXPECT_EQ (result->ok, c.ok) << c.name;
        EXPECT_EQ (result->reached, c.reached) << c.name;
        EXPECT_EQ (settings.onDisk (kLastSeen), c.lastSeen) << c.name;
        if (c.lastCheckUpdated)
        {
            EXPECT_TRUE (isTimeBetween (settings.onDisk (kLastCheck), before, after)) << c.name;
        }
        else
        {
            EXPECT_EQ (settings.onDisk (kLastCheck), "12345") << c.name;
        }
        // The request must already have been destroyed when its result has been delivered.
        EXPECT_EQ (log.destroyed.load(), 1) << c.name;
    }
}

TEST (UpdateCheckerRun, WorksWithoutASettingsFile)
{
    RequestLog log;
    // Needed only to build the configuration. The null pointer set below cuts the checker off from
    // this file, which must stay untouched.
    TestSettingsFile unused;
    auto config = testConfig (unused);
    config.settings = [] { return static_cast<juce::PropertiesFile*> (nullptr); };
    config.requestFactory = scriptedFactory (log, { true, 200, kNewerAnswer, true });
    UpdateChecker checker (config);

    const auto result = checkAndWait (checker);
    ASSERT_TRUE (result.has_value());
    EXPECT_TRUE (result->ok);
    EXPECT_EQ (unused.onDisk (kLastSeen), "<absent>");
}

TEST (UpdateCheckerRun, ACheckAskedFromTheCallbackRunsAgain)
{
    TestSettingsFile settings;
    RequestLog log;
    auto config = testConfig (settings);
    config.requestFactory = scriptedFactory (log, { true, 200, kNewerAnswer, true });
    UpdateChecker checker (config);

    // The first delivery comes while its thread may still be finishing: the second check must
    // neither be lost nor be answered with the first result.
    int firstCalls = 0, secondCalls = 0;
    checker.check ([&] (const UpdateChecker::Result&) {
        ++firstCalls;
        // Asks again from inside the first delivery. The inner callback counts 1 for a good result
        // and 100 for a failed one, so a single good delivery gives exactly 1.
        checker.check ([&] (const UpdateChecker::Result& r) { secondCalls += r.ok ? 1 : 100; });
    });
    ASSERT_TRUE (pumpUntil ([&] { return secondCalls > 0; }, 30000));
    EXPECT_EQ (firstCalls, 1);
    EXPECT_EQ (secondCalls, 1);
    // Two requests show that the second check really asked again and was not served from the first
    // answer.
    EXPECT_EQ (log.made.load(), 2);
}

// ---------------------------------------------------------------------------------------------
// Destruction

TEST (UpdateCheckerShutdown, NeverLetsTheThreadOutliveTheChecker)
{
    // A request that ignores cancel and blocks past the bounded wait (1000 + 3000 ms): the
    // checker's members, here its configuration, must still be there when the request returns.
    RequestLog log;
    struct ConfigWatch
    {
        RequestLog& log;
        // Runs when the last copy of the shared pointer goes. Counts that differ, such as 1 made
        // and 0 destroyed, mean that a request was still alive at that moment.
        ~ConfigWatch() { log.aliveWhenConfigWentAway = log.made.load() != log.destroyed.load(); }
    };
    // The temporary copied from here is destroyed at once and runs the same destructor. Both
    // counts are still 0 then, so it only stores false.
    auto watch = std::make_shared<ConfigWatch> (ConfigWatch { log });

    TestSettingsFile settings;
    auto config = testConfig (settings);
    config.requestFactory = [&log, watch] (const juce::String&, const juce::String&, int) {
        ++log.made;
        // 4600 ms lies 600 ms beyond the 4000 ms of the bounded wait, so the checker's destructor
        // has to go on waiting after that.
        return std::make_unique<StubbornRequest> (4600, log);
    };
    watch.reset();   // from here on only the checker's configuration keeps the watch

    auto checker = std::make_unique<UpdateChecker> (config);
    // Drops the test's own copy of the factory and with it another hold on the watch. If it
    // stayed, the watch would outlive the checker and record nothing of its end.
    config = {};
    bool called = false;
    checker->check ([&] (const UpdateChecker::Result&) { called = true; });
    ASSERT_TRUE (pumpUntil ([&] { return log.made.load() == 1; }, 10000));

    checker.reset();
    // reset() may return only after the blocked request has come back and been destroyed;
    // otherwise this count would still be 0.
    EXPECT_EQ (log.destroyed.load(), 1);
    EXPECT_FALSE (log.aliveWhenConfigWentAway.load());

    // A delivery that was never made is not made after the checker has gone.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_FALSE (called);
}
