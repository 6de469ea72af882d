// The badges and their panels as a person meets them, on a desktop of their own: the about
// overlay over a face in each state of a check (the Check button pressed for real, answered by a
// server of the test's own on 127.0.0.1), Escape and clicks, the latency badge's panel, and the
// DSP-load panel with a session's history, its RESET and COPY. Each state is written as a PNG
// into build/gui-screenshots. The kit's badge sources are built into this program under
// AddressSanitizer, so a panel that reads what is gone fails here.

#include "BadgeFixtures.h"
#include "CheckerTestSupport.h"
#include "FakeLoadSource.h"
#include "GuiTestHost.h"
#include "LoopbackServer.h"

#include "appkit/AboutOverlay.h"
#include "appkit/CallOutLook.h"
#include "appkit/ChromeFonts.h"
#include "appkit/Clipboard.h"
#include "appkit/ExternalLinks.h"
#include "appkit/Localisation.h"
#include "appkit/LoadPanel.h"
#include "appkit/MakerMark.h"
#include "appkit/PerfBadgePanel.h"
#include "appkit/Theme.h"
#include "appkit/VersionBadgePanel.h"
#include "appkit/VersionStamp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace keldaworks::appkit;
using namespace lumeral::testing;
using Connection = LoopbackServer::Connection;
using SeenRequest = LoopbackServer::SeenRequest;


/** Stands in for the face behind a panel: the editor's background and a few shapes, so the
    overlay's dimming shows. */
struct Face : juce::Component
{
    Face() { setSize (1360, 765); }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (theme::bgEditor);
        g.setColour (theme::accentGlow);
        g.fillRect (0, 0, getWidth(), 30);
        g.setColour (theme::accent.withAlpha (0.5f));
        for (int i = 0; i < 5; ++i)
            g.drawEllipse ((float) (180 + i * 220), 520.0f, 110.0f, 110.0f, 6.0f);
    }
};

/** The about configuration of a product like this one: the product icon, the build, the theme. */
VersionBadge::Config aboutConfig()
{
    auto c = testAboutConfig();
    c.components.insert (c.components.begin(), { "lumeral-dsp", "4d5e6f7", {}, {}, {} });
    c.logoPainter = [] (juce::Graphics& g, float cx, float cy, float size) {
        const float side = size * 1024.0f / 824.0f;
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (productIcon(), juce::Rectangle<float> (side, side).withCentre ({ cx, cy }));
    };
    c.colours = { theme::accent, theme::accentSoft, theme::warm, theme::text, theme::bgPanel };
    c.donationUrl = "https://maker.example/give";
    return c;
}

void respond (Connection& c, const std::string& body)
{
    c.send ("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: "
            + std::to_string (body.size()) + "\r\n\r\n" + body);
}

class OnTheDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uiLanguageOverride() = "en";
        clipboardWriter() = [this] (const juce::String& text) { copied.add (text); };
        linkLauncher() = [this] (const juce::StringArray& command) {
            opened.add (command.joinIntoString (" "));
            return true;
        };
    }
    void TearDown() override
    {
        clipboardWriter() = savedWriter;
        linkLauncher() = savedLauncher;
        uiLanguageOverride() = savedLanguage;
    }

    /** What the screen shows of `c` now, after the repaints on their way have landed. */
    juce::Image shot (juce::Component& c, const juce::String& name)
    {
        pumpFor (0.25);
        auto image = screen.grab (c.getScreenBounds());
        writePng (image, name);
        return image;
    }

    Screen screen;
    juce::StringArray copied, opened;
    ClipboardWriter savedWriter = clipboardWriter();
    CommandLauncher savedLauncher = linkLauncher();
    juce::String savedLanguage = uiLanguageOverride();
};

juce::Point<int> centreOnScreen (juce::Component& c)
{
    return c.getScreenBounds().getCentre();
}

/** The face in a window of its own with a hidden version badge on `checker`, as the editor
    keeps it, ready to put its about overlay over the face. */
struct FaceWithBadge
{
    explicit FaceWithBadge (UpdateChecker& checker) : badge (&checker, aboutConfig(), "Standalone")
    {
        face.addChildComponent (badge);
    }

    VersionBadge::AboutOverlay* showAbout()
    {
        badge.showAbout (&face);
        return badge.aboutOverlay();
    }

