// State files saved and loaded through the holder, and what a person is told when that fails (a
// message box: these tests run on an X server of their own).

#include "HolderRig.h"
#include "standalone/StoredState.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

// The factory function that a JUCE plugin defines. It returns a raw pointer the caller owns, which
// productRig wraps in a unique_ptr at once.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

using lumeral::standalone::kMaxStateBytes;
using lumeral::standalone::readStateFile;
using lumeral::standalone::StateFileRead;
using lumeral::testing::findParameter;
using lumeral::testing::HolderRig;
using lumeral::testing::TempFolder;

namespace
{

// The normalised value, 0 to 1. A missing id gives -1, which lies outside that range, so a
// comparison with a real value fails instead of crashing.
float parameterValue (juce::AudioProcessor& p, const char* id)
{
    auto* param = findParameter (p, id);
    return param != nullptr ? param->getValue() : -1.0f;
}

// Takes a normalised value. An unknown id is passed over in silence here and only shows up as the
// -1 from parameterValue.
void setParameter (juce::AudioProcessor& p, const char* id, float normalised)
{
    if (auto* param = findParameter (p, id))
        param->setValueNotifyingHost (normalised);
}

std::unique_ptr<HolderRig> productRig()
{
    return std::make_unique<HolderRig> (lumeral::testing::FakeDeviceSpec {},
                                        [] { return std::unique_ptr<juce::AudioProcessor> (createPluginFilter()); });
}

/** The product's processor in a holder, and a place for a state file of the test's own. */
struct StateFile : ::testing::Test
{
    // The order of these members matters: `file` is a path inside `temp`, and `processor` refers
    // into `rig`, so each must be built after the one it uses.
    TempFolder temp;
    juce::File file = temp.folder.getChildFile ("mine.state");
    std::unique_ptr<HolderRig> rig = productRig();
    // Bound once, so it is valid only while the holder keeps this same processor object.
    juce::AudioProcessor& processor = *rig->holder->processor;
};

TEST_F (StateFile, RoundTripThroughARealFile)
{
    setParameter (processor, "mix", 0.25f);
    ASSERT_TRUE (rig->holder->saveStateToFile (file).ok);
    ASSERT_TRUE (file.existsAsFile());

    // The file holds the processor's state bytes exactly.
    juce::MemoryBlock expected, written;
    processor.getStateInformation (expected);
    ASSERT_TRUE (file.loadFileAsData (written));
    EXPECT_EQ (written, expected);

    // Moves the value away from the saved one. Without this the check for 0.25 would pass even if
    // loading did nothing.
    setParameter (processor, "mix", 0.9f);
    ASSERT_TRUE (rig->holder->loadStateFromFile (file).ok);
    EXPECT_NEAR (parameterValue (processor, "mix"), 0.25f, 1e-4f);
}

/** Lets the file system refuse writes past `bytes` for its lifetime, as a full disk does. */
struct FileSizeLimit
{
    // The limit applies to the whole process, not to one file, so keep the object's scope down to
    // the single call under test.
    explicit FileSizeLimit (rlim_t bytes)
    {
        ::getrlimit (RLIMIT_FSIZE, &before);
        // A write past the limit fails with EFBIG instead of ending the process.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without privileges.
        rlimit limited = before;
        limited.rlim_cur = bytes;
        ::setrlimit (RLIMIT_FSIZE, &limited);
    }
    // The limit is lifted before the old signal handler returns. In the other order, a write past
    // the limit in between could end the process.
    ~FileSizeLimit()
    {
        ::setrlimit (RLIMIT_FSIZE, &before);
        std::signal (SIGXFSZ, previousHandler);
    }

