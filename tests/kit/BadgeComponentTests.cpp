// The stamp, the badge, the about overlay and the panels as components, without a window: what
// they show, what they store and when they go.

#include "BadgeFixtures.h"
#include "CheckerTestSupport.h"
#include "FakeLoadSource.h"

#include "appkit/AboutOverlay.h"
#include "appkit/Clipboard.h"
#include "appkit/Localisation.h"
#include "appkit/LoadPanel.h"
#include "appkit/PerfBadgePanel.h"
#include "appkit/VersionBadgePanel.h"
#include "appkit/VersionStamp.h"

#include <gtest/gtest.h>

namespace
{
using namespace keldaworks::appkit;
using namespace lumeral::testing;

// Tests write this key themselves to play the part of a finished check, so no request is needed to
// make a release look newer.
const juce::String kLastSeen = "updateLastSeenLatest";
const juce::String kAutoCheck = "updateAutoCheck";

// Returns a fresh copy, so a test can change the name, links or footnote without affecting another
// test.
VersionBadge::Config productConfig()
{
    return testAboutConfig();
}

/** A checker on a settings file of the test's own, running `version`; it is never asked to check. */
struct Checker
{
    explicit Checker (const char* version = "v0.1.5", const char* endpoint = kTestEndpoint)
    {
        // The settings member is already constructed when this body runs, and the checker is built
        // from a config that refers to it. Members are destroyed in reverse order, so the checker
        // goes before its settings file; keep them declared this way round.
        auto config = testConfig (settings);
        config.currentVersion = version;
        config.endpointBase = endpoint;
        checker = std::make_unique<UpdateChecker> (config);
    }
    TestSettingsFile settings;
    std::unique_ptr<UpdateChecker> checker;
};

// Pins the interface language to English and catches clipboard text in a list. Both hooks are
// shared by the whole process, so whatever was set before has to be put back after each test.
class English : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uiLanguageOverride() = "en";
        // The lambda captures this fixture, so leaving it installed past TearDown would leave a
        // writer pointing at a destroyed object.
        clipboardWriter() = [this] (const juce::String& text) { copied.add (text); };
    }
    void TearDown() override
    {
        uiLanguageOverride() = savedLanguage;
        clipboardWriter() = savedWriter;
    }
    juce::StringArray copied;
    // Member initialisers run when the fixture is constructed, before SetUp overwrites the hooks,
    // so these two hold the earlier values.
    juce::String savedLanguage = uiLanguageOverride();
    ClipboardWriter savedWriter = clipboardWriter();
};

// ---------------------------------------------------------------------------------------------
// Stamp

struct CountingParent : juce::Component
{
    // Counts layout passes, which is how a test sees that the stamp asked its parent for a new
    // one.
    void resized() override { ++layouts; }
    int layouts = 0;
};

TEST_F (English, TheStampShowsTheShortTextWhereTheWholeLineDoesNotFit)
{
    Checker c;
    VersionStamp stamp (c.checker.get(), "Standalone");
    EXPECT_EQ (stamp.getShortText(), "v0.1.5");
    EXPECT_EQ (stamp.getFullText(), "v0.1.5" + juce::String::fromUTF8 (" \xc2\xb7 ") + "Standalone");

    const float full = stamp.preferredWidth (stamp.getFullText());
    EXPECT_GT (full, stamp.preferredWidth (stamp.getShortText()));
    stamp.setSize ((int) std::ceil (full), 20);
    EXPECT_EQ (stamp.shownText(), stamp.getFullText());
    // Rounding up adds less than one pixel, so taking two off leaves the stamp more than one pixel
    // short of the whole line.
    stamp.setSize ((int) std::ceil (full) - 2, 20);
    EXPECT_EQ (stamp.shownText(), stamp.getShortText());

    // Tracking widens the text by one step per gap between glyphs.
    const float plain = stamp.preferredWidth ("v0.1.5");
    stamp.tracking = 0.1f;
    // Six glyphs have five gaps, each widened by 0.1 * 11 = 1.1 px, which makes 5.5 px in all. A
    // step after the last glyph would give 6.6 and fail.
    EXPECT_NEAR (stamp.preferredWidth ("v0.1.5"), plain + 5 * 0.1f * 11.0f, 0.01f);
}

