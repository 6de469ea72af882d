#include "AudioFixtures.h"

#include "processor/LoopPlayer.h"
#include "processor/LumeralProcessor.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

namespace lumeral
{
/** Reaches the player's lock, to hold it the way a load does while it swaps. */
struct LoopPlayerProbe
{
    static juce::SpinLock& lock (LoopPlayer& p) { return p.lock; }
};
} // namespace lumeral

using namespace lumeral;
using lumeral::testing::ramp;
using lumeral::testing::ScratchFolder;
using lumeral::testing::writeAudioFile;

namespace
{
constexpr float kUntouched = -7.0f;

/** A stereo block rendered by the player, starting from a value the loop never produces. */
struct Block
{
    explicit Block (int samples) : buffer (2, samples) { fill (kUntouched); }

    void fill (float v)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), v, buffer.getNumSamples());
    }

    void renderFrom (LoopPlayer& player)
    {
        player.render (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), buffer.getNumSamples());
    }

    float at (int channel, int i) const { return buffer.getSample (channel, i); }

    juce::AudioBuffer<float> buffer;
};

/** What linear interpolation through `source` gives at `position`, wrapping from the last
    sample back to the first. Worked out apart from the player, in double. */
double interpolated (const std::vector<float>& source, double position)
{
    const auto length = static_cast<double> (source.size());
    position = std::fmod (position, length);
    const auto i0 = static_cast<size_t> (position);
    const auto i1 = (i0 + 1) % source.size();
    const double f = position - static_cast<double> (i0);
    return source[i0] + (static_cast<double> (source[i1]) - source[i0]) * f;
}

std::vector<float> samplesOf (const juce::AudioBuffer<float>& b, int channel)
{
    return { b.getReadPointer (channel), b.getReadPointer (channel) + b.getNumSamples() };
}

/** A reader that reports what a test wants and fails to read when asked to. */
class ScriptedReader : public juce::AudioFormatReader
{
public:
    ScriptedReader (unsigned int channels, juce::int64 length, bool readSucceeds)
        : juce::AudioFormatReader (nullptr, "scripted"), succeeds (readSucceeds)
    {
        numChannels = channels;
        lengthInSamples = length;
        sampleRate = 48000.0;
        bitsPerSample = 32;
        usesFloatingPointData = true;
    }

    bool readSamples (int* const* dest, int numDest, int offset, juce::int64, int count) override
    {
        if (! succeeds)
            return false;
        for (int c = 0; c < numDest; ++c)
            if (dest[c] != nullptr)
                std::fill (dest[c] + offset, dest[c] + offset + count, 0);
        return true;
    }

private:
    bool succeeds;
};

class LoopPlayerTest : public ::testing::Test
{
protected:
    juce::File file (const char* name) const { return scratch.folder().getChildFile (name); }

    juce::File rampWav (const char* name, int length, double rate)
    {
        juce::WavAudioFormat wav;
        return writeAudioFile (file (name), wav, ramp (length), rate, 32);
    }

    ScratchFolder scratch;
};
} // namespace

TEST_F (LoopPlayerTest, ARampAtItsOwnRateIsInterpolatedAcrossTheWrapOnBothChannels)
{
    // A 44.1 kHz mono ramp on a 48 kHz device: the loop moves 0.91875 file samples per output
    // sample, wraps from the top of the ramp back to 0 and plays the one channel on both sides.
    constexpr int length = 64;
    const auto source = samplesOf (ramp (length), 0);
    LoopPlayer player;
    ASSERT_TRUE (player.load (rampWav ("ramp.wav", length, 44100.0)));
    EXPECT_EQ (player.currentName(), "ramp");
    player.prepare (48000.0);
    player.play ({});
    ASSERT_TRUE (player.isActive());

    const double step = 44100.0 / 48000.0;
    Block first (100), second (100);
    first.renderFrom (player);
    second.renderFrom (player);

    for (int k = 0; k < 200; ++k)
    {
        const auto& block = k < 100 ? first : second;
        const double expected = interpolated (source, k * step);
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR (block.at (c, k % 100), expected, 1e-6) << "sample " << k << " channel " << c;
    }

    // Sample 69 sits at 63.39375, between the ramp's last sample and its first: the ramp falls
    // back toward 0 instead of reading past the end.
    EXPECT_NEAR (first.at (0, 69), (63.0 / 64.0) * (1.0 - 0.39375), 1e-6);
    EXPECT_LT (first.at (0, 70), first.at (0, 69));
}