    rlimit before {};
    void (*previousHandler) (int) = nullptr;
};

TEST_F (StateFile, AWriteTheDiskRefusesKeepsTheOldFileAndSaysSo)
{
    setParameter (processor, "mix", 0.25f);
    ASSERT_TRUE (rig->holder->saveStateToFile (file).ok);
    juce::MemoryBlock good;
    ASSERT_TRUE (file.loadFileAsData (good));

    setParameter (processor, "mix", 0.75f);
    // Room for nothing, for a part, and for all but the last byte. The last case counts on the new
    // state being no shorter than the old one: if it shrank, the save would fit and succeed.
    for (const rlim_t room : { (rlim_t) 0, (rlim_t) 100, (rlim_t) good.getSize() - 1 })
    {
        SCOPED_TRACE (room);
        juce::StandalonePluginHolder::FileOutcome outcome;
        {
            // The inner scope lifts the limit before the checks below run, so only the save itself
            // meets it.
            const FileSizeLimit full (room);
            outcome = rig->holder->saveStateToFile (file);
        }
        EXPECT_FALSE (outcome.ok);
        EXPECT_EQ (outcome.title, "Error whilst saving");
        EXPECT_EQ (outcome.message, "Couldn't write to the specified file!");

        juce::MemoryBlock now;
        ASSERT_TRUE (file.loadFileAsData (now));
        EXPECT_TRUE (now == good) << "the old state is still there, whole";
        // The one entry is mine.state itself. Counting once without and once with hidden files
        // shows whether a leftover is a visible or a hidden one.
        EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
        EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << "no temporary file is left";
    }

    // With room again the new state replaces the old one.
    ASSERT_TRUE (rig->holder->saveStateToFile (file).ok);
    // The save just above stored 0.75, so moving to 0.1 first proves that the final value came
    // from the file.
    setParameter (processor, "mix", 0.1f);
    ASSERT_TRUE (rig->holder->loadStateFromFile (file).ok);
    EXPECT_NEAR (parameterValue (processor, "mix"), 0.75f, 1e-4f);
}

TEST_F (StateFile, AFileTooShortToBeAStateIsNotASuccess)
{
    // The longer cases are cut from a real state, so their first 8 bytes are a genuine header and
    // only the length is wrong.
    juce::MemoryBlock whole;
    processor.getStateInformation (whole);

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    const Case cases[] = {
        { "empty", {} },
        { "a few bytes", juce::MemoryBlock ("\x56\x43\x32", 3) },
        { "only the header", juce::MemoryBlock (whole.getData(), 8) },
        { "cut short of the length in its header", juce::MemoryBlock (whole.getData(), whole.getSize() / 2) },
    };

    // Set after `whole` was taken, as a marker that each refused load has to leave alone.
    setParameter (processor, "mix", 0.3f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // juce::FileOutputStream appends to a file that exists, so without the delete each case
        // would be added to the bytes of the one before.
        file.deleteFile();
        {
            // The stream must be closed before the load, since its buffer is flushed at the latest
            // when it is destroyed. For the empty case, opening it is what creates the file.
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            out.write (c.bytes.getData(), c.bytes.getSize());
        }
        const auto outcome = rig->holder->loadStateFromFile (file);
        EXPECT_FALSE (outcome.ok);
        EXPECT_EQ (outcome.title, "Error whilst loading");
        EXPECT_EQ (outcome.message, "The specified file is not a saved state!");
        EXPECT_NEAR (parameterValue (processor, "mix"), 0.3f, 1e-4f);
    }
}

TEST_F (StateFile, AFileThatCannotBeWrittenSaysSo)
{
    // Root may write almost anywhere, but nothing can be created inside /proc.
    const auto outcome = rig->holder->saveStateToFile (juce::File ("/proc/lumeral-no-such-folder/mine.state"));
    EXPECT_FALSE (outcome.ok);
    EXPECT_EQ (outcome.title, "Error whilst saving");
    EXPECT_EQ (outcome.message, "Couldn't write to the specified file!");
    // The failure is both returned to the caller and shown: the message box carries the same title
    // as the outcome.
    ASSERT_NE (rig->holder->messageBox, nullptr);
    EXPECT_EQ (rig->holder->messageBox->getName(), "Error whilst saving");
}

TEST_F (StateFile, AFileThatCannotBeReadChangesNothing)
{
    // One byte past the cap, the smallest size that has to be refused. ReadingStopsAtTheCap covers
    // the other side of the boundary.
    const auto tooLarge = temp.folder.getChildFile ("huge.state");
    ASSERT_TRUE (tooLarge.create());
    std::filesystem::resize_file (tooLarge.getFullPathName().toStdString(), kMaxStateBytes + 1); // sparse: no real write

    struct Case
    {
        juce::File file;
        juce::String message;
    };
    // A folder exists but cannot be read as a file, so it gets the same message as a missing file.
    // Only the size has a message of its own.
    const Case cases[] = {
        { temp.folder.getChildFile ("missing.state"), "Couldn't read from the specified file!" },
        { temp.folder, "Couldn't read from the specified file!" },
        { tooLarge, "The specified file is too large to be a saved state!" },
    };

    setParameter (processor, "mix", 0.3f);
    for (const auto& c : cases)
    {
        const auto outcome = rig->holder->loadStateFromFile (c.file);
        EXPECT_FALSE (outcome.ok) << c.file.getFullPathName();
        EXPECT_EQ (outcome.title, "Error whilst loading");
        EXPECT_EQ (outcome.message, c.message);
        EXPECT_NEAR (parameterValue (processor, "mix"), 0.3f, 1e-4f);
    }
}

// A file of exactly kMaxStateBytes is still accepted. It holds nothing but zeros, so `ok` from
// readStateFile means that the bytes were read, not that they form a state the processor would
// take.
TEST_F (StateFile, ReadingStopsAtTheCap)
{
    const auto justFits = temp.folder.getChildFile ("fits.state");
    ASSERT_TRUE (justFits.create());
    std::filesystem::resize_file (justFits.getFullPathName().toStdString(), kMaxStateBytes);
    juce::MemoryBlock data;
    EXPECT_EQ (readStateFile (justFits, data), StateFileRead::ok);
    EXPECT_EQ (data.getSize(), kMaxStateBytes);
}

} // namespace
