/*
 * Checks where loops are looked for and which files the scan returns, on a real folder tree under
 * a temporary home. Each test makes a ScratchFolder, points HOME at it and only then asks for the
 * loop folders, because they are worked out from HOME. The results are compared as paths relative
 * to that home, so the scratch folder's own name does not matter.
 */
#include "AudioFixtures.h"

#include "processor/LoopPlayer.h"
#include "processor/LumeralProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace lumeral;
using lumeral::testing::ScratchFolder;

namespace
{
/** Points HOME at a folder of the test's own while it lives. */
class HomeAt
{
public:
    // The old value is copied before the body overwrites the variable. HOME has to be set already,
    // since a std::string cannot be made from a null pointer.
    explicit HomeAt (const juce::File& folder) : previous (std::getenv ("HOME"))
    {
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~HomeAt() { ::setenv ("HOME", previous.c_str(), 1); }

private:
    std::string previous;
};

// Writes one letter instead of audio, which is enough because the scan goes by file name and does
// not open the content.
void touch (const juce::File& f)
{
    ASSERT_TRUE (f.getParentDirectory().createDirectory());
    ASSERT_TRUE (f.replaceWithText ("x"));
}

juce::StringArray relativeNames (const juce::Array<juce::File>& files, const juce::File& home)
{
    juce::StringArray names;
    for (const auto& f : files)
        names.add (f.getRelativePathFrom (home));
    return names;
}
} // namespace

TEST (LoopFolders, AreTheFourCandidatesUnderHomeInOrder)
{
    ScratchFolder scratch;
    // Declared after the scratch folder, so HOME is put back before that folder is deleted.
    const HomeAt home (scratch.folder());
    const auto folders = loopFolders();
    EXPECT_EQ (relativeNames (folders, scratch.folder()),
               juce::StringArray ({ "samples/Lumeral", "Samples/Lumeral", "keldaworks/Lumeral", "Keldaworks/Lumeral" }));
}

TEST (LoopFolders, ScanListsAudioFilesFolderByFolderInNaturalOrder)
{
    ScratchFolder scratch;
    const auto& root = scratch.folder();
    const HomeAt home (root);

    const auto samples = root.getChildFile ("samples/Lumeral");
    // Extensions count in any letter case, and take2 comes before take10. Left out are the hidden
    // file, the name "wav" without an extension, the .bak copy and the file in a subfolder.
    for (const char* name : { "take10.wav", "take2.WAV", "Take1.flac", "y.AIFF", "x.aif", ".hidden.wav",
                              "notes.txt", "wav", "take3.wav.bak", "sub/inner.wav" })
        touch (samples.getChildFile (name));
    // A directory named like an audio file must not be listed.
    ASSERT_TRUE (samples.getChildFile ("folder.wav").createDirectory());

    // "Samples/Lumeral" is the same folder again through a link: listed once.
    ASSERT_TRUE (root.getChildFile ("Samples").createDirectory());
    // Needs a file system that tells "samples" from "Samples", since both exist side by side here.
    std::filesystem::create_directory_symlink (samples.getFullPathName().toStdString(),
                                               root.getChildFile ("Samples/Lumeral").getFullPathName().toStdString());

    // "keldaworks/Lumeral" does not exist; "Keldaworks/Lumeral" comes last.
    touch (root.getChildFile ("Keldaworks/Lumeral/b.flac"));
    touch (root.getChildFile ("Keldaworks/Lumeral/a.wav"));

    const auto found = scanLoopFolders (loopFolders());
    EXPECT_EQ (relativeNames (found, root),
               juce::StringArray ({ "samples/Lumeral/Take1.flac", "samples/Lumeral/take2.WAV",
                                    "samples/Lumeral/take10.wav", "samples/Lumeral/x.aif",
                                    "samples/Lumeral/y.AIFF", "Keldaworks/Lumeral/a.wav",
                                    "Keldaworks/Lumeral/b.flac" }));

    // The same folder named twice, or through "..", is listed once too.
    const juce::Array<juce::File> twice { samples, root.getChildFile ("Keldaworks/../samples/Lumeral"), samples };
    // Five is the number of audio files directly in samples/Lumeral.
    EXPECT_EQ (scanLoopFolders (twice).size(), 5);

    // The processor scans once, at construction, with the home it finds then.
    const LumeralProcessor processor;
    EXPECT_EQ (relativeNames (processor.getLoops(), root), relativeNames (found, root));
}

TEST (LoopFolders, NoFolderGivesAnEmptyList)
{
    ScratchFolder scratch;
    const HomeAt home (scratch.folder());
    // The home exists but is empty, so none of the four candidates is there; missing folders are
    // skipped without an error.
    EXPECT_TRUE (scanLoopFolders (loopFolders()).isEmpty());
    EXPECT_TRUE (scanLoopFolders ({ scratch.folder().getChildFile ("nothing/here") }).isEmpty());
}
