#include "processor/LumeralProcessor.h"
#include "processor/Settings.h"

#include <gtest/gtest.h>

using namespace lumeral;

namespace
{
juce::File expectedSettingsFile()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
        .getChildFile ("Tallowmere/Lumeral/Lumeral.settings");
}
} // namespace

TEST (Settings, LivesInTheUsersConfigFolder)
{
    const auto settings = Settings::shared();
    EXPECT_EQ (settings->file().getFile(), expectedSettingsFile());
    EXPECT_TRUE (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}).isNotEmpty());
}

TEST (Settings, SharedByEveryProcessorAndFoundOnDiskAfterTheLastGoes)
{
    {
        auto a = std::make_unique<LumeralProcessor>();
        auto b = std::make_unique<LumeralProcessor>();
        ASSERT_EQ (&a->getSettings(), &b->getSettings());
        ASSERT_EQ (&a->getSettings().file(), &b->getSettings().file());

        a->getSettings().file().setValue ("testKey", "written through a");
        EXPECT_EQ (b->getSettings().file().getValue ("testKey"), "written through a");

        a.reset();
        // b still holds the share: nothing has to reach the disk yet, but the value is there.
        EXPECT_EQ (b->getSettings().file().getValue ("testKey"), "written through a");
    }

    // The last share is gone: the file was saved, and a new processor opens it anew.
    ASSERT_TRUE (expectedSettingsFile().existsAsFile());
    EXPECT_TRUE (expectedSettingsFile().loadFileAsString().contains ("written through a"));
    LumeralProcessor later;
    EXPECT_EQ (later.getSettings().file().getValue ("testKey"), "written through a");
}

TEST (Settings, SharedFromManyThreadsGivesOneInstance)
{
    const auto mine = Settings::shared();
    std::vector<std::shared_ptr<Settings>> seen (8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&seen, i] { seen[i] = Settings::shared(); });
    for (auto& t : threads)
        t.join();
    for (const auto& s : seen)
        EXPECT_EQ (s.get(), mine.get());
}

TEST (Settings, PendingChangeIsSavedWithinItsDelay)
{
    const auto settings = Settings::shared();
    settings->file().setValue ("delayedKey", 42);
    // Saved 3 s after the change, by the file's own timer on the message thread.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (3600);
    EXPECT_TRUE (expectedSettingsFile().loadFileAsString().contains ("delayedKey"));
}
