#pragma once

#include "processor/DspLoadMeter.h"
#include "processor/EngineHost.h"
#include "processor/LoopPlayer.h"
#include "processor/Parameters.h"
#include "processor/PublishedMeters.h"
#include "processor/RelaxedAtomic.h"
#include "processor/Settings.h"
#include "processor/Workspace.h"
#include "update/UpdateChecker.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace lumeral
{

/** The effect as an audio processor: it owns every audio-side object, runs one block at a time
    on the audio thread without a blocking lock, and answers the wrapper's questions. */
class LumeralProcessor : public juce::AudioProcessor
{
public:
    static constexpr const char* kCurrentVersion = "v" JucePlugin_VersionString; // the project's version, from the build

    LumeralProcessor();
    ~LumeralProcessor() override;

    const juce::String getName() const override { return "Lumeral"; }

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorParameter* getBypassParameter() const override { return bypass; }

    /** The product's face (defined with the editor, so this file never includes it). */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** The snapshot the audio path plays: view gating and bypass applied as processBlock does. */
    params::Snapshot effectiveSnapshot() const noexcept;

    /** The plug-in format this processor runs in ("Standalone" in the application). */
    juce::String formatName() const;

    // Direct access for the editor.
    juce::AudioProcessorValueTreeState& parameterState() noexcept { return parameters; }
    Workspace& getWorkspace() noexcept { return workspace; }
    const PublishedMeters& getMeters() const noexcept { return meters; }
    LoopPlayer& getLoopPlayer() noexcept { return loopPlayer; }
    const juce::Array<juce::File>& getLoops() const noexcept { return loops; }
    Settings& getSettings() noexcept { return *settings; }
    const DspLoadMeter& getLoadMeter() const noexcept { return loadMeter; }
    DspLoadMeter& getLoadMeter() noexcept { return loadMeter; }
    keldaworks::appkit::UpdateChecker& getUpdateChecker() noexcept { return updateChecker; }
    const EngineHost& getEngineHost() const noexcept { return engineHost; }
    bool isPrepared() const noexcept { return prepared.load(); }
    int preparedBlockSize() const noexcept { return blockSize; }

private:
    juce::AudioProcessorValueTreeState parameters;
    juce::AudioParameterBool* bypass = nullptr;
    Workspace workspace;
    PublishedMeters meters;
    LoopPlayer loopPlayer;
    juce::Array<juce::File> loops;
    std::shared_ptr<Settings> settings;
    params::RawValues rawValues {};
    params::Snapshot defaults;
    EngineHost engineHost;
    int blockSize = 512;
    RelaxedAtomic<bool> prepared { false };
    DspLoadMeter loadMeter { 2 };
    keldaworks::appkit::UpdateChecker updateChecker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumeralProcessor)
};

} // namespace lumeral
