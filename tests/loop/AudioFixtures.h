#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace lumeral::testing
{

/** A folder of its own below the test's temporary home, removed again when the fixture ends. */
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();

    const juce::File& folder() const noexcept { return root; }

private:
    juce::File root;
};

/** Writes `content` to `file` with one of JUCE's writers, as `bits`-bit samples at `rate`. */
juce::File writeAudioFile (const juce::File& file, juce::AudioFormat& format,
                           const juce::AudioBuffer<float>& content, double rate, int bits);

/** One channel whose sample i is i / length: every sample tells where it came from. */
juce::AudioBuffer<float> ramp (int length);

} // namespace lumeral::testing
