/*
 * Checks the settings file that processors share, both through Settings::shared() and through
 * processors, by comparing values in memory with the text on disk. The file is opened with the
 * first share and saved when the last one goes, so several tests depend on when their shares end.
 * They work on the real file below XDG_CONFIG_HOME, which must be set for the run.
 */
#include "processor/LumeralProcessor.h"
#include "appkit/DamagedSettings.h"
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

        // Dropping one of two shares must not close the file under the other.
        a.reset();
        // b still holds the share: nothing has to reach the disk yet, but the value is there.
        EXPECT_EQ (b->getSettings().file().getValue ("testKey"), "written through a");
    }

    // The last share is gone: the file was saved, and a new processor opens it anew.
    ASSERT_TRUE (expectedSettingsFile().existsAsFile());
    // Reads the raw text, so the value is proved to be on disk before a new processor loads it.
    EXPECT_TRUE (expectedSettingsFile().loadFileAsString().contains ("written through a"));
    LumeralProcessor later;
    EXPECT_EQ (later.getSettings().file().getValue ("testKey"), "written through a");
}

TEST (Settings, SharedFromManyThreadsGivesOneInstance)
{
    // Holding a share before the threads start keeps the instance alive throughout, so each thread
    // must get this very one.
    const auto mine = Settings::shared();
    std::vector<std::shared_ptr<Settings>> seen (8);
    std::vector<std::thread> threads;
    // Each thread writes its own slot of a vector that is already full size, so no lock is needed.
    // The index is captured by value because the loop goes on changing it.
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

TEST (Settings, ADamagedFileIsSetAsideAndTheProductStartsFromDefaults)
{
    // Cut short in the middle of a value, as a crash during a write by another program leaves it.
    const juce::String damaged = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                 "  <VALUE name=\"zoom\" val=\"1.25\"/>\n  <VALUE name=\"updateAutoCheck\" val=\"";
    ASSERT_TRUE (expectedSettingsFile().getParentDirectory().createDirectory());
    // Plain "\n" line ends keep the file identical to the string, which is compared with the kept
    // copy below.
    ASSERT_TRUE (expectedSettingsFile().replaceWithText (damaged, false, false, "\n"));

    std::vector<keldaworks::appkit::DamagedSettings> reports;
    const auto before = keldaworks::appkit::setDamagedSettingsNotifier (
        [&reports] (const keldaworks::appkit::DamagedSettings& r) { reports.push_back (r); });
    {
        LumeralProcessor p;
        // The zoom entry is complete in the damaged text, yet it is not salvaged: the file is
        // dropped as a whole.
        EXPECT_FALSE (p.getSettings().file().containsKey ("zoom"));
        p.getSettings().file().setValue ("zoom", 2.0);
    }
    // The notifier refers to the local reports vector, so the previous one must be back before
    // this test returns.
    keldaworks::appkit::setDamagedSettingsNotifier (before);

    // Stops the test here if the count is wrong, because the lines below index the first report.
    ASSERT_EQ (reports.size(), 1u);
    EXPECT_EQ (reports[0].file, expectedSettingsFile());
    EXPECT_EQ (reports[0].keptAs.loadFileAsString(), damaged);
    EXPECT_EQ (reports[0].keptAs.getParentDirectory(), expectedSettingsFile().getParentDirectory());
    EXPECT_TRUE (expectedSettingsFile().loadFileAsString().contains ("zoom")) << "the run saved a new file";
    reports[0].keptAs.deleteFile();
}
