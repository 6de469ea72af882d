/*
 * Stands in for the product's processor so that tests can read back how the holder prepared it,
 * what the last block looked like and which state it was given.
 */
#pragma once

#include "StubProcessor.h"

#include <atomic>

namespace lumeral::testing
{

/** A pass-through processor that takes the layouts the product's processor takes (stereo out,
    mono or stereo in) and remembers how the last block reached it. */
class RecordingProcessor : public StubProcessor
{
public:
    RecordingProcessor()
        : StubProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    const juce::String getName() const override { return "Recording"; }
    void prepareToPlay (double, int block) override { preparedBlock = block; ++prepares; }
    // The samples stay untouched, so whatever the holder feeds in comes out of the device and can
    // be compared there.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        lastChannels = buffer.getNumChannels();
        lastSamples = buffer.getNumSamples();
        ++blocks;
    }
    using juce::AudioProcessor::processBlock;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        // A layout without an input or an output bus is turned down before its main buses are
        // compared. Six inputs with stereo out is also refused, which keeps a large device from
        // widening the processor.
        if (layouts.inputBuses.isEmpty() || layouts.outputBuses.isEmpty())
            return false;
        const auto in = layouts.getMainInputChannelSet();
        return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
               && (in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo());
    }

    void getStateInformation (juce::MemoryBlock& destination) override { destination = state; }
    void setStateInformation (const void* data, int size) override
    {
        // Copies the bytes, so the caller's data need not outlive the call.
        state.replaceAll (data, static_cast<size_t> (size));
        ++restores;
    }

    juce::MemoryBlock state;
    int restores = 0;
    int preparedBlock = 0;
    int prepares = 0;
    // Stays at -1 until the first block arrives.
    int lastChannels = -1;
    int lastSamples = -1;
    int blocks = 0;
};

} // namespace lumeral::testing
