#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>

namespace lumeral
{

/** Plays a decoded audio file in a loop in place of the interface's input, so the effect can be
    heard without an instrument. Files are decoded on the message thread and swapped in under a
    spin lock; the audio thread only tries that lock and never waits for the message thread. */
class LoopPlayer
{
public:
    /** Files longer than this many samples are refused. */
    static constexpr juce::int64 maxLengthInSamples = juce::int64 { 1 } << 28;

    LoopPlayer() = default;
    ~LoopPlayer();

    /** Decodes `file` and swaps it in, starting from its beginning (message thread). On any
        failure the previous loop stays and the result is false. */
    bool load (const juce::File& file);

    /** The same from a reader already opened, shown under `name` (message thread). */
    bool load (std::unique_ptr<juce::AudioFormatReader> reader, const juce::String& name);

    /** Loads the first of `loops` when nothing is loaded, then plays whatever is loaded. */
    void play (const juce::Array<juce::File>& loops);

    /** Stops playing; the next play starts from the beginning. */
    void stop();

    /** The loaded file's name without its extension, empty while nothing is loaded. */
    juce::String currentName() const;

    bool isActive() const noexcept { return active.load (std::memory_order_relaxed); }

    /** Frees the loaded audio and its name. */
    void release();

    /** The device's sample rate (48000 when it is not a positive, finite rate) and a rewind to
        the start; called when the device is about to play. */
    void prepare (double deviceSampleRate);

    /** Writes the loop over the first `numChannels` channels (audio thread). While a load swaps,
        the block keeps what it holds. */
    void render (float* const* channels, int numChannels, int numSamples) noexcept;

private:
    friend struct LoopPlayerProbe;

    juce::AudioBuffer<float> audio;
    juce::SpinLock lock;
    juce::String name;
    double deviceRate = 48000.0;
    double fileRate = 48000.0;
    double position = 0.0;
    std::atomic<bool> active { false };

    JUCE_DECLARE_NON_COPYABLE (LoopPlayer)
};

/** The candidate folders for loop files under the user's home, in the order they are listed. */
juce::Array<juce::File> loopFolders();

/** The audio files directly inside each existing folder, folder by folder, each folder's files in
    natural order. Hidden files are skipped, extensions match in any case, and a folder reached
    again through another path (a link, or a file system that ignores case) is listed once. */
juce::Array<juce::File> scanLoopFolders (const juce::Array<juce::File>& folders);

} // namespace lumeral
