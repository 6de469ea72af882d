// The update panel's Check button against a server of the test's own on 127.0.0.1: the real
// checker, curl and all, with the test endpoint turned into the loopback one (nothing else is
// ever asked). The status row goes through its states as the user sees them.

#include "CheckerTestSupport.h"
#include "LoopbackServer.h"

#include "appkit/Localisation.h"
#include "appkit/VersionBadgePanel.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
using namespace keldaworks::appkit;
using namespace lumeral::testing;
using Connection = LoopbackServer::Connection;
using SeenRequest = LoopbackServer::SeenRequest;
using Shown = UpdateStatus::Shown;

const juce::String kLastSeen = "updateLastSeenLatest";

// Sends headers and body in a single send. Content-Length comes from body.size(), so it counts
// bytes and stays right when a reply's text is edited. "Connection: close" tells the client that
// this connection carries no second request.
void respond (Connection& c, const std::string& status, const std::string& body)
{
    c.send ("HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: "
            + std::to_string (body.size()) + "\r\n\r\n" + body);
}

/** What the server says to each request, in turn; after the last, the last again. */
struct Answers
{
    explicit Answers (std::vector<std::pair<std::string, std::string>> list) : replies (std::move (list)) {}

    // The returned function keeps a pointer to this object, so an Answers must outlive the server
    // that calls it. The tests declare it before the server for that reason: locals are destroyed
    // in reverse order.
    LoopbackServer::Responder responder()
    {
        return [this] (Connection& c, const SeenRequest&) {
            // With two replies the requests get index 0, then 1, then 1 again, because the count
            // runs on while the index stops at the last entry. The list needs at least one reply:
            // size() - 1 is unsigned and would wrap round for an empty one.
            const auto i = std::min (next++, replies.size() - 1);
            respond (c, replies[i].first, replies[i].second);
        };
    }

    std::vector<std::pair<std::string, std::string>> replies;
    // Atomic, so each call takes its own number whichever thread the responder runs on. It also
    // makes Answers impossible to copy, which suits the pointer held by responder().
    std::atomic<std::size_t> next { 0 };
};