TEST_F (English, TheStampFollowsANewerReleaseSeenAfterItWasMade)
{
    Checker c;
    CountingParent parent;
    VersionStamp stamp (c.checker.get(), "Standalone");
    parent.addAndMakeVisible (stamp);
    const float full = stamp.preferredWidth (stamp.getFullText());
    // Five spare pixels are enough for the whole line without a dot but less than the 13 px the
    // dot takes, so its appearance alone forces the short text.
    stamp.setSize ((int) std::ceil (full) + 5, 20);
    EXPECT_FALSE (stamp.showsNewer());
    EXPECT_EQ (stamp.getTooltip(), "Version, build stamp and updates");
    const int layoutsBefore = parent.layouts;

    // A check (from any panel) records a newer release: the stamp shows it within half a second.
    c.settings.file().setValue (kLastSeen, "0.2.0");
    // Nothing tells the stamp about the new value; it has to notice while the message loop runs.
    // The 700 ms limit leaves some slack over the half second promised.
    EXPECT_TRUE (pumpUntil ([&] { return stamp.showsNewer(); }, 700));
    EXPECT_EQ (stamp.getTooltip(), "A newer release is available. Click for version and updates");
    EXPECT_GT (parent.layouts, layoutsBefore) << "the owner lays the stamp out again for its dot";
    // With 13 px kept for the dot, the whole line no longer fits.
    EXPECT_EQ (stamp.shownText(), stamp.getShortText());

    // The running version catches up: the dot goes.
    c.settings.file().setValue (kLastSeen, "0.1.5");
    // A remembered release equal to the running version does not count as newer.
    EXPECT_TRUE (pumpUntil ([&] { return ! stamp.showsNewer(); }, 700));
    EXPECT_EQ (stamp.getTooltip(), "Version, build stamp and updates");
}

TEST_F (English, TheStampStartsFromWhatTheSettingsRemember)
{
    Checker c;
    // Written before the stamp exists and checked without running the message loop, so the
    // constructor itself must read the setting.
    c.settings.file().setValue (kLastSeen, "0.3.0");
    const VersionStamp stamp (c.checker.get(), "Standalone");
    EXPECT_TRUE (stamp.showsNewer());
    // A null checker is allowed: the stamp then shows a placeholder version and no dot.
    const VersionStamp noChecker (nullptr, "Standalone");
    EXPECT_FALSE (noChecker.showsNewer());
    EXPECT_EQ (noChecker.getShortText(), "v0.0.0+");
}

// ---------------------------------------------------------------------------------------------
// Badge and overlay

TEST_F (English, TheBadgeNamesTheProductFromItsRecordInItsTooltip)
{
    Checker c;
    VersionBadge badge (c.checker.get(), productConfig(), "Standalone");
    EXPECT_EQ (badge.config().productName, "Lumeral");
    EXPECT_EQ (badge.getTooltip(), "Lumeral v0.1.5 (Standalone). Click for updates");

    // The name in the config is what the tooltip uses, so changing it alone is enough, even though
    // the product record is still there.
    auto named = productConfig();
    named.productName = "Lumeral Pro";
    EXPECT_EQ (VersionBadge (c.checker.get(), named, "VST3").getTooltip(), "Lumeral Pro v0.1.5 (VST3). Click for updates");

    // The language is switched before a new badge is built, so this does not claim that an
    // existing badge changes its tooltip. TearDown restores the language.
    uiLanguageOverride() = "de";
    EXPECT_EQ (VersionBadge (c.checker.get(), productConfig(), "Standalone").getTooltip(),
               "Lumeral v0.1.5 (Standalone). Klicken Sie, um nach Updates zu suchen");
}

struct Host : juce::Component
{
    Host() { setSize (1000, 700); }
};

/** A badge whose about overlay goes over a host of the test's own. */
class OverAHost : public English
{
protected:
    // Runs before SetUp has chosen English, so the tests on this fixture look at structure and
    // lifetime and not at wording.
    OverAHost() { badge = std::make_unique<VersionBadge> (c.checker.get(), productConfig(), "Standalone"); }

