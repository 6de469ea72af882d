#pragma once

#include "FakeAudioDevice.h"
#include "ProcessorParameters.h"
#include "RecordingProcessor.h"
#include "standalone/StandalonePluginHolder.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace lumeral::testing
{

/** A holder on in-memory settings, running a fake device and (unless told otherwise) a
    recording processor in place of the product's. */
struct HolderRig
{
    using ProcessorMaker = std::function<std::unique_ptr<juce::AudioProcessor>()>;

    static ProcessorMaker recording()
    {
        return [] { return std::make_unique<RecordingProcessor>(); };
    }

    /** `device` is the device that opens; `moreDevices` can be switched to later. */
    explicit HolderRig (FakeDeviceSpec device = {}, ProcessorMaker makeProcessor = recording(),
                        juce::PropertySet* externalSettings = nullptr, std::vector<FakeDeviceSpec> moreDevices = {})
    {
        juce::StandalonePluginHolder::Parts parts;
        parts.createProcessor = std::move (makeProcessor);
        moreDevices.insert (moreDevices.begin(), device);
        parts.addDeviceTypes = [devices = std::move (moreDevices)] (juce::AudioDeviceManager& manager)
        {
            manager.addAudioDeviceType (std::make_unique<FakeAudioDeviceType> (devices));
        };
        holder = std::make_unique<juce::StandalonePluginHolder> (
            externalSettings != nullptr ? externalSettings : &settings, false, juce::String(), nullptr,
            juce::Array<juce::StandalonePluginHolder::PluginInOuts>(), false, std::move (parts));
    }

    FakeAudioDevice* device() const
    {
        return dynamic_cast<FakeAudioDevice*> (holder->deviceManager.getCurrentAudioDevice());
    }

    RecordingProcessor* recorder() const { return dynamic_cast<RecordingProcessor*> (holder->processor.get()); }

    /** Opens the first `count` input channels of the device, as the input picker does. */
    void openInputs (int count)
    {
        auto setup = holder->deviceManager.getAudioDeviceSetup();
        setup.useDefaultInputChannels = false;
        setup.inputChannels.clear();
        setup.inputChannels.setRange (0, count, true);
        holder->deviceManager.setAudioDeviceSetup (setup, true);
    }

    /** Sets the mute as the settings dialog does and lets the change reach the audio side. */
    void setMuted (bool muted)
    {
        holder->getMuteInputValue() = muted;
        pump();
    }

    static void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

    juce::PropertySet settings;
    std::unique_ptr<juce::StandalonePluginHolder> holder;
};

/** A folder of its own for one test, removed afterwards. */
struct TempFolder
{
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("lumeral-standalone", "", false);
};

/** Device channel c carries the constant 0.1 x (c + 1). */
inline void channelLevels (int deviceChannel, float* data, int n)
{
    juce::FloatVectorOperations::fill (data, 0.1f * static_cast<float> (deviceChannel + 1), n);
}

} // namespace lumeral::testing