const std::pair<std::string, std::string> newer { "200 OK",
                                                  R"({"schema":1,"latest":"0.2.0","outdated":true,"url":"https://update.test/get/0.2.0"})" };
// Has no url, so the link's address has to come from somewhere other than the answer.
const std::pair<std::string, std::string> newerWithoutPage { "200 OK", R"({"schema":1,"latest":"0.2.0","outdated":true})" };
const std::pair<std::string, std::string> same { "200 OK", R"({"schema":1,"latest":"0.1.5","outdated":false})" };
// The body is still well-formed JSON, but it has none of the fields the other answers carry.
const std::pair<std::string, std::string> broken { "500 Internal Server Error", "{}" };

/** A badge on a checker that talks to the loopback server, and a panel opened from it. */
class PanelOnLoopback : public ::testing::Test
{
protected:
    // The tests compare whole English sentences, so the language must not depend on the machine
    // they run on.
    void SetUp() override { uiLanguageOverride() = "en"; }
    void TearDown() override
    {
        // Goes from the user to the used: the panel was built on the badge, and the badge on a
        // plain pointer to the checker. The test body's own server and answers are already gone
        // when this runs.
        panel.reset();
        badge.reset();
        checker.reset();
        uiLanguageOverride() = savedLanguage;
    }

    // Builds the chain from checker to badge to panel. The version decides how a newer release is
    // worded later. Anything preset in the settings has to be there before this call.
    void open (LoopbackServer& server, const char* version = "v0.1.5")
    {
        auto config = testConfig (settings);
        config.currentVersion = version;
        // Replaces the request factory from testConfig, so that requests go to this server's
        // address. It has to be set before the checker is built from the config.
        config.requestFactory = loopbackFactory (server.baseUrl(), made);
        checker = std::make_unique<UpdateChecker> (config);
        VersionBadge::Config about;
        about.productName = "Lumeral";
        badge = std::make_unique<VersionBadge> (checker.get(), about, "Standalone");
        panel = std::make_unique<VersionBadge::Panel> (*badge, badge->config(), "Standalone", juce::Typeface::Ptr());
    }

    /** Presses Check and waits for the answer. */
    void check()
    {
        // Calls the handler directly, as a click would. The two expectations below run before the
        // message loop is pumped, so they see the row as the press itself left it.
        panel->checkButton().onClick();
        EXPECT_FALSE (panel->checkButton().isEnabled()) << "disabled while the check runs";
        EXPECT_EQ (panel->statusLabel().getText(), "Checking for updates");
        // The button coming back is the sign that the answer has been handled. On a timeout
        // ASSERT_TRUE leaves only this helper, and the calling test still goes on to its own
        // expectations.
        ASSERT_TRUE (pumpUntil ([this] { return panel->checkButton().isEnabled(); }, 20000)) << "no answer";
    }

    juce::String linkText() const { return panel->downloadLink().getButtonText(); }
    // The argument true keeps any query parameters in the text, so an unexpected one would fail
    // the comparison.
    juce::String linkAddress() const { return panel->downloadLink().getURL().toString (true); }

    TestSettingsFile settings;
    std::atomic<int> made { 0 };
    std::unique_ptr<UpdateChecker> checker;
    std::unique_ptr<VersionBadge> badge;
    std::unique_ptr<VersionBadge::Panel> panel;
    // Copied while the fixture is constructed, which is before SetUp() changes the language.
    juce::String savedLanguage = uiLanguageOverride();
};

TEST_F (PanelOnLoopback, ANewerReleaseBecomesTheDownloadLink)
{
    Answers answers ({ newer });
    LoopbackServer server (answers.responder());
    open (server);
    EXPECT_EQ (panel->updateStatus().shown(), Shown::nothing);
    EXPECT_EQ (server.requestCount(), 0) << "opening the panel asks nothing";

    check();
    EXPECT_TRUE (panel->downloadLink().isVisible());
    EXPECT_FALSE (panel->statusLabel().isVisible());
    EXPECT_EQ (linkText(), "Update available: v0.2.0, download");
    EXPECT_EQ (linkAddress(), "https://update.test/get/0.2.0");
    // Stored as the answer gave it, without the "v" that the link text puts in front.
    EXPECT_EQ (settings.onDisk (kLastSeen), "0.2.0");
    EXPECT_TRUE (checker->newerSeen());
    EXPECT_EQ (server.requestCount(), 1);
    EXPECT_EQ (made.load(), 1) << "every request went to the loopback server";
}

TEST_F (PanelOnLoopback, ABuildBetweenReleasesCallsItTheLatestReleaseAtTheReleasesPage)
{
    Answers answers ({ newerWithoutPage });
    LoopbackServer server (answers.responder());
    // The "-dev" suffix makes this a build between releases, so the same kind of answer is worded
    // "Latest release" instead of "Update available".
    open (server, "v0.1.5-dev");
    check();
    EXPECT_EQ (linkText(), "Latest release: v0.2.0, download");
    EXPECT_EQ (linkAddress(), kTestProductPage);
}

TEST_F (PanelOnLoopback, UpToDateThenAFailureSaysItCouldNotCheck)
{
    Answers answers ({ same, broken });
    LoopbackServer server (answers.responder());
    open (server);

    check();
    EXPECT_TRUE (panel->statusLabel().isVisible());
    EXPECT_FALSE (panel->downloadLink().isVisible());
    EXPECT_EQ (panel->statusLabel().getText(), "Up to date");
    // Reads the colour from the label itself, so it also covers the step from the status to the
    // component. The leading ff is full opacity.
    EXPECT_EQ (panel->statusLabel().findColour (juce::Label::textColourId), juce::Colour (0xff7be29a));

    check();
    EXPECT_EQ (panel->statusLabel().getText(), "Could not check (offline?)");
    EXPECT_EQ (panel->statusLabel().findColour (juce::Label::textColourId), juce::Colour (0xffb0b0b8));
    // One request for each check: the failed one is not sent again.
    EXPECT_EQ (server.requestCount(), 2);
}

TEST_F (PanelOnLoopback, AFailureAfterANewerReleaseShowsThatReleaseAgain)
{
    Answers answers ({ newer, broken });
    LoopbackServer server (answers.responder());
    open (server);
    check();
    // The second check gets the 500 reply. The link must survive it with its text and the address
    // from the first answer.
    check();
    EXPECT_TRUE (panel->downloadLink().isVisible());
    EXPECT_EQ (linkText(), "Update available: v0.2.0, download");
    EXPECT_EQ (linkAddress(), "https://update.test/get/0.2.0");
}

TEST_F (PanelOnLoopback, AReleaseRememberedFromBeforeIsThereAtOpenAndAfterAFailure)
{
    // Stands for a version stored by an earlier run. It is written before open(), because the link
    // has to be there without a check.
    settings.preset (kLastSeen, "0.3.0");
    Answers answers ({ broken });
    LoopbackServer server (answers.responder());
    open (server);
    EXPECT_TRUE (panel->downloadLink().isVisible());
    EXPECT_EQ (linkText(), "Update available: v0.3.0, download");
    // Only a version was preset, no address, so the link leads to the product page.
    EXPECT_EQ (linkAddress(), kTestProductPage);

    check();
    EXPECT_TRUE (panel->downloadLink().isVisible());
    EXPECT_EQ (linkText(), "Update available: v0.3.0, download");
}

TEST_F (PanelOnLoopback, NoServerAtAllIsCouldNotCheck)
{
    // Takes no part in the check. It is here so that the count at the end can show that nothing
    // reached it.
    LoopbackServer server ([] (Connection&, const SeenRequest&) {});
    // Set up by hand because open() would point the requests at the running server, while this
    // case needs a port where nobody answers.
    auto config = testConfig (settings);
    const std::string closed = "http://127.0.0.1:" + std::to_string (LoopbackServer::closedPort());
    config.requestFactory = loopbackFactory (closed, made);
    checker = std::make_unique<UpdateChecker> (config);
    badge = std::make_unique<VersionBadge> (checker.get(), VersionBadge::Config(), "Standalone");
    panel = std::make_unique<VersionBadge::Panel> (*badge, badge->config(), "Standalone", juce::Typeface::Ptr());
    check();
    EXPECT_EQ (panel->statusLabel().getText(), "Could not check (offline?)");
    EXPECT_EQ (server.requestCount(), 0);
}

TEST_F (PanelOnLoopback, APanelClosedDuringACheckIsLeftAlone)
{
    // The server answers slowly; the panel goes before the answer arrives.
    LoopbackServer server ([] (Connection& c, const SeenRequest&) {
        // Holds the answer back so that the panel is destroyed first. The reply is sent only if
        // pause() returns true.
        if (c.pause (300))
            respond (c, same.first, same.second);
    });
    open (server);
    panel->checkButton().onClick();
    // Only the panel goes. The badge and the checker stay, so the running check can still finish
    // and write its time to the settings.
    panel.reset();
    // The answer is delivered (the checker records the check) and finds no panel to tell.
    EXPECT_TRUE (pumpUntil ([this] { return settings.file().containsKey ("updateLastCheckEpoch"); }, 20000));
    EXPECT_EQ (server.requestCount(), 1);
}

} // namespace
