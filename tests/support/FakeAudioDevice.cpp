/*
 * Simulates audio interfaces in memory for JUCE's device layer. The device type builds devices
 * from a list of specs; a device is opened with channel masks, started with a callback, and then
 * processes audio only inside deliver, on the caller's thread. Opening closes first and closing
 * stops first, so an attached callback hears that it stopped before the channel masks change.
 */
#include "FakeAudioDevice.h"

namespace lumeral::testing
{

namespace
{
juce::StringArray channelNames (const char* prefix, int count)
{
    juce::StringArray names;
    for (int i = 0; i < count; ++i)
        names.add (juce::String (prefix) + " " + juce::String (i + 1));
    return names;
}

juce::BigInteger limitedTo (const juce::BigInteger& wanted, int count)
{
    juce::BigInteger kept = wanted;
    // Clears everything from bit count up to the highest set bit. Mask 1111 with count 2 clears
    // two bits from bit 2 and leaves 0011; an empty mask has highest bit -1, so the length is held
    // at 0.
    kept.setRange (count, juce::jmax (0, wanted.getHighestBit() + 1 - count), false);
    return kept;
}
} // namespace

FakeAudioDevice::FakeAudioDevice (const FakeDeviceSpec& s) : juce::AudioIODevice (s.name, "Fake"), device (s) {}

FakeAudioDevice::~FakeAudioDevice() { close(); }

juce::StringArray FakeAudioDevice::getOutputChannelNames() { return channelNames ("Out", device.numOutputs); }
juce::StringArray FakeAudioDevice::getInputChannelNames() { return channelNames ("In", device.numInputs); }

juce::String FakeAudioDevice::open (const juce::BigInteger& inputs, const juce::BigInteger& outputs, double, int)
{
    close();
    // Counts after clipping, so bits beyond the device's inputs do not add to the limit. A refusal
    // leaves the device closed.
    if (limitedTo (inputs, device.numInputs).countNumberOfSetBits() > device.mostInputsOpened)
        return "this interface cannot open that many inputs";
    activeInputs = limitedTo (inputs, device.numInputs);
    activeOutputs = limitedTo (outputs, device.numOutputs);
    opened = true;
    return {};
}

void FakeAudioDevice::close()
{
    stop();
    opened = false;
}

void FakeAudioDevice::start (juce::AudioIODeviceCallback* newCallback)
{
    if (! opened || newCallback == nullptr || newCallback == callback)
        return;
    stop();
    // The callback is stored only after it has prepared itself, so isPlaying is still false during
    // this call.
    newCallback->audioDeviceAboutToStart (this);
    callback = newCallback;
    ++startCount;
}

void FakeAudioDevice::stop()
{
    // Clearing the pointer first makes a repeated stop, even one from within audioDeviceStopped,
    // do nothing.
    if (auto* old = std::exchange (callback, nullptr))
        old->audioDeviceStopped();
}

juce::AudioBuffer<float> FakeAudioDevice::deliver (int numSamples,
                                                   const std::function<void (int, float*, int)>& input)
{
    const int numIns = activeInputs.countNumberOfSetBits();
    const int numOuts = activeOutputs.countNumberOfSetBits();
    juce::AudioBuffer<float> ins (numIns, numSamples), outs (numOuts, numSamples);
    ins.clear();
    outs.clear();

    int k = 0;
    // c is the device channel, k the packed buffer index: with inputs 0 and 2 active, channel 2
    // fills buffer 1.
    for (int c = activeInputs.findNextSetBit (0); c >= 0; c = activeInputs.findNextSetBit (c + 1))
        input (c, ins.getWritePointer (k++), numSamples);

    if (callback != nullptr)
        callback->audioDeviceIOCallbackWithContext (ins.getArrayOfReadPointers(), numIns, outs.getArrayOfWritePointers(),
                                                    numOuts, numSamples, {});
    return outs;
}

FakeAudioDeviceType::FakeAudioDeviceType (std::vector<FakeDeviceSpec> deviceList)
    : juce::AudioIODeviceType ("Fake"), devices (std::move (deviceList))
{
}

juce::StringArray FakeAudioDeviceType::getDeviceNames (bool) const
{
    juce::StringArray names;
    for (const auto& s : devices)
        names.add (s.name);
    return names;
}

int FakeAudioDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool) const
{
    if (device == nullptr)
        return -1;
    // Matching is by name, so specs that share a name all give the first one's index.
    return getDeviceNames (true).indexOf (device->getName());
}

juce::AudioIODevice* FakeAudioDeviceType::createDevice (const juce::String& outputDeviceName,
                                                        const juce::String& inputDeviceName)
{
    const auto& wanted = outputDeviceName.isNotEmpty() ? outputDeviceName : inputDeviceName;
    for (const auto& s : devices)
        if (s.name == wanted)
            return new FakeAudioDevice (s);
    return nullptr;
}

} // namespace lumeral::testing