    Face face;
    VersionBadge badge;
    TestWindow window { face };
};

TEST_F (OnTheDesktop, TheAboutOverlayInEachStateOfACheck)
{
    // The server's first answer comes slowly (so the checking state can be seen), then it says
    // the build is current, then that a newer release is out.
    std::atomic<int> served { 0 };
    LoopbackServer server ([&served] (Connection& c, const SeenRequest&) {
        const int n = served++;
        if (n == 0 && ! c.pause (700))
            return;
        respond (c, n < 1 ? R"({"schema":1,"latest":"0.1.5","outdated":false})"
                          : R"({"schema":1,"latest":"0.2.0","outdated":true,"url":"https://update.test/get/0.2.0"})");
    });
    TestSettingsFile settings;
    std::atomic<int> made { 0 };
    auto config = testConfig (settings);
    config.timeoutMs = 5000;
    config.requestFactory = loopbackFactory (server.baseUrl(), made);
    UpdateChecker checker (config);

    FaceWithBadge shown (checker);
    auto& face = shown.face;
    auto& badge = shown.badge;
    ASSERT_TRUE (shown.window.waitUntilShown());
    auto* overlay = shown.showAbout();
    ASSERT_NE (overlay, nullptr);
    auto& panel = overlay->panel();
    ASSERT_TRUE (pumpUntil ([&] { return overlay->hasKeyboardFocus (false); }));

    auto idle = shot (face, "AboutOverlay.idle");
    const auto panelArea = panel.getBoundsInParent();
    // The face is dimmed around the panel; the panel has its own background.
    EXPECT_TRUE (pixelNear (idle, { 20, 200 }, theme::bgEditor.interpolatedWith (juce::Colours::black, 0.22f), 4));
    EXPECT_TRUE (pixelNear (idle, panelArea.getTopLeft() + juce::Point<int> (panel.getWidth() - 20, panel.buildBoxArea().getBottom() + 12),
                           theme::bgPanel, 6));
    EXPECT_EQ (server.requestCount(), 0) << "showing the panel asks nothing";

    // Checking: the button is pressed for real.
    ASSERT_TRUE (xdo::click (centreOnScreen (panel.checkButton())));
    ASSERT_TRUE (pumpUntil ([&] { return ! panel.checkButton().isEnabled(); }));
    EXPECT_EQ (panel.statusLabel().getText(), "Checking for updates");
    shot (face, "AboutOverlay.checking");

    ASSERT_TRUE (pumpUntil ([&] { return panel.checkButton().isEnabled(); }, 20.0));
    EXPECT_EQ (panel.statusLabel().getText(), "Up to date");
    auto current = shot (face, "AboutOverlay.upToDate");
    const auto statusArea = panel.statusLabel().getBoundsInParent().translated (panelArea.getX(), panelArea.getY());
    EXPECT_GT (shareNear (current, statusArea.withWidth (120), juce::Colour (0xff7be29a), 60), 0.02) << "green text";

    ASSERT_TRUE (xdo::click (centreOnScreen (panel.checkButton())));
    ASSERT_TRUE (pumpUntil ([&] { return panel.downloadLink().isVisible(); }, 20.0));
    EXPECT_EQ (panel.downloadLink().getButtonText(), "Update available: v0.2.0, download");
    auto update = shot (face, "AboutOverlay.updateAvailable");
    const auto linkArea = panel.downloadLink().getBoundsInParent().translated (panelArea.getX(), panelArea.getY());
    EXPECT_GT (shareNear (update, linkArea, theme::warm, 60), 0.02) << "the link in the warm colour";

    // The link opens the release page through the kit's one way of opening links.
    ASSERT_TRUE (xdo::click (centreOnScreen (panel.downloadLink())));
    ASSERT_TRUE (pumpUntil ([&] { return opened.size() == 1; }));
    EXPECT_EQ (opened[0], "xdg-open https://update.test/get/0.2.0");

    // Hovering the link shows where it goes in the bottom row.
    ASSERT_TRUE (xdo::moveTo (centreOnScreen (panel.downloadLink()) + juce::Point<int> (0, 1)));
    ASSERT_TRUE (pumpUntil ([&] { return panel.hoverText() == "https://update.test/get/0.2.0"; }));
    shot (face, "AboutOverlay.hoverOnTheLink");

    // A fresh panel with nothing remembered, after a check that could not get through.
    settings.file().removeValue ("updateLastSeenLatest");
    badge.showAbout (&face);
    overlay = badge.aboutOverlay();
    overlay->panel().onCheckResult ({});
    EXPECT_EQ (overlay->panel().statusLabel().getText(), "Could not check (offline?)");
    shot (face, "AboutOverlay.couldNotCheck");

    // In German, as a user with a German desktop sees it.
    uiLanguageOverride() = "de";
    badge.showAbout (&face);
    shot (face, "AboutOverlay.german");
    EXPECT_EQ (made.load(), 2);
}

TEST_F (OnTheDesktop, EscapeAndAClickBesideThePanelCloseItAndAClickInsideDoesNot)
{
    TestSettingsFile settings;
    UpdateChecker checker (testConfig (settings));
    FaceWithBadge shown (checker);
    auto& face = shown.face;
    auto& badge = shown.badge;
    ASSERT_TRUE (shown.window.waitUntilShown());
    auto* panel = &shown.showAbout()->panel();
    const auto box = panel->buildBoxArea().translated (panel->getScreenX(), panel->getScreenY());

    // A click in the build table copies the stamp and does not close the panel.
    ASSERT_TRUE (xdo::click (box.getCentre()));
    ASSERT_TRUE (pumpUntil ([&] { return copied.size() == 1; }));
    EXPECT_EQ (copied[0], panel->buildStamp());
    EXPECT_TRUE (panel->isCopyFlashOn());
    shot (face, "AboutOverlay.copied");
    // A right click offers the same as a menu item.
    ASSERT_TRUE (xdo::click (box.getCentre(), 3));
    pumpFor (0.3);
    ASSERT_TRUE (xdo::key ("Down"));
    ASSERT_TRUE (xdo::key ("Return"));
    ASSERT_TRUE (pumpUntil ([&] { return copied.size() == 2; }));
    // A click on the panel's empty space neither.
    ASSERT_TRUE (xdo::click (panel->getScreenBounds().getTopLeft() + juce::Point<int> (6, panel->getHeight() - 30)));
    pumpFor (0.2);
    ASSERT_NE (badge.aboutOverlay(), nullptr);

    // Escape closes it on a later pass of the message loop.
    ASSERT_TRUE (xdo::key ("Escape"));
    ASSERT_TRUE (pumpUntil ([&] { return badge.aboutOverlay() == nullptr; }));
    EXPECT_EQ (face.getNumChildComponents(), 1) << "only the hidden badge is left";

    // So does a press beside the panel, and the Close button.
    badge.showAbout (&face);
    ASSERT_TRUE (xdo::click ({ 30, 700 }));
    ASSERT_TRUE (pumpUntil ([&] { return badge.aboutOverlay() == nullptr; }));
    badge.showAbout (&face);
    panel = &badge.aboutOverlay()->panel();
    ASSERT_TRUE (xdo::click (panel->closeButtonArea().getCentre() + panel->getScreenPosition()));
    ASSERT_TRUE (pumpUntil ([&] { return badge.aboutOverlay() == nullptr; }));
}

TEST_F (OnTheDesktop, TheStampAndTheBadgeShowTheNewerRelease)
{
    TestSettingsFile settings;
    UpdateChecker checker (testConfig (settings));

    struct Strip : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (theme::bgEditor); }
    } strip;
    strip.setSize (420, 80);
    VersionStamp stamp (&checker, "Standalone");
    stamp.typeface = headerTypeface();
    stamp.tracking = 0.06f;
    stamp.normalColour = theme::textDim;
    stamp.hoverColour = theme::text;
    stamp.dotColour = theme::warm;
    stamp.setBounds (20, 4, (int) std::lround (stamp.preferredWidth (stamp.getFullText())) + 15 + 13, 22);
    VersionBadge badge (&checker, aboutConfig(), "Standalone");
    badge.setBounds (20, 36, 120, 36);
    strip.addAndMakeVisible (stamp);
    strip.addAndMakeVisible (badge);
    TestWindow window (strip);
    ASSERT_TRUE (window.waitUntilShown());

    const auto before = shot (strip, "VersionStamp.current");
    EXPECT_LT (shareNear (before, strip.getLocalBounds(), theme::warm, 40), 0.001);

    settings.file().setValue ("updateLastSeenLatest", "0.2.0");
    ASSERT_TRUE (pumpUntil ([&] { return stamp.showsNewer(); }, 1.0));
    badge.repaint();
    const auto after = shot (strip, "VersionStamp.newerSeen");
    EXPECT_GT (shareNear (after, stamp.getBoundsInParent(), theme::warm, 40), 0.002) << "the stamp's dot";
    EXPECT_GT (shareNear (after, badge.getBoundsInParent(), theme::warm, 40), 0.002) << "the badge's dot";
}