    VersionBadge::AboutOverlay* showAbout()
    {
        badge->showAbout (&host);
        // The pointer is borrowed: the badge owns the overlay, and this becomes null once a
        // dismissal has been carried out.
        return badge->aboutOverlay();
    }

    // Destruction runs from the bottom up: the badge goes first and takes its overlay off a host
    // that is still alive, and the checker it was given goes last.
    Checker c;
    Host host;
    std::unique_ptr<VersionBadge> badge;
};

TEST_F (OverAHost, TheOverlayCoversItsHostAndKeepsThePanelCentred)
{
    // Makes the badge a hidden child of the host, so the overlay is placed over a component that
    // also contains the badge.
    host.addChildComponent (*badge);
    auto* overlay = showAbout();
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (overlay->getParentComponent(), &host);
    EXPECT_EQ (overlay->getBounds(), host.getLocalBounds());
    auto& panel = overlay->panel();
    EXPECT_TRUE (panel.isInOverlay());
    EXPECT_EQ (panel.getBounds().getCentre(), overlay->getLocalBounds().getCentre());

    // No message loop runs between the resize and the checks, so the overlay has to follow within
    // the host's own resize.
    host.setSize (1400, 900);
    EXPECT_EQ (overlay->getBounds(), host.getLocalBounds());
    EXPECT_EQ (panel.getBounds().getCentre(), overlay->getLocalBounds().getCentre());
}

