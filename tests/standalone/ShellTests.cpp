#include "HolderRig.h"
#include "standalone/QuitSignals.h"
#include "standalone/WindowPlacement.h"
#include "standalone/WrapperSettings.h"

#include <gtest/gtest.h>

#include <csignal>

using lumeral::standalone::placeWindow;
using lumeral::standalone::WrapperSettings;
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
    struct Case
    {
        const char* name;
        juce::Array<juce::Displays::Display> displays;
        std::optional<juce::Point<int>> stored;
        juce::Point<int> expected;
    };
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
    settings.setValue ("windowY", -100);
    EXPECT_FALSE (lumeral::standalone::storedWindowPosition (&settings).has_value());
    settings.setValue ("windowY", 20);
    EXPECT_EQ (lumeral::standalone::storedWindowPosition (&settings), juce::Point<int> (10, 20));
    EXPECT_FALSE (lumeral::standalone::storedWindowPosition (nullptr).has_value());
}

//==============================================================================
TEST (WrapperSettingsFiles, LiveInTheUsersApplicationDataFolder)
{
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
    options.folderName = temp.folder.getFullPathName();
    EXPECT_EQ (WrapperSettings::userFileFor (options), WrapperSettings::commonFileFor (options));

    // A state stored by an earlier run.
    const auto file = WrapperSettings::userFileFor (options);
    {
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
    EXPECT_EQ (files.getUserSettings()->getValue ("audioSetup"), "from-common");
}

//==============================================================================
TEST (QuitSignalsBridge, SignalsArriveOnTheMessageThreadOnce)
{
    for (const int sig : { SIGTERM, SIGINT })
    {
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
            ASSERT_TRUE (bridge.isActive());
            ::raise (sig);
            ::raise (sig);
            // Nothing runs inside the handler itself.
            EXPECT_EQ (quits, 0);
            for (int i = 0; i < 50 && quits == 0; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
        EXPECT_EQ (quits, 1) << sig;
        EXPECT_TRUE (onMessageThread);

        // The handler that was there before comes back.
        struct sigaction now {};
        ::sigaction (sig, nullptr, &now);
        EXPECT_EQ (now.sa_handler, before.sa_handler);
    }
}

} // namespace
