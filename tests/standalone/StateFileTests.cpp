// State files saved and loaded through the holder, and what a person is told when that fails (a
// message box: these tests run on an X server of their own).

#include "HolderRig.h"
#include "standalone/StoredState.h"

#include <gtest/gtest.h>

#include <filesystem>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

using lumeral::standalone::kMaxStateBytes;
using lumeral::standalone::readStateFile;
using lumeral::testing::findParameter;
using lumeral::testing::HolderRig;
using lumeral::testing::TempFolder;

namespace
{

float parameterValue (juce::AudioProcessor& p, const char* id)
{
    auto* param = findParameter (p, id);
    return param != nullptr ? param->getValue() : -1.0f;
}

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

TEST (StateFile, RoundTripThroughARealFile)
{
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("mine.state");
    auto rig = productRig();
    auto& processor = *rig->holder->processor;

    setParameter (processor, "mix", 0.25f);
    ASSERT_TRUE (rig->holder->saveStateToFile (file).ok);
    ASSERT_TRUE (file.existsAsFile());

    // The file holds the processor's state bytes exactly.
    juce::MemoryBlock expected, written;
    processor.getStateInformation (expected);
    ASSERT_TRUE (file.loadFileAsData (written));
    EXPECT_EQ (written, expected);

    setParameter (processor, "mix", 0.9f);
    ASSERT_TRUE (rig->holder->loadStateFromFile (file).ok);
    EXPECT_NEAR (parameterValue (processor, "mix"), 0.25f, 1e-4f);
}

TEST (StateFile, AFileThatCannotBeWrittenSaysSo)
{
    auto rig = productRig();
    // Root may write almost anywhere, but nothing can be created inside /proc.
    const auto outcome = rig->holder->saveStateToFile (juce::File ("/proc/lumeral-no-such-folder/mine.state"));
    EXPECT_FALSE (outcome.ok);
    EXPECT_EQ (outcome.title, "Error whilst saving");
    EXPECT_EQ (outcome.message, "Couldn't write to the specified file!");
    ASSERT_NE (rig->holder->messageBox, nullptr);
    EXPECT_EQ (rig->holder->messageBox->getName(), "Error whilst saving");
}

TEST (StateFile, AFileThatCannotBeReadChangesNothing)
{
    TempFolder temp;
    const auto tooLarge = temp.folder.getChildFile ("huge.state");
    ASSERT_TRUE (tooLarge.create());
    std::filesystem::resize_file (tooLarge.getFullPathName().toStdString(), kMaxStateBytes + 1); // sparse: no real write

    struct Case
    {
        juce::File file;
        juce::String message;
    };
    const Case cases[] = {
        { temp.folder.getChildFile ("missing.state"), "Couldn't read from the specified file!" },
        { temp.folder, "Couldn't read from the specified file!" },
        { tooLarge, "The specified file is too large to be a saved state!" },
    };

    auto rig = productRig();
    auto& processor = *rig->holder->processor;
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

TEST (StateFile, ReadingStopsAtTheCap)
{
    TempFolder temp;
    const auto justFits = temp.folder.getChildFile ("fits.state");
    ASSERT_TRUE (justFits.create());
    std::filesystem::resize_file (justFits.getFullPathName().toStdString(), kMaxStateBytes);
    juce::MemoryBlock data;
    bool tooLarge = true;
    EXPECT_TRUE (readStateFile (justFits, data, tooLarge));
    EXPECT_FALSE (tooLarge);
    EXPECT_EQ (data.getSize(), kMaxStateBytes);
}

} // namespace
