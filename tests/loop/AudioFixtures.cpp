/*
 * Gives the loop tests real files to work on: a folder that lasts as long as its object, a writer
 * that reports each failure by throwing, and a signal with known samples.
 */
#include "AudioFixtures.h"

#include <stdexcept>

namespace lumeral::testing
{

// Takes a name that is still free, so two fixtures alive at once get separate folders.
ScratchFolder::ScratchFolder()
    : root (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getNonexistentChildFile ("scratch", {}))
{
    if (! root.createDirectory())
        throw std::runtime_error ("cannot create a scratch folder");
}

ScratchFolder::~ScratchFolder()
{
    root.deleteRecursively();
}

juce::File writeAudioFile (const juce::File& file, juce::AudioFormat& format,
                           const juce::AudioBuffer<float>& content, double rate, int bits)
{
    // An output stream on an existing file would append to it, so the old content goes first.
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());

    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.get(), rate, static_cast<unsigned int> (content.getNumChannels()), bits, {}, 0));
    if (writer == nullptr)
        throw std::runtime_error ("no writer for " + file.getFullPathName().toStdString());
    stream.release(); // the writer owns the stream now

    if (content.getNumSamples() > 0 && ! writer->writeFromAudioSampleBuffer (content, 0, content.getNumSamples()))
        throw std::runtime_error ("cannot write the samples of " + file.getFullPathName().toStdString());
    return file;
}

juce::AudioBuffer<float> ramp (int length)
{
    juce::AudioBuffer<float> b (1, length);
    // A length of 4 gives 0, 0.25, 0.5 and 0.75; 1 is never reached.
    for (int i = 0; i < length; ++i)
        b.setSample (0, i, static_cast<float> (i) / static_cast<float> (length));
    return b;
}

} // namespace lumeral::testing