TEST_F (OnTheDesktop, TheLatencyBadgeOpensItsPanelUnlessItsOwnerTakesTheClick)
{
    Face face;
    face.setSize (600, 400);
    PerfBadge::Config config;
    config.title = "DSP load";
    config.stages = { { "Engine", theme::accentSoft }, { "Other", theme::accent } };
    config.tooltip = "DSP latency & load";
    CallOutLook look;
    auto badge = std::make_unique<PerfBadge> (config);
    badge->setLookAndFeel (&look);
    badge->setBounds (380, 8, perfBadgeWidth(), 20);
    badge->latencySamples = 512;
    badge->latencyMs = 10.67f;
    badge->loadPercent = 23.4f;
    badge->stageLoads = { 18.0f, 5.4f };
    face.addAndMakeVisible (*badge);
    TestWindow window (face);
    ASSERT_TRUE (window.waitUntilShown());

    // The call-out opens in the badge's top-level component (the window).
    const auto callOuts = [&window] {
        std::vector<juce::CallOutBox*> boxes;
        for (auto* c : window.window().getChildren())
            if (auto* b = dynamic_cast<juce::CallOutBox*> (c))
                boxes.push_back (b);
        return boxes;
    };
    ASSERT_TRUE (xdo::click (centreOnScreen (*badge)));
    ASSERT_TRUE (pumpUntil ([&] { return callOuts().size() == 1; }));
    auto* box = callOuts().front();
    auto* panel = dynamic_cast<PerfBadge::Panel*> (box->getChildComponent (0));
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getHeight(), 98 + 40);
    shot (face, "PerfBadge.panel");

    // The badge goes while its panel is open: the panel draws zeros and goes on.
    badge.reset();
    pumpFor (0.2);
    shot (face, "PerfBadge.panelWithoutItsBadge");
    // A click beside it closes it.
    ASSERT_TRUE (xdo::click ({ 20, 380 }));
    ASSERT_TRUE (pumpUntil ([&] { return callOuts().empty(); }));

    // With a click callback the owner decides, and no panel opens.
    PerfBadge owned (config);
    int clicks = 0;
    owned.onClick = [&clicks] { ++clicks; };
    owned.setBounds (380, 8, perfBadgeWidth(), 20);
    face.addAndMakeVisible (owned);
    ASSERT_TRUE (xdo::click (centreOnScreen (owned)));
    ASSERT_TRUE (pumpUntil ([&] { return clicks == 1; }));
    pumpFor (0.2);
    EXPECT_TRUE (callOuts().empty());
}