TEST_F (LoopPlayerTest, AStereoFlacKeepsItsSidesAndAnAiffPlays)
{
    constexpr int length = 50;
    juce::AudioBuffer<float> stereo (2, length);
    for (int i = 0; i < length; ++i)
    {
        stereo.setSample (0, i, 0.5f * static_cast<float> (i) / length);
        stereo.setSample (1, i, -0.25f - 0.5f * static_cast<float> (i) / length);
    }
    juce::FlacAudioFormat flac;
    LoopPlayer player;
    ASSERT_TRUE (player.load (writeAudioFile (file ("Stereo Take.flac"), flac, stereo, 48000.0, 24)));
    EXPECT_EQ (player.currentName(), "Stereo Take");
    player.prepare (48000.0);
    player.play ({});

    Block block (120);
    block.renderFrom (player);
    for (int k = 0; k < 120; ++k)
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR (block.at (c, k), stereo.getSample (c, k % length), 1e-6) << "sample " << k;

    juce::AiffAudioFormat aiff;
    ASSERT_TRUE (player.load (writeAudioFile (file ("mono.aiff"), aiff, ramp (40), 44100.0, 16)));
    EXPECT_EQ (player.currentName(), "mono");
    player.prepare (44100.0);
    block.renderFrom (player);
    for (int k = 0; k < 120; ++k)
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR (block.at (c, k), (k % 40) / 40.0, 1.0 / 32768.0) << "sample " << k;
}

TEST_F (LoopPlayerTest, AStepLongerThanTheFileStaysInsideIt)
{
    // Three samples at 56 kHz on an 8 kHz device: every output sample moves seven file samples,
    // more than twice the whole file. The read position must land on 0, 1, 2, 0, ...
    juce::AudioBuffer<float> three (1, 3);
    three.setSample (0, 0, 0.1f);
    three.setSample (0, 1, 0.2f);
    three.setSample (0, 2, 0.3f);
    juce::WavAudioFormat wav;
    LoopPlayer player;
    ASSERT_TRUE (player.load (writeAudioFile (file ("short.wav"), wav, three, 56000.0, 32)));
    player.prepare (8000.0);
    player.play ({});

    Block block (30);
    block.renderFrom (player);
    for (int k = 0; k < 30; ++k)
        ASSERT_FLOAT_EQ (block.at (0, k), three.getSample (0, (k * 7) % 3)) << "sample " << k;
}

TEST_F (LoopPlayerTest, BadFilesAndReadersKeepThePreviousLoop)
{
    constexpr int length = 32;
    const auto source = samplesOf (ramp (length), 0);
    LoopPlayer player;
    ASSERT_TRUE (player.load (rampWav ("ramp.wav", length, 48000.0)));
    player.prepare (48000.0);
    player.play ({});

    const auto textAsWav = file ("notes.wav");
    std::ofstream (textAsWav.getFullPathName().toStdString()) << "these are words, not samples\n";

    juce::WavAudioFormat wav;
    const auto emptyWav = writeAudioFile (file ("empty.wav"), wav, juce::AudioBuffer<float> (1, 0), 48000.0, 16);

    const std::vector<std::pair<const char*, std::function<bool()>>> attempts {
        { "a text file named .wav", [&] { return player.load (textAsWav); } },
        { "an empty wav", [&] { return player.load (emptyWav); } },
        { "a missing file", [&] { return player.load (file ("gone.wav")); } },
        { "a folder", [&] { return player.load (scratch.folder()); } },
        { "no reader", [&] { return player.load (nullptr, "none"); } },
        { "a reader with no channels",
          [&] { return player.load (std::make_unique<ScriptedReader> (0u, 100, true), "silent"); } },
        { "a read that fails",
          [&] { return player.load (std::make_unique<ScriptedReader> (2u, 100, false), "broken"); } },
        { "a reader longer than 2^28 samples",
          [&] { return player.load (std::make_unique<ScriptedReader> (1u, LoopPlayer::maxLengthInSamples + 1, true), "long"); } },
    };

    int played = 0;
    for (const auto& [what, attempt] : attempts)
    {
        bool loaded = true;
        EXPECT_NO_THROW (loaded = attempt()) << what;
        EXPECT_FALSE (loaded) << what;
        EXPECT_EQ (player.currentName(), "ramp") << what;

        // The ramp plays on where it was.
        Block block (10);
        block.renderFrom (player);
        for (int k = 0; k < 10; ++k)
            ASSERT_NEAR (block.at (1, k), source[static_cast<size_t> ((played + k) % length)], 1e-7) << what;
        played += 10;
    }
}

