/*
 * Checks the parts of the standalone program around the audio: where the window goes, which
 * settings files are read, how damaged settings are reported and how quit signals arrive.
 * Placement is tested with plain calls on made-up displays, while the settings tests work with
 * real files. The notifier for damaged settings and the signal handlers belong to the whole
 * process, so the tests see to it that the earlier ones come back. Notices and signals are passed
 * on through the message loop, which has to run before their effect can be checked.
 */
#include "HolderRig.h"
#include "appkit/DamagedSettings.h"
#include "standalone/QuitSignals.h"
#include "standalone/SettingsNotices.h"
#include "standalone/StoredState.h"
#include "standalone/WindowPlacement.h"
#include "standalone/WrapperSettings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

using lumeral::standalone::placeWindow;
using lumeral::standalone::WrapperSettings;
using lumeral::testing::findParameter;
using lumeral::testing::HolderRig;
using lumeral::testing::TempFolder;

namespace
{

//==============================================================================
juce::Displays::Display display (juce::Rectangle<int> total, juce::Rectangle<int> user, bool primary)
{
    juce::Displays::Display d;
    d.totalArea = total;
    d.userArea = user;
    d.isMain = primary;
    return d;
}

TEST (WindowPlacement, FollowsTheRule)
{
    // A primary display with a panel along its top, and a second one to its right.
    const juce::Array<juce::Displays::Display> two { display ({ 0, 0, 1920, 1080 }, { 0, 40, 1920, 1040 }, true),
                                                     display ({ 1920, 0, 1280, 1024 }, { 1920, 0, 1280, 1024 }, false) };
    // An empty stored position means that nothing was saved. The expected point is the top-left
    // corner of a 500 x 400 window.
    struct Case
    {
        const char* name;
        juce::Array<juce::Displays::Display> displays;
        std::optional<juce::Point<int>> stored;
        juce::Point<int> expected;
    };
    // The primary's user area starts at y 40 and is 1040 high, so its centre is (960, 560) and the
    // window's corner lands at (710, 360). The second display ends at x 3200 and y 1024, so the
    // furthest corner there is (2700, 624), which is where a stored (6000, 5000) ends up.
    const Case cases[] = {
        { "no display: the origin", {}, juce::Point<int> { 300, 300 }, { 0, 0 } },
        { "nothing stored: centred on the primary's user area", two, std::nullopt, { 960 - 250, 560 - 200 } },
        { "stored inside: kept", two, juce::Point<int> { 100, 200 }, { 100, 200 } },
        { "stored under the panel: pushed into the user area", two, juce::Point<int> { 100, 10 }, { 100, 40 } },
        { "stored on the second display: kept there", two, juce::Point<int> { 2000, 100 }, { 2000, 100 } },
        { "hanging off the second display's right edge: pulled in", two, juce::Point<int> { 3000, 100 }, { 3200 - 500, 100 } },
        { "on a display that is gone: onto the nearest", two, juce::Point<int> { 6000, 5000 }, { 3200 - 500, 1024 - 400 } },
        { "left of everything: onto the primary", two, juce::Point<int> { -3000, 500 }, { 0, 500 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (placeWindow (c.displays, c.stored, 500, 400), c.expected) << c.name;
}

TEST (WindowPlacement, StoredPositionNeedsBothKeys)
{
    juce::PropertySet settings;
    EXPECT_FALSE (lumeral::standalone::storedWindowPosition (&settings).has_value());
    settings.setValue ("windowX", 10);
    EXPECT_FALSE (lumeral::standalone::storedWindowPosition (&settings).has_value());
    // Both keys are present now, yet a y of -100 still counts as no stored position.
    settings.setValue ("windowY", -100);
    EXPECT_FALSE (lumeral::standalone::storedWindowPosition (&settings).has_value());
    settings.setValue ("windowY", 20);
    EXPECT_EQ (lumeral::standalone::storedWindowPosition (&settings), juce::Point<int> (10, 20));
    // Null settings are allowed and mean that nothing is stored.
    EXPECT_FALSE (lumeral::standalone::storedWindowPosition (nullptr).has_value());
}

//==============================================================================
TEST (WrapperSettingsFiles, LiveInTheUsersApplicationDataFolder)
{
    // The expected path is built from XDG_CONFIG_HOME, so the environment that runs this test has
    // to set it.
    const auto expected = juce::File (juce::String (std::getenv ("XDG_CONFIG_HOME"))).getChildFile ("Lumeral/Lumeral.settings");
    EXPECT_EQ (WrapperSettings::userFileFor (WrapperSettings::defaultOptions()), expected);
    WrapperSettings files (WrapperSettings::defaultOptions());
    EXPECT_EQ (files.getUserSettings()->getFile(), expected);
    EXPECT_TRUE (files.hasFallback());
}

TEST (WrapperSettingsFiles, AnAbsoluteFolderMakesBothFilesOneAndThenThereIsNoFallback)
{
    TempFolder temp;
    auto options = WrapperSettings::defaultOptions();
    // File::getChildFile returns an absolute path unchanged, so the base folders for user and
    // common settings no longer make a difference and both names lead to the same file.
    options.folderName = temp.folder.getFullPathName();
    EXPECT_EQ (WrapperSettings::userFileFor (options), WrapperSettings::commonFileFor (options));

    // A state stored by an earlier run.
    const auto file = WrapperSettings::userFileFor (options);
    {
        // Written and closed in a scope of its own, so the state is on disk before WrapperSettings
        // opens the file.
        juce::PropertiesFile earlier (file, options);
        earlier.setValue ("filterState", "28.stale");
        ASSERT_TRUE (earlier.save());
    }

    WrapperSettings files (options);
    EXPECT_FALSE (files.hasFallback());
    auto* user = files.getUserSettings();
    ASSERT_EQ (user->getValue ("filterState"), "28.stale");
    // What "Reset to default state" does: the key must really be gone.
    user->removeValue ("filterState");
    // A PropertySet looks up a missing key in its fall-back. If the fall-back were a second copy
    // of this same file, it would still hold "28.stale" and the removed value would come back.
    EXPECT_EQ (user->getValue ("filterState"), "");
    EXPECT_FALSE (user->containsKey ("filterState"));
}

TEST (WrapperSettingsFiles, DistinctFilesKeepTheCommonFallback)
{
    TempFolder temp;
    const auto options = WrapperSettings::defaultOptions();
    const auto userFile = temp.folder.getChildFile ("user.settings");
    const auto commonFile = temp.folder.getChildFile ("common.settings");
    {
        juce::PropertiesFile common (commonFile, options);
        common.setValue ("audioSetup", "from-common");
        ASSERT_TRUE (common.save());
    }
    WrapperSettings files (options, userFile, commonFile);
    EXPECT_TRUE (files.hasFallback());
    // The user file was never written, so this value can only come from the common file.
    EXPECT_EQ (files.getUserSettings()->getValue ("audioSetup"), "from-common");
}

TEST (WrapperSettingsFiles, AStoredStateThatWouldCrashEveryStartIsSetAside)
{
    TempFolder temp;
    const auto options = WrapperSettings::defaultOptions();
    const auto userFile = temp.folder.getChildFile ("user.settings");
    const auto commonFile = temp.folder.getChildFile ("common.settings");
    // References beyond U+10FFFF in the stored state: JUCE's settings parser takes them, and
    // what it makes of them used to write past a buffer while the state was decoded.
    const juce::String damaged = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                 "  <VALUE name=\"shouldMuteInput\" val=\"0\"/>\n"
                                 "  <VALUE name=\"filterState\" val=\"12.&#x80000000;&#x80000041;AAAAAAAAAAAAA\"/>\n"
                                 "</PROPERTIES>\n";
    // The explicit line feed replaces JUCE's default of carriage return and line feed, so the file
    // holds exactly this text and can be compared with the kept copy later.
    ASSERT_TRUE (userFile.replaceWithText (damaged, false, false, "\n"));
    {
        juce::PropertiesFile common (commonFile, options);
        common.setValue ("fromCommon", 1);
        ASSERT_TRUE (common.save());
    }

    std::vector<keldaworks::appkit::DamagedSettings> reports;
    // The call returns the notifier that was set before. The new one refers to the local reports,
    // so the old one has to be put back before this test ends.
    const auto before = keldaworks::appkit::setDamagedSettingsNotifier (
        [&reports] (const keldaworks::appkit::DamagedSettings& r) { reports.push_back (r); });
    {
        WrapperSettings files (options, userFile, commonFile);
        // The report has to be there as soon as the constructor returns, before anything asks for
        // the settings.
        ASSERT_EQ (reports.size(), 1u);
        EXPECT_EQ (reports[0].file, userFile);
        ASSERT_TRUE (reports[0].wasMovedAside());
        EXPECT_EQ (reports[0].keptAs.loadFileAsString(), damaged);

        auto* user = files.getUserSettings();
        EXPECT_FALSE (user->containsKey ("filterState")) << "nothing of the damaged file is read";
        EXPECT_EQ (user->getIntValue ("fromCommon"), 1) << "the fall-back is still read";

        // The holder uses the user settings instead of the rig's own. The rig is declared after
        // files and so destroyed first, while the settings it points to still exist.
        HolderRig rig ({}, [] { return std::unique_ptr<juce::AudioProcessor> (createPluginFilter()); }, user);
        auto* mix = findParameter (*rig.holder->processor, "mix");
        EXPECT_FLOAT_EQ (mix->getValue(), mix->getDefaultValue());
        // The damaged file says shouldMuteInput is 0. Being muted here shows that not even its
        // readable entries were used.
        EXPECT_TRUE (static_cast<bool> (rig.holder->getMuteInputValue().getValue())) << "defaults, muted";
        // Writes a new filterState, which the reopened settings below must be able to decode.
        rig.holder->savePluginState();
    }
    keldaworks::appkit::setDamagedSettingsNotifier (before);

    // What the run saved is a new file; the damaged one is kept as it was.
    WrapperSettings reopened (options, userFile, commonFile);
    // Decoding shows that the saved value is a complete state and not merely a key that exists.
    juce::MemoryBlock restored;
    EXPECT_TRUE (lumeral::standalone::decodeStoredState (reopened.getUserSettings()->getValue ("filterState"), restored));
    EXPECT_EQ (reports[0].keptAs.loadFileAsString(), damaged);
}

TEST (SettingsNoticesToTheUser, EveryReportIsShownOnceInOneBox)
{
    // With no notifier set, the report about a has nobody to go to. It must be held until
    // SettingsNotices exists, and the checks at the end look for it in the box.
    const auto previous = keldaworks::appkit::setDamagedSettingsNotifier ({});
    const juce::File a ("/tmp/a.settings"), b ("/tmp/b.settings");
    keldaworks::appkit::reportDamagedSettings ({ a, a.getSiblingFile ("a.settings.damaged-2030-01-01"), "it is empty" });

    std::vector<std::pair<juce::String, juce::String>> shown;
    {
        lumeral::standalone::SettingsNotices notices ([&shown] (const juce::String& title, const juce::String& message)
        {
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            shown.emplace_back (title, message);
        });
        // This report comes from another thread, while the box must be shown on the message
        // thread. Joining first makes sure the report has been made before the test checks that
        // nothing is shown yet.
        std::thread elsewhere ([&]
        {
            keldaworks::appkit::reportDamagedSettings ({ b, b.getSiblingFile ("b.settings.damaged-2030-01-01"), "a DOCTYPE" });
        });
        elsewhere.join();
        EXPECT_TRUE (shown.empty()) << "shown from the message loop, not from inside the report";
        HolderRig::pump();
    }
    keldaworks::appkit::setDamagedSettingsNotifier (previous);

    // Two reports, one made before the notices existed and one after, end up in a single box.
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].first, "Settings could not be read");
    EXPECT_TRUE (shown[0].second.contains ("/tmp/a.settings.damaged-2030-01-01"));
    EXPECT_TRUE (shown[0].second.contains ("/tmp/b.settings\" could not be read (a DOCTYPE)"));
}

//==============================================================================
TEST (QuitSignalsBridge, SignalsArriveOnTheMessageThreadOnce)
{
    for (const int sig : { SIGTERM, SIGINT })
    {
        // With a null new action, sigaction only reads the current handler, which is compared
        // again once the bridge is gone.
        struct sigaction before {};
        ::sigaction (sig, nullptr, &before);
        int quits = 0;
        bool onMessageThread = false;
        {
            lumeral::standalone::QuitSignals bridge ([&]
            {
                ++quits;
                onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            });
            // The test must stop here if the bridge is not active, since the default action of
            // either signal would end the whole test process.
            ASSERT_TRUE (bridge.isActive());
            ::raise (sig);
            ::raise (sig);
            // Nothing runs inside the handler itself.
            EXPECT_EQ (quits, 0);
            // Runs the loop for up to 50 x 10 ms and stops as soon as the callback has run, so a
            // working bridge does not cost the full half second.
            for (int i = 0; i < 50 && quits == 0; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
        // The signal was raised twice, but the callback may run only once.
        EXPECT_EQ (quits, 1) << sig;
        EXPECT_TRUE (onMessageThread);

        // The handler that was there before comes back.
        struct sigaction now {};
        ::sigaction (sig, nullptr, &now);
        EXPECT_EQ (now.sa_handler, before.sa_handler);
    }
}

} // namespace