LoadPanel::Config loadConfig()
{
    LoadPanel::Config c;
    c.title = "Lumeral";
    c.stageNames = { "CHAIN", "OTHER" };
    c.colours = { theme::text, theme::textDim, theme::textFaint, theme::bgDeep, theme::bgRaised, theme::accentGlow,
                  theme::accentGlowStrong, theme::accent, theme::accentSoft, theme::warm };
    return c;
}

std::unique_ptr<FakeLoadSource> aSession()
{
    auto source = std::make_unique<FakeLoadSource> (2);
    source->fillWithASession();
    source->means = { 16.8f, 2.1f, 18.9f };
    source->peaks = { 41.2f, 6.0f, 112.0f };
    source->overrunCount = 1;
    source->rate = 48000.0;
    source->block = 512;
    return source;
}

/** A small face with a latency badge in the kit's call-out look, in a window of its own: what a
    DSP-load panel opens inside and points at. */
struct FaceWithLoadBadge
{
    FaceWithLoadBadge()
    {
        face.setSize (700, 420);
        badge.setLookAndFeel (&look);
        badge.setBounds (520, 8, perfBadgeWidth(), 20);
        face.addAndMakeVisible (badge);
    }
    ~FaceWithLoadBadge() { badge.setLookAndFeel (nullptr); }