TEST_F (LoopPlayerTest, AFileTooLargeToAllocateKeepsThePreviousLoop)
{
    LoopPlayer player;
    ASSERT_TRUE (player.load (rampWav ("ramp.wav", 16, 48000.0)));

    // Two channels of 2^28 samples want 2 GiB; the address space is held to half a gigabyte more
    // than this process uses, so the allocation must fail.
    rlimit saved {};
    ASSERT_EQ (::getrlimit (RLIMIT_AS, &saved), 0);
    long pages = 0;
    std::ifstream ("/proc/self/statm") >> pages;
    ASSERT_GT (pages, 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t> (pages) * static_cast<rlim_t> (::sysconf (_SC_PAGESIZE)) + (rlim_t { 512 } << 20);
    if (saved.rlim_max != RLIM_INFINITY && tight.rlim_cur > saved.rlim_max)
        GTEST_SKIP() << "the address space limit cannot be set here";
    ASSERT_EQ (::setrlimit (RLIMIT_AS, &tight), 0);

    bool loaded = true;
    bool threw = false;
    try
    {
        loaded = player.load (std::make_unique<ScriptedReader> (2u, LoopPlayer::maxLengthInSamples, true), "huge");
    }
    catch (...)
    {
        threw = true;
    }
    ::setrlimit (RLIMIT_AS, &saved);

    EXPECT_FALSE (threw);
    EXPECT_FALSE (loaded);
    EXPECT_EQ (player.currentName(), "ramp");
}

TEST_F (LoopPlayerTest, AHeldLockLeavesTheBlocksInputUntouched)
{
    LoopPlayer player;
    ASSERT_TRUE (player.load (rampWav ("ramp.wav", 16, 48000.0)));
    player.prepare (48000.0);
    player.play ({});

    Block block (16);
    {
        const juce::SpinLock::ScopedLockType swapping (LoopPlayerProbe::lock (player));
        block.renderFrom (player);
    }
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 16; ++k)
            ASSERT_EQ (block.at (c, k), kUntouched);

    // Once the lock is free the loop plays from where it stood: its very beginning.
    block.renderFrom (player);
    for (int k = 0; k < 16; ++k)
        ASSERT_NEAR (block.at (0, k), k / 16.0, 1e-7);
}

TEST_F (LoopPlayerTest, PlayStopAndLoadWhilePlaying)
{
    LoopPlayer player;
    player.prepare (48000.0);

    // Nothing loaded and nothing to load: nothing plays, and the block keeps its input.
    player.play ({});
    EXPECT_FALSE (player.isActive());
    Block block (8);
    block.renderFrom (player);
    EXPECT_EQ (block.at (0, 0), kUntouched);

    // Nothing loaded: play loads the list's first file.
    const juce::Array<juce::File> list { rampWav ("first.wav", 8, 48000.0), rampWav ("second.wav", 4, 48000.0) };
    player.play (list);
    EXPECT_TRUE (player.isActive());
    EXPECT_EQ (player.currentName(), "first");

    block.renderFrom (player);
    block.renderFrom (player);
    Block partway (3);
    partway.renderFrom (player);
    EXPECT_NEAR (partway.at (0, 0), 0.0, 1e-7);
    EXPECT_NEAR (partway.at (0, 2), 2.0 / 8.0, 1e-7);

    // Stop, then play: from the beginning again, and play does not reload.
    player.stop();
    EXPECT_FALSE (player.isActive());
    block.fill (kUntouched);
    block.renderFrom (player);
    EXPECT_EQ (block.at (0, 0), kUntouched);
    player.play (list);
    block.renderFrom (player);
    EXPECT_NEAR (block.at (0, 0), 0.0, 1e-7);
    EXPECT_NEAR (block.at (1, 3), 3.0 / 8.0, 1e-7);

    // A file loaded while the loop plays is heard from its start at the next block.
    partway.renderFrom (player);
    ASSERT_TRUE (player.load (list[1]));
    EXPECT_TRUE (player.isActive());
    block.renderFrom (player);
    for (int k = 0; k < 8; ++k)
        ASSERT_NEAR (block.at (0, k), (k % 4) / 4.0, 1e-7);

    // Released, nothing is loaded any more and nothing plays.
    player.release();
    EXPECT_TRUE (player.currentName().isEmpty());
    EXPECT_FALSE (player.isActive());
}

TEST_F (LoopPlayerTest, TheProcessorTellsThePlayerTheDeviceRate)
{
    LumeralProcessor processor;
    auto& player = processor.getLoopPlayer();
    ASSERT_TRUE (player.load (rampWav ("ramp.wav", 64, 44100.0)));
    player.play ({});

    // At the file's own rate every output sample is a file sample.
    processor.prepareToPlay (44100.0, 256);
    Block block (20);
    block.renderFrom (player);
    for (int k = 0; k < 20; ++k)
        ASSERT_NEAR (block.at (0, k), k / 64.0, 1e-7);

    // A new device rate also rewinds.
    processor.prepareToPlay (48000.0, 256);
    block.renderFrom (player);
    for (int k = 0; k < 20; ++k)
        ASSERT_NEAR (block.at (0, k), k * (44100.0 / 48000.0) / 64.0, 1e-6);

    // A rate that is no rate plays as 48 kHz.
    processor.prepareToPlay (0.0, 256);
    block.renderFrom (player);
    EXPECT_NEAR (block.at (0, 1), (44100.0 / 48000.0) / 64.0, 1e-6);
}