TEST_F (OverAHost, EscapeDismissesOnALaterPassAndOtherKeysPassThrough)
{
    auto* overlay = showAbout();
    ASSERT_NE (overlay, nullptr);
    // False hands the key on to other components, while true for Escape means it was used up.
    EXPECT_FALSE (overlay->keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // The overlay must outlive this call, because deleting it here would destroy the object whose
    // member function is still running. It goes once the message loop gets a turn.
    EXPECT_EQ (badge->aboutOverlay(), overlay) << "never deleted inside its own key handler";
    EXPECT_TRUE (pumpUntil ([&] { return badge->aboutOverlay() == nullptr; }, 1000));
    EXPECT_EQ (host.getNumChildComponents(), 0);
}

TEST_F (OverAHost, ADismissalLeftOverFromAnEarlierOverlayLeavesTheNewOne)
{
    showAbout()->panel().onClose();   // the Close button, then at once the stamp again
    // Called before the message loop has run, so the first overlay's dismissal can still be
    // waiting when the second one appears.
    auto* second = showAbout();
    ASSERT_NE (second, nullptr);
    // The condition is never met, so this runs the loop for the full 150 ms and gives a late
    // dismissal time to arrive and do its harm.
    pumpUntil ([] { return false; }, 150);
    EXPECT_EQ (badge->aboutOverlay(), second);
    EXPECT_EQ (host.getNumChildComponents(), 1);
}

TEST_F (OverAHost, TheBadgeTakesItsOverlayWithIt)
{
    showAbout();
    EXPECT_EQ (host.getNumChildComponents(), 1);
    // Takes effect at once, with no loop pass: an overlay left behind would sit over the host with
    // its badge gone.
    badge.reset();
    EXPECT_EQ (host.getNumChildComponents(), 0);
}

// ---------------------------------------------------------------------------------------------
// Panel

TEST_F (English, ThePanelTellsTheBuildAndCopiesItsStamp)
{
    Checker c;
    VersionBadge badge (c.checker.get(), productConfig(), "Standalone");
    VersionBadge::Panel panel (badge, badge.config(), "Standalone", {});

    EXPECT_NE (panel.brandMark(), nullptr);
    EXPECT_TRUE (panel.isReleaseBuild());
    EXPECT_EQ (panel.platformLabel().getText(), "Standalone" + juce::String::fromUTF8 (" \xc2\xb7 ") + "Linux x86_64");
    const auto firstLine = juce::StringArray::fromLines (panel.buildStamp())[0];
    // Each question mark stands for one character, which leaves the last digit of the day and the
    // time open, and the star accepts anything after UTC. The comparison is case-sensitive.
    EXPECT_TRUE (firstLine.matchesWildcard ("Lumeral  v0.1.5  gc0ffee1  2025-12-1? ??:?? (UTC*)", false)) << firstLine;

    panel.copyBuildStamp();
    // The text lands in the fixture's list through the replaced writer, so the system clipboard is
    // not touched. The size is asserted first because the next line reads the entry.
    ASSERT_EQ (copied.size(), 1);
    EXPECT_EQ (copied[0], panel.buildStamp());
    EXPECT_TRUE (panel.isCopyFlashOn());
    // Read before the message loop runs, so no tick has been counted off yet.
    EXPECT_EQ (panel.copyTicksLeft(), 27);
    // 27 ticks of the 24 Hz timer, about 1.1 s.
    EXPECT_TRUE (pumpUntil ([&] { return ! panel.isCopyFlashOn(); }, 2500));
}

TEST_F (English, ThePrivacyNoteNamesTheHostACheckReallyAsks)
{
    Checker maker;
    VersionBadge badge (maker.checker.get(), productConfig(), "Standalone");
    VersionBadge::Panel panel (badge, badge.config(), "Standalone", {});
    // The name comes from the endpoint the checker was configured with, so the note changes along
    // with the endpoint.
    EXPECT_EQ (panel.privacyNote().getText(), "Asks update.test for the latest release.");
    EXPECT_TRUE (panel.privacyNote().getTooltip().startsWith ("The request goes to update.test, the maker's site"));
    EXPECT_FALSE (panel.privacyNote().getTooltip().contains ("GitHub"));

    // A build with no endpoint asks nobody, and claims nothing about where a check goes.
    Checker nowhere ("v0.1.5", "");
    VersionBadge quiet (nowhere.checker.get(), productConfig(), "Standalone");
    VersionBadge::Panel silent (quiet, quiet.config(), "Standalone", {});
    EXPECT_EQ (silent.privacyNote().getText(), "");
    EXPECT_EQ (silent.privacyNote().getTooltip(), "");
}

TEST_F (English, TheAutomaticSwitchOnlyStoresTheChoice)
{
    Checker c;
    VersionBadge badge (c.checker.get(), productConfig(), "Standalone");
    {
        // The inner block ends this panel's life before the next one is built, so the later one
        // cannot share its state and has to read the settings.
        VersionBadge::Panel panel (badge, badge.config(), "Standalone", {});
        auto& toggle = panel.autoCheckSwitch();
        EXPECT_TRUE (toggle.getToggleState()) << "on until the user turns it off";
        EXPECT_EQ (toggle.getButtonText(), "Automatically, once a day");

        // Ends on off because the default is on: a reopened panel showing on would mean that the
        // stored choice was ignored.
        for (const bool on : { false, true, false })
        {
            // Changes the state without running the handler, which is then called by hand exactly
            // once, as a click would do after flipping the switch. The handler stores the state it
            // finds, and the value is on disk as soon as it returns.
            toggle.setToggleState (on, juce::dontSendNotification);
            toggle.onClick();
            EXPECT_EQ (c.settings.onDisk (kAutoCheck), on ? "1" : "0");
        }
    }
    // The next panel reads the stored choice.
    VersionBadge::Panel reopened (badge, badge.config(), "Standalone", {});
    EXPECT_FALSE (reopened.autoCheckSwitch().getToggleState());

    // Without a settings file the switch reads off and stores nothing anywhere.
    auto config = testConfig (c.settings);
    // The provider is still callable but returns null, which is how a checker without a settings
    // file is represented.
    config.settings = [] { return static_cast<juce::PropertiesFile*> (nullptr); };
    UpdateChecker none (config);
    VersionBadge bare (&none, productConfig(), "Standalone");
    VersionBadge::Panel panel (bare, bare.config(), "Standalone", {});
    EXPECT_FALSE (panel.autoCheckSwitch().getToggleState());
    panel.autoCheckSwitch().setToggleState (true, juce::dontSendNotification);
    panel.autoCheckSwitch().onClick();
    // The file still holds "0" from the loop above. Had the bare panel's switch written to it,
    // this would read "1".
    EXPECT_EQ (c.settings.onDisk (kAutoCheck), "0");
}

TEST_F (English, ARememberedReleaseIsShownWhenThePanelOpens)
{
    Checker c;
    c.settings.file().setValue (kLastSeen, "0.3.0");
    VersionBadge badge (c.checker.get(), productConfig(), "Standalone");
    VersionBadge::Panel panel (badge, badge.config(), "Standalone", {});
    // The link and the status text take turns: with a remembered newer release the link is shown
    // and the status hidden, before any check has been run.
    EXPECT_TRUE (panel.downloadLink().isVisible());
    EXPECT_FALSE (panel.statusLabel().isVisible());
    EXPECT_EQ (panel.downloadLink().getButtonText(), "Update available: v0.3.0, download");
    EXPECT_EQ (panel.downloadLink().getURL().toString (true), kTestProductPage);
    EXPECT_EQ (panel.downloadLink().getTooltip(), "");

    Checker dev ("0.1.5-dev");
    dev.settings.file().setValue (kLastSeen, "0.3.0");
    VersionBadge devBadge (dev.checker.get(), productConfig(), "Standalone");
    VersionBadge::Panel devPanel (devBadge, devBadge.config(), "Standalone", {});
    EXPECT_FALSE (devPanel.isReleaseBuild());
    // A development build is not told that an update is available; it gets the neutral wording for
    // the same remembered version.
    EXPECT_EQ (devPanel.downloadLink().getButtonText(), "Latest release: v0.3.0, download");
}

TEST_F (English, DonationLineFootnoteAndSize)
{
    Checker c;
    VersionBadge badge (c.checker.get(), productConfig(), "Standalone");
    const VersionBadge::Panel plain (badge, badge.config(), "Standalone", {});
    EXPECT_EQ (plain.donationLink(), nullptr);
    EXPECT_EQ (plain.getWidth(), 560);
    // Comes to 310 px. The 72 px taken off are the donation line's share, since the panel with a
    // donation link below is 382 px high.
    EXPECT_EQ (plain.getHeight(), 346 + 18 * 2 - 72);

    auto config = productConfig();
    config.donationUrl = "https://maker.example/give";
    // The panel works from the config passed to it, not the badge's, so one badge can serve all
    // three variants.
    const VersionBadge::Panel giving (badge, config, "Standalone", {});
    ASSERT_NE (giving.donationLink(), nullptr);
    EXPECT_EQ (giving.getHeight(), 346 + 18 * 2);
    EXPECT_EQ (giving.donationTarget().toString (true),
               "https://maker.example/give?from=lumeral&platform=linux&format=standalone");

    // Forty copies of 32 characters make 1280, far too many for one line of a 560 px panel. With
    // the 382 px panel above, the footnote must push the height past 382 + 18 + 52 = 452.
    config.footnote = juce::String::repeatedString ("A footnote that runs on and on. ", 40);
    const VersionBadge::Panel noted (badge, config, "Standalone", {});
    EXPECT_GT (noted.getHeight(), giving.getHeight() + 18 + 13 * 4) << "several lines and their margin";
}

TEST_F (English, WithoutAProductRecordTheTitleIsTheNameAndTheBylineLink)
{
    Checker c;
    auto config = productConfig();
    config.product.reset();
    config.productName = "Lumeral";
    config.siteUrl = {};
    config.pageUrl = "https://maker.example/lumeral?utm_source=lumeral";
    VersionBadge badge (c.checker.get(), config, "Standalone");
    VersionBadge::Panel panel (badge, badge.config(), "Standalone", {});
    EXPECT_EQ (panel.brandMark(), nullptr);
    ASSERT_NE (panel.pageLink(), nullptr);
    // The query part is cut from the address shown, and the build stamp below ends with the same
    // short form.
    EXPECT_EQ (panel.pageLink()->getButtonText(), "https://maker.example/lumeral");
    EXPECT_TRUE (panel.buildStamp().endsWith ("\nhttps://maker.example/lumeral"));
}

TEST_F (English, TheCheckButtonOfAPanelWhoseBadgeIsGoneDoesNothing)
{
    Checker c;
    auto badge = std::make_unique<VersionBadge> (c.checker.get(), productConfig(), "Standalone");
    VersionBadge::Panel panel (*badge, badge->config(), "Standalone", {});
    // The panel was given a reference to this badge, so from here on it must detect that the badge
    // has gone before using it.
    badge.reset();
    panel.runCheck();
    EXPECT_FALSE (panel.checkButton().isEnabled());
    // No status appears, not even one for a check in progress, so pressing the button started
    // nothing.
    EXPECT_EQ (panel.updateStatus().shown(), UpdateStatus::Shown::nothing);
}

// ---------------------------------------------------------------------------------------------
// Latency badge panel and DSP-load panel

/** The panel drawn into an image, as it would be on screen. */
juce::Image drawn (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    // An opaque background gives the pixels a known colour where the component paints nothing
    // itself, so a missing bar cannot be mistaken for a drawn one.
    g.fillAll (juce::Colour (0xff111119));
    c.paintEntireComponent (g, false);
    return image;
}

TEST (PerfBadgePanel, ReadsTheBadgeLiveAndZerosOnceItIsGone)
{
    PerfBadge::Config config;
    config.title = "DSP load";
    config.stages = { { "Engine", juce::Colour (0xffff0000) } };
    auto badge = std::make_unique<PerfBadge> (config);
    badge->loadPercent = 90.0f;
    // A full load makes the bar reach across the middle of the panel, where the pixel is read: x =
    // 118 is half of the 236 px width.
    badge->stageLoads = { 100.0f };

    PerfBadge::Panel panel (*badge);
    // One stage adds one row of 20 px to the 98 px of a panel without stages.
    EXPECT_EQ (panel.getHeight(), 98 + 20);
    EXPECT_EQ (PerfBadge::Panel::sizeFor (0), juce::Point<int> (236, 98));

    // The stage row's bar (red, full) in the middle of its row: 12 + 18 + 16 + 6 + 10 from the top.
    const juce::Point<int> stageBar (118, 62);
    EXPECT_EQ (drawn (panel).getPixelAt (stageBar.x, stageBar.y), juce::Colour (0xffff0000));
    badge.reset();
    // The same point is no longer red because the load now reads as zero. Drawing again also shows
    // that the panel does not reach into the deleted badge.
    EXPECT_NE (drawn (panel).getPixelAt (stageBar.x, stageBar.y), juce::Colour (0xffff0000));
}

TEST (LoadPanel, SizeAndReportFollowTheSourceAndStopWhenItGoes)
{
    auto source = std::make_unique<FakeLoadSource> (2);
    // The first value belongs to the first stage, CHAIN, and appears in the report rounded to one
    // decimal: 12.34 becomes 12.3%.
    source->means = { 12.34f, 3.0f, 15.4f };
    source->rate = 48000.0;
    source->block = 512;

    LoadPanel::Config config;
    config.title = "Lumeral";
    config.stageNames = { "CHAIN", "OTHER" };
    LoadPanel panel (source.get(), config);
    EXPECT_EQ (panel.getWidth(), 340);
    EXPECT_EQ (panel.getHeight(), 24 * (2 + 8));
    // The fake's numbers stand still, so a snapshot taken now must give the same text as the one
    // the panel takes for itself.
    EXPECT_EQ (panel.copyReport(), loadReport ("Lumeral", { "CHAIN", "OTHER" }, "TOTAL", LoadSnapshot::read (source.get(), 2)));
    EXPECT_TRUE (panel.copyReport().contains ("CHAIN         12.3%"));
    EXPECT_TRUE (panel.isReading());

    // Its owner deletes the source (the editor going): the panel reads nothing more.
    source.reset();
    // The panel was handed a plain pointer, yet it has to notice that the source was deleted. The
    // report then falls back to a rate and block size of zero.
    EXPECT_FALSE (panel.isReading());
    EXPECT_TRUE (panel.copyReport().startsWith ("Lumeral DSP report  |  0.0 kHz  |  block 0\n"));
    // The image is discarded; what matters is that painting without a source gets through.
    drawn (panel);

    // The buttons and rows lie where the panel's layout puts them, inside it.
    EXPECT_TRUE (panel.getLocalBounds().contains (panel.copyButtonArea()));
    // The panel is 24 * 10 = 240 px high, so the button ends at 234. The next check keeps the
    // overruns area from running into the buttons.
    EXPECT_EQ (panel.resetButtonArea().getBottom(), panel.getHeight() - 6);
    EXPECT_LE (panel.overrunsArea().getBottom(), panel.resetButtonArea().getY());
}

} // namespace