    /** Opens a panel on `source` from the badge and hands it to `owner`, as the editor does. */
    CallOutHandle openPanel (LoadSource& source, CallOutList& owner)
    {
        const auto box = openLoadPanel (source, loadConfig(), face, badge);
        owner.add (box);
        return box;
    }

    CallOutLook look;
    Face face;
    PerfBadge badge { PerfBadge::Config {} };
    TestWindow window { face };
};

TEST_F (OnTheDesktop, TheLoadPanelShowsASessionAndItsButtonsWork)
{
    FaceWithLoadBadge shown;
    auto& face = shown.face;
    ASSERT_TRUE (shown.window.waitUntilShown());
    auto source = aSession();
    CallOutList open;
    const auto box = shown.openPanel (*source, open);
    ASSERT_NE (box, nullptr);
    auto* panel = dynamic_cast<LoadPanel*> (box->getChildComponent (0));
    ASSERT_NE (panel, nullptr);
    EXPECT_GT (box->getBoundsInParent().getCentreY(), shown.badge.getBottom()) << "below the badge it points at";

    const auto picture = shot (face, "LoadPanel.session");
    const auto graph = panel->graphArea().translated (panel->getScreenX(), panel->getScreenY());
    EXPECT_GT (shareNear (picture, graph, theme::accent.interpolatedWith (theme::bgDeep, 0.25f), 40), 0.05) << "the bars";
    EXPECT_GT (shareNear (picture, graph, theme::warm, 30), 0.001) << "the block over 100 %";

    // COPY puts the report on the clipboard and reads COPIED for 24 ticks.
    const auto copy = panel->copyButtonArea().getCentre() + panel->getScreenPosition();
    ASSERT_TRUE (xdo::click (copy));
    ASSERT_TRUE (pumpUntil ([&] { return copied.size() == 1; }));
    EXPECT_EQ (copied[0], panel->copyReport());
    EXPECT_TRUE (copied[0].startsWith ("Lumeral DSP report  |  48.0 kHz  |  block 512\n"));
    EXPECT_GT (panel->copiedTicksLeft(), 20);
    shot (face, "LoadPanel.copied");
    ASSERT_TRUE (pumpUntil ([&] { return panel->copiedTicksLeft() == 0; }, 3.0));

    // RESET empties the graph and the worst values; the means stay.
    ASSERT_TRUE (xdo::click (panel->resetButtonArea().getCentre() + panel->getScreenPosition()));
    ASSERT_TRUE (pumpUntil ([&] { return source->resets == 1; }));
    const auto reset = shot (face, "LoadPanel.afterReset");
    EXPECT_GT (shareNear (reset, graph.reduced (4), theme::bgDeep, 6), 0.95) << "an empty graph but its 100 % line";
    EXPECT_FLOAT_EQ (panel->figures().means[2], 18.9f);

    // A click elsewhere in the panel does nothing.
    ASSERT_TRUE (xdo::click (graph.getCentre()));
    pumpFor (0.1);
    EXPECT_EQ (source->resets, 1);
    EXPECT_EQ (copied.size(), 1);
    open.dismissAll();
    ASSERT_TRUE (pumpUntil ([&box] { return box == nullptr; }));
}

TEST_F (OnTheDesktop, APanelWhoseSourceGoesStopsReadingAndItsOwnerClosesIt)
{
    FaceWithLoadBadge shown;
    ASSERT_TRUE (shown.window.waitUntilShown());
    auto source = aSession();
    CallOutList open;
    shown.openPanel (*source, open);
    ASSERT_EQ (open.openCount(), 1);
    pumpFor (0.2);

    // The owner deletes what the panel reads, then closes its call-outs, as the editor does when
    // it goes: the panel's timer keeps firing until JUCE deletes the box, reading nothing.
    source.reset();
    pumpFor (0.3);
    open.dismissAll();
    EXPECT_EQ (open.openCount(), 0);
    ASSERT_TRUE (pumpUntil ([&] { return shown.face.getNumChildComponents() == 1; }));
}

} // namespace
