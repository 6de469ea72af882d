#pragma once

#include "standalone/PlayerDeviceView.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

namespace juce
{

/** Runs the one processor of the application through the audio and MIDI devices: it owns the
    processor, the device manager and the player, keeps the device set-up and the processor state
    in the wrapper's settings, mutes the input against feedback, and lets an installed input
    picker choose which device inputs reach the processor.

    Our own holder in place of the one JUCE ships, so that it can carry the picker hook. */
class StandalonePluginHolder : public AudioIODeviceCallback,
                               private Timer,
                               private Value::Listener
{
public:
    /** A preferred channel configuration. */
    struct PluginInOuts
    {
        short numIns, numOuts;
    };

    /** Decides which device inputs reach the processor, and in what mix, for every device block.

        Install and remove it on the message thread while holding the device manager's audio
        callback lock: to install, call your own `deviceAboutToStart` with the current device (when
        one is open), then set `inputPicker`; to remove, set `inputPicker` to null. The holder never
        deletes it. */
    struct InputPicker
    {
        virtual ~InputPicker() = default;

        /** The device is about to start, or is already running when the picker installs itself.
            Runs under the audio callback lock, never while `pickInputs` runs. */
        virtual void deviceAboutToStart (AudioIODevice* device) = 0;

        /** Fills every one of `numDestinations` channels with `numSamples` samples from the
            device inputs. Runs on the audio thread: no blocking, no allocation. `numDeviceInputs`
            can be 0 (no inputs, or the input is muted): the destinations must then be silent. */
        virtual void pickInputs (const float* const* deviceInputs, int numDeviceInputs,
                                 float* const* destinations, int numDestinations, int numSamples) = 0;
    };

    /** What a caller may put in place of the program's own parts: the processor (the plug-in
        factory when empty) and the device types (JUCE's own when empty). Tests use both. */
    struct Parts
    {
        std::function<std::unique_ptr<AudioProcessor>()> createProcessor;
        std::function<void (AudioDeviceManager&)> addDeviceTypes;
    };

    StandalonePluginHolder (PropertySet* settingsToUse,
                            bool takeOwnershipOfSettings = true,
                            const String& preferredDefaultDeviceName = {},
                            const AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions = nullptr,
                            const Array<PluginInOuts>& channels = {},
                            bool shouldAutoOpenMidiDevices = false,
                            Parts parts = {});

    ~StandalonePluginHolder() override;

    /** The live holder of the process, or null. */
    static StandalonePluginHolder* getInstance() noexcept { return currentInstance; }

    //==============================================================================
    virtual void createPlugin();
    virtual void deletePlugin();

    int getNumInputChannels() const;
    int getNumOutputChannels() const;

    void startPlaying();
    void stopPlaying();

    //==============================================================================
    void reloadAudioDeviceState (bool enableAudioInput, const String& preferredDefaultDeviceName,
                                 const AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions);
    void saveAudioDeviceState();

    void savePluginState();
    void reloadPluginState();

    //==============================================================================
    /** What became of writing or reading a state file: on failure, the title and text to show. */
    struct FileOutcome
    {
        bool ok = true;
        String title, message;
    };

    File getLastFile() const;
    void setLastFile (const FileChooser&);

    /** Asks for a file and writes the processor's state to it. */
    void askUserToSaveState (const String& fileSuffix = {});
    /** Asks for a file and hands its bytes to the processor. */
    void askUserToLoadState (const String& fileSuffix = {});

    /** Writes the processor's state to `file`, which holds either the new state or, after any
        failure, exactly what it held before; a failure shows a warning box. */
    FileOutcome saveStateToFile (const File& file);
    /** Hands the bytes of `file` to the processor; a file that cannot be read, is too large to
        be a state, or is too short to be one (empty, or cut short), shows a warning box and
        leaves the processor as it was. */
    FileOutcome loadStateFromFile (const File& file);

    /** Shows an asynchronous warning box with an OK button, held in `messageBox` (one at a time:
        a new one replaces a box still open). The application's one way of telling the user. */
    void showWarning (const String& title, const String& message);

    static String getFilePatterns (const String& fileSuffix);

    //==============================================================================
    void showAudioSettingsDialog();

    Value& getMuteInputValue() noexcept { return shouldMuteInput; }
    bool getProcessorHasPotentialFeedbackLoop() const noexcept { return processorHasPotentialFeedbackLoop; }

    //==============================================================================
    void audioDeviceAboutToStart (AudioIODevice*) override;
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels,
                                           int numSamples, const AudioIODeviceCallbackContext&) override;
    void audioDeviceStopped() override;

    //==============================================================================
    OptionalScopedPointer<PropertySet> settings;
    std::unique_ptr<AudioProcessor> processor;
    AudioDeviceManager deviceManager;
    AudioProcessorPlayer player;
    Array<PluginInOuts> channelConfiguration;

    // The input is muted until the user says otherwise: a microphone near the speakers howls.
    bool processorHasPotentialFeedbackLoop = true;
    std::atomic<bool> muteInput { true };
    Value shouldMuteInput;

    /** The installed picker, or null; changed only under the audio callback lock. */
    InputPicker* inputPicker = nullptr;
    /** The picker's output: the processor's input channels by the device's block size. */
    AudioBuffer<float> pickedInputs;

    bool autoOpenMidiDevices = false;
    std::unique_ptr<AudioDeviceManager::AudioDeviceSetup> options;
    Array<MidiDeviceInfo> lastMidiDevices;

    std::unique_ptr<FileChooser> stateFileChooser;
    std::unique_ptr<AlertWindow> messageBox;

    /** The processor's layout as created, restored before each device start with a picker. */
    AudioProcessor::BusesLayout savedBusesLayout;

private:
    class SettingsComponent;

    void init (bool enableAudioInput, const String& preferredDefaultDeviceName);
    void handleCreatePlugin();
    void handleDeletePlugin();

    void valueChanged (Value&) override;
    void timerCallback() override;

    /** How many inputs the player may believe the device has: never more than the processor
        was made with, so that the player never asks the processor for a layout it refuses. */
    int playerInputLimit() const noexcept;

    Parts parts;
    lumeral::standalone::PlayerDeviceView playerDevice;

    static inline StandalonePluginHolder* currentInstance = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandalonePluginHolder)
};

} // namespace juce
