#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace lumeral::standalone
{

/** The running device as the processor player is allowed to see it: everything as the device
    says, except that at most `maxInputs` input channels are reported active.

    JUCE 7's player sizes the processor's layout from the device's active input count; a device
    with more inputs than the processor takes would make it ask for a layout the processor
    refuses. The view can only be looked at: it never opens, starts or stops the device. */
class PlayerDeviceView final : public juce::AudioIODevice
{
public:
    PlayerDeviceView();

    /** Shows `device` (may be null) with at most `maxInputs` active inputs. */
    void show (juce::AudioIODevice* device, int maxInputs) noexcept;

    juce::StringArray getOutputChannelNames() override;
    juce::StringArray getInputChannelNames() override;
    juce::Array<double> getAvailableSampleRates() override;
    juce::Array<int> getAvailableBufferSizes() override;
    int getDefaultBufferSize() override;

    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override;
    void close() override {}
    bool isOpen() override;
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override;
    juce::String getLastError() override;

    int getCurrentBufferSizeSamples() override;
    double getCurrentSampleRate() override;
    int getCurrentBitDepth() override;
    juce::BigInteger getActiveOutputChannels() const override;
    juce::BigInteger getActiveInputChannels() const override;
    int getOutputLatencyInSamples() override;
    int getInputLatencyInSamples() override;

    /** The lowest `limit` set bits of `channels`. */
    static juce::BigInteger keepLowest (const juce::BigInteger& channels, int limit);

private:
    juce::AudioIODevice* device = nullptr;
    int maxInputs = 0;
};

} // namespace lumeral::standalone
