#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <vector>

namespace lumeral::testing
{

/** One device a FakeAudioDeviceType offers. */
struct FakeDeviceSpec
{
    juce::String name = "Fake Interface";
    int numInputs = 2;
    int numOutputs = 2;
    double sampleRate = 48000.0;
    int blockSize = 256;
    /** Opening more input channels than this fails, as an interface may refuse a channel set. */
    int mostInputsOpened = 64;
};

/** An audio device that runs only when the test says so: `deliver` makes one device block on the
    calling thread, with the device's active inputs filled by the test, and returns what the
    callback wrote to the active outputs. */
class FakeAudioDevice : public juce::AudioIODevice
{
public:
    explicit FakeAudioDevice (const FakeDeviceSpec& device);
    ~FakeAudioDevice() override;

    juce::StringArray getOutputChannelNames() override;
    juce::StringArray getInputChannelNames() override;
    juce::Array<double> getAvailableSampleRates() override { return { device.sampleRate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { device.blockSize }; }
    int getDefaultBufferSize() override { return device.blockSize; }

    juce::String open (const juce::BigInteger& inputs, const juce::BigInteger& outputs, double, int) override;
    void close() override;
    bool isOpen() override { return opened; }
    void start (juce::AudioIODeviceCallback*) override;
    void stop() override;
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }

    int getCurrentBufferSizeSamples() override { return device.blockSize; }
    double getCurrentSampleRate() override { return device.sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    /** Runs one block of `numSamples` (may be longer than the reported block size). Active input
        channel k (in delivered order, for device channel c) is filled by `input (c, k, data, n)`;
        the result holds one channel per active output. */
    juce::AudioBuffer<float> deliver (int numSamples,
                                      const std::function<void (int deviceChannel, float* data, int n)>& input);

    /** How often the device was started. */
    int starts() const noexcept { return startCount; }

private:
    FakeDeviceSpec device;
    juce::BigInteger activeInputs, activeOutputs;
    bool opened = false;
    juce::AudioIODeviceCallback* callback = nullptr;
    int startCount = 0;
};

/** A device type offering the given fake devices, for AudioDeviceManager::addAudioDeviceType. */
class FakeAudioDeviceType : public juce::AudioIODeviceType
{
public:
    explicit FakeAudioDeviceType (std::vector<FakeDeviceSpec> devices);

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames) const override;
    int getDefaultDeviceIndex (bool forInput) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

private:
    std::vector<FakeDeviceSpec> devices;
};

} // namespace lumeral::testing
