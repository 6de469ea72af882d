#pragma once

// Loop files for the tests that play them: a sine written as a WAV file.

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>

namespace lumeral::testing
{

/** Writes `seconds` of a sine at `frequency` and half scale as a mono 16-bit WAV file at 48 kHz,
    in place of any file there. Whether it was written. */
inline bool writeTone (const juce::File& file, double frequency, double seconds)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile(); // a file stream appends to what is there
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> out (file.createOutputStream().release());
    if (out == nullptr)
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (out.get(), 48000.0, 1, 16, {}, 0));
    if (writer == nullptr)
        return false;
    out.release(); // the writer owns the stream now
    const int n = (int) (seconds * 48000.0);
    juce::AudioBuffer<float> tone (1, n);
    for (int i = 0; i < n; ++i)
        tone.setSample (0, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / 48000.0));
    return writer->writeFromAudioSampleBuffer (tone, 0, n);
}

} // namespace lumeral::testing
