/*
 * Builds the processor, opens the devices and joins the two through a player, in an order the code
 * depends on: the channel counts asked of the device come from the processor, and the stored
 * processor state goes in before the player gets hold of it. Audio then passes from the device
 * callback through the mute and the optional picker to the player. The mute lives twice, as a
 * Value shared with the user interface and as an atomic read by the audio thread. Stored device
 * set-ups, stored processor states and state files are checked by helper functions before they are
 * used.
 */
#include "standalone/StandalonePluginHolder.h"

#include "standalone/StoredState.h"

#include "appkit/SettingsLocation.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace juce
{

namespace
{
/** The plug-in factory's processor, marked as running standalone: the process runs as the
    standalone wrapper from now on, and the processor is told so while it is built. */
std::unique_ptr<AudioProcessor> createStandaloneProcessor()
{
    PluginHostType::jucePlugInClientCurrentWrapperType = AudioProcessor::wrapperType_Standalone;
    AudioProcessor::setTypeOfNextNewPlugin (AudioProcessor::wrapperType_Standalone);
    std::unique_ptr<AudioProcessor> made (::createPluginFilter());
    // The AudioProcessor constructor picks up the type set above, so it has to be set before the
    // factory runs and put back afterwards; otherwise a processor built later for another purpose
    // would count as standalone too.
    AudioProcessor::setTypeOfNextNewPlugin (AudioProcessor::wrapperType_Undefined);
    return made;
}
} // namespace

//==============================================================================
/** The audio/MIDI settings dialog: JUCE's device selector, with the feedback-loop mute above it
    when the processor could feed its output back into its input. */
class StandalonePluginHolder::SettingsComponent : public Component
{
public:
    SettingsComponent (StandalonePluginHolder& holder, AudioDeviceManager& manager, int maxInputs, int maxOutputs)
        : owner (holder),
          deviceSelector (manager, 0, maxInputs, 0, maxOutputs, true,
                          holder.processor != nullptr && holder.processor->producesMidi(), true, false),
          shouldMuteLabel ("Feedback Loop:", "Feedback Loop:"),
          shouldMuteButton ("Mute audio input")
    {
        setOpaque (true);
        shouldMuteButton.setClickingTogglesState (true);
        // The toggle shares the holder's Value instead of copying it, so a click reaches
        // valueChanged and, through it, the audio thread. A change made elsewhere shows up in the
        // button the same way.
        shouldMuteButton.getToggleStateValue().referTo (owner.shouldMuteInput);

        addAndMakeVisible (deviceSelector);
        if (owner.getProcessorHasPotentialFeedbackLoop())
        {
            addAndMakeVisible (shouldMuteButton);
            addAndMakeVisible (shouldMuteLabel);
            // The label places itself to the left of the button, which is why resized() leaves the
            // left 35 percent of the row free.
            shouldMuteLabel.attachToComponent (&shouldMuteButton, true);
        }
    }

    void paint (Graphics& g) override
    {
        g.fillAll (getLookAndFeel().findColour (ResizableWindow::backgroundColourId));
    }

    void resized() override
    {
        // Placing the selector below triggers childBoundsChanged; the flag keeps that from
        // resizing this component again in the middle of its own layout.
        const ScopedValueSetter<bool> laying (isLayingOut, true);
        auto area = getLocalBounds();

        if (owner.getProcessorHasPotentialFeedbackLoop())
        {
            const int itemHeight = deviceSelector.getItemHeight();
            const auto row = area.removeFromTop (itemHeight);
            const int gap = itemHeight / 2;
            // With a width of 500 and an item height of 24, the button gets x 175, y 12, width 300
            // and height 24. It ends at 36, exactly where the selector starts once the row (24)
            // and the gap (12) are removed.
            shouldMuteButton.setBounds (row.proportionOfWidth (0.35f), gap, row.proportionOfWidth (0.60f), itemHeight);
            area.removeFromTop (gap);
        }
        deviceSelector.setBounds (area);
    }

    void childBoundsChanged (Component* child) override
    {
        // Only a height change that the selector makes by itself, for example when another device
        // type shows other controls, makes the dialog follow. Changes caused by resized() are
        // ignored.
        if (! isLayingOut && child == &deviceSelector)
            setToRecommendedSize();
    }

    void setToRecommendedSize()
    {
        int extra = 0;
        if (owner.getProcessorHasPotentialFeedbackLoop())
        {
            const int itemHeight = deviceSelector.getItemHeight();
            // Must equal what resized() takes off the top, one item plus half an item (24 + 12 =
            // 36), or the selector would be given a height other than its own and the two would
            // keep correcting each other.
            extra = itemHeight + itemHeight / 2;
        }
        setSize (getWidth(), deviceSelector.getHeight() + extra);
    }

private:
    StandalonePluginHolder& owner;
    AudioDeviceSelectorComponent deviceSelector;
    Label shouldMuteLabel;
    ToggleButton shouldMuteButton;
    // True only while resized() places the children.
    bool isLayingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsComponent)
};

//==============================================================================
StandalonePluginHolder::StandalonePluginHolder (PropertySet* settingsToUse,
                                                bool takeOwnershipOfSettings,
                                                const String& preferredDefaultDeviceName,
                                                const AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions,
                                                const Array<PluginInOuts>& channels,
                                                bool shouldAutoOpenMidiDevices,
                                                Parts partsToUse)
    : settings (settingsToUse, takeOwnershipOfSettings),
      channelConfiguration (channels),
      autoOpenMidiDevices (shouldAutoOpenMidiDevices),
      parts (std::move (partsToUse))
{
    currentInstance = this;

    // Value tells its listeners asynchronously, so muteInput changes only once the message loop
    // runs. Its initial true covers the time until then: the device starts muted even if the
    // settings say otherwise.
    shouldMuteInput.addListener (this);
    shouldMuteInput = true;

    // Virtual calls in a constructor or destructor stay within this class, so an override of
    // createPlugin or deletePlugin in a subclass does not run here or in the destructor.
    createPlugin();

    if (preferredSetupOptions != nullptr)
        options = std::make_unique<AudioDeviceManager::AudioDeviceSetup> (*preferredSetupOptions);

    // Has to come before init(), which opens a device from the types known by then.
    if (parts.addDeviceTypes)
        parts.addDeviceTypes (deviceManager);

    // No runtime audio permission exists to ask for on this platform.
    init (getNumInputChannels() > 0, preferredDefaultDeviceName);
}

// The timer goes first so that no device scan runs during the teardown. The processor is gone
// after deletePlugin, so savePluginState does nothing from then on; whoever wants the state kept
// must call it before destroying the holder. Both callbacks are removed while the player still
// exists, because the player is destroyed before the device manager that would call it.
StandalonePluginHolder::~StandalonePluginHolder()
{
    stopTimer();
    deletePlugin();
    saveAudioDeviceState();
    deviceManager.removeMidiInputDeviceCallback ({}, &player);
    deviceManager.removeAudioCallback (this);
    // A holder made later may have taken the place already; its entry must stay.
    if (currentInstance == this)
        currentInstance = nullptr;
}

void StandalonePluginHolder::init (bool enableAudioInput, const String& preferredDefaultDeviceName)
{
    // Registered before the device opens, so audioDeviceAboutToStart arrives as part of opening
    // it. Until startPlaying the player has no processor, which lets reloadPluginState hand over
    // the state before any block is processed.
    deviceManager.addAudioCallback (this);
    // The empty identifier stands for every enabled MIDI input, so devices that timerCallback
    // enables later reach the player without being registered one by one.
    deviceManager.addMidiInputDeviceCallback ({}, &player);
    reloadAudioDeviceState (enableAudioInput, preferredDefaultDeviceName, options.get());
    reloadPluginState();
    startPlaying();

    if (autoOpenMidiDevices)
        startTimer (500);
}

//==============================================================================
void StandalonePluginHolder::createPlugin() { handleCreatePlugin(); }
void StandalonePluginHolder::deletePlugin() { handleDeletePlugin(); }

void StandalonePluginHolder::handleCreatePlugin()
{
    if (parts.createProcessor)
    {
        // A supplied factory bypasses createStandaloneProcessor, so no wrapper type is set on this
        // path.
        processor = parts.createProcessor();
    }
    else
    {
        processor = createStandaloneProcessor();
    }

    if (processor != nullptr)
    {
        processor->disableNonMainBuses();
        // Provisional values, so that the processor has a usable rate and block size before a
        // device supplies the real ones.
        processor->setRateAndBufferSizeDetails (44100, 512);
        // Taken after the extra buses are switched off, so restoring this layout later does not
        // bring them back.
        savedBusesLayout = processor->getBusesLayout();
    }
    else
    {
        savedBusesLayout = {};
    }

    processorHasPotentialFeedbackLoop = getNumInputChannels() > 0 && getNumOutputChannels() > 0;
}

void StandalonePluginHolder::handleDeletePlugin()
{
    // The player must let go of the processor before it is deleted, since the device may still be
    // running and calling the player.
    stopPlaying();
    processor = nullptr;
}

int StandalonePluginHolder::getNumInputChannels() const
{
    if (processor == nullptr)
        return 0;
    // Only the first entry of channelConfiguration counts; when there is one, it overrides the
    // processor's main bus.
    return channelConfiguration.isEmpty() ? processor->getMainBusNumInputChannels() : channelConfiguration[0].numIns;
}

int StandalonePluginHolder::getNumOutputChannels() const
{
    if (processor == nullptr)
        return 0;
    return channelConfiguration.isEmpty() ? processor->getMainBusNumOutputChannels() : channelConfiguration[0].numOuts;
}

void StandalonePluginHolder::startPlaying() { player.setProcessor (processor.get()); }
void StandalonePluginHolder::stopPlaying() { player.setProcessor (nullptr); }

//==============================================================================
void StandalonePluginHolder::reloadAudioDeviceState (bool enableAudioInput,
                                                     const String& preferredDefaultDeviceName,
                                                     const AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions)
{
    std::unique_ptr<XmlElement> savedState;
    if (settings != nullptr)
    {
        // Kept in the settings as text, which JUCE would parse on trust.
        savedState = keldaworks::appkit::parseOutsideXml (settings->getValue ("audioSetup"),
                                                          keldaworks::appkit::settingsXmlLimits());
        shouldMuteInput.setValue (settings->getBoolValue ("shouldMuteInput", true));
    }

    const int inputs = getNumInputChannels();
    int outputs = getNumOutputChannels();
    // A MIDI effect gets one silent output so that the device still calls back.
    if (inputs == 0 && outputs == 0 && processor != nullptr && processor->isMidiEffect())
        outputs = 1;

    // A usable saved set-up takes precedence over the preferred name and options. The true
    // argument allows a default device when the saved one cannot be opened.
    deviceManager.initialise (enableAudioInput ? inputs : 0, outputs, savedState.get(), true,
                              preferredDefaultDeviceName, preferredSetupOptions);
}

void StandalonePluginHolder::saveAudioDeviceState()
{
    if (settings == nullptr)
        return;
    // Can be null when no set-up was ever explicitly chosen; the next start then goes by the
    // defaults.
    const auto xml = deviceManager.createStateXml();
    settings->setValue ("audioSetup", xml.get());
    settings->setValue ("shouldMuteInput", static_cast<bool> (shouldMuteInput.getValue()));
}

void StandalonePluginHolder::savePluginState()
{
    if (settings == nullptr || processor == nullptr)
        return;
    MemoryBlock data;
    processor->getStateInformation (data);
    // The encoding is the byte count, a dot and six bits per character, which decodeStoredState
    // checks on the way back: 9 bytes become "9." and (9 * 8 + 5) / 6 = 12 characters.
    settings->setValue ("filterState", data.toBase64Encoding());
}

void StandalonePluginHolder::reloadPluginState()
{
    if (settings == nullptr || processor == nullptr)
        return;
    MemoryBlock data;
    // A missing entry has no dot and is refused, so the processor keeps its initial state. The
    // size test is needed besides, because "0." decodes successfully to no bytes. The cast to int
    // cannot overflow: the decoder's size limit fits in eight digits.
    if (lumeral::standalone::decodeStoredState (settings->getValue ("filterState"), data) && data.getSize() > 0)
        processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));
}

//==============================================================================
File StandalonePluginHolder::getLastFile() const
{
    File f;
    if (settings != nullptr)
    {
        const auto path = settings->getValue ("lastStateFile");
        // File expects an absolute path, so an empty or relative entry is passed over and the
        // documents folder is used.
        if (File::isAbsolutePath (path))
            f = File (path);
    }
    return f == File() ? File::getSpecialLocation (File::userDocumentsDirectory) : f;
}

void StandalonePluginHolder::setLastFile (const FileChooser& chooser)
{
    // A file name may hold bytes or characters that XML cannot carry; stored, they would make the
    // whole settings file fail its check at the next start. Such a place is not remembered.
    const auto path = chooser.getResult().getFullPathName();
    if (settings != nullptr && keldaworks::appkit::isXmlSafeText (path))
        settings->setValue ("lastStateFile", path);
}

String StandalonePluginHolder::getFilePatterns (const String& fileSuffix)
{
    if (fileSuffix.isEmpty())
        return {};
    // Both "abc" and ".abc" give "*.abc".
    return (fileSuffix.startsWithChar ('.') ? "*" : "*.") + fileSuffix;
}

void StandalonePluginHolder::askUserToSaveState (const String& fileSuffix)
{
    // Held in a member because launchAsync returns before the user answers, and the chooser must
    // live until then. Saving and loading share it, so opening one dialog discards the other.
    stateFileChooser = std::make_unique<FileChooser> ("Save current state", getLastFile(), getFilePatterns (fileSuffix));
    const auto flags = FileBrowserComponent::saveMode | FileBrowserComponent::canSelectFiles
                       | FileBrowserComponent::warnAboutOverwriting;

    stateFileChooser->launchAsync (flags, [this] (const FileChooser& chooser)
    {
        // An empty result means the user cancelled.
        if (chooser.getResult() == File())
            return;
        // The place is remembered before the write, so even after a failure the next dialog opens
        // there.
        setLastFile (chooser);
        saveStateToFile (chooser.getResult());
    });
}

void StandalonePluginHolder::askUserToLoadState (const String& fileSuffix)
{
    stateFileChooser = std::make_unique<FileChooser> ("Load a saved state", getLastFile(), getFilePatterns (fileSuffix));
    const auto flags = FileBrowserComponent::openMode | FileBrowserComponent::canSelectFiles;

    stateFileChooser->launchAsync (flags, [this] (const FileChooser& chooser)
    {
        if (chooser.getResult() == File())
            return;
        setLastFile (chooser);
        loadStateFromFile (chooser.getResult());
    });
}

StandalonePluginHolder::FileOutcome StandalonePluginHolder::saveStateToFile (const File& file)
{
    // A default FileOutcome has ok set, so having no processor counts as success and shows no
    // warning.
    if (processor == nullptr)
        return {};

    MemoryBlock data;
    processor->getStateInformation (data);
    if (lumeral::standalone::writeStateFile (file, data))
        return {};

    FileOutcome failed { false, "Error whilst saving", "Couldn't write to the specified file!" };
    showWarning (failed.title, failed.message);
    return failed;
}

StandalonePluginHolder::FileOutcome StandalonePluginHolder::loadStateFromFile (const File& file)
{
    if (processor == nullptr)
        return {};

    using lumeral::standalone::StateFileRead;
    MemoryBlock data;
    const auto read = lumeral::standalone::readStateFile (file, data);
    // The processor is touched only on ok. A file without the wrapper's marker also counts as ok
    // if it is long enough, and it is then up to the processor to judge the bytes.
    if (read == StateFileRead::ok)
    {
        processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));
        return {};
    }

    // The general text stays for an unreadable file; the two other failures replace it.
    FileOutcome failed { false, "Error whilst loading", "Couldn't read from the specified file!" };
    if (read == StateFileRead::tooLarge)
        failed.message = "The specified file is too large to be a saved state!";
    else if (read == StateFileRead::notAState)
        failed.message = "The specified file is not a saved state!";
    showWarning (failed.title, failed.message);
    return failed;
}

void StandalonePluginHolder::showWarning (const String& title, const String& message)
{
    messageBox = std::make_unique<AlertWindow> (title, message, MessageBoxIconType::WarningIcon);
    messageBox->addButton ("OK", 1, KeyPress (KeyPress::returnKey), KeyPress (KeyPress::escapeKey));
    // The last argument, false, keeps the modal manager from deleting a box that messageBox owns.
    // The callback therefore only hides it, and it goes through a SafePointer because a newer
    // warning may have deleted the box by the time it runs.
    messageBox->enterModalState (true, ModalCallbackFunction::create ([box = Component::SafePointer<AlertWindow> (messageBox.get())] (int)
    {
        if (box != nullptr)
            box->setVisible (false);
    }), false);
}

//==============================================================================
void StandalonePluginHolder::showAudioSettingsDialog()
{
    int maxInputs = 0, maxOutputs = 0;
    if (! channelConfiguration.isEmpty())
    {
        maxInputs = jmax (0, static_cast<int> (channelConfiguration[0].numIns));
        maxOutputs = jmax (0, static_cast<int> (channelConfiguration[0].numOuts));
    }
    if (processor != nullptr)
    {
        // The processor's main bus overrides the configuration, which decides only for a direction
        // without a bus: with numIns 1 and a stereo default input, maxInputs is 2. The default
        // layout is used because the current one may have been narrowed to suit a device.
        if (auto* bus = processor->getBus (true, 0))
            maxInputs = jmax (0, bus->getDefaultLayout().size());
        if (auto* bus = processor->getBus (false, 0))
            maxOutputs = jmax (0, bus->getDefaultLayout().size());
    }

    auto content = std::make_unique<SettingsComponent> (*this, deviceManager, maxInputs, maxOutputs);
    // The first size gives the selector its width, from which it works out its own height; the
    // second call then fits the dialog to that height.
    content->setSize (500, 550);
    content->setToRecommendedSize();

    DialogWindow::LaunchOptions o;
    // The dialog owns the content from here on. The content keeps references to this holder and
    // its device manager, so the holder must outlive the open dialog.
    o.content.setOwned (content.release());
    o.dialogTitle = "Audio/MIDI Settings";
    o.dialogBackgroundColour = o.content->getLookAndFeel().findColour (ResizableWindow::backgroundColourId);
    o.escapeKeyTriggersCloseButton = true;
    o.useNativeTitleBar = true;
    o.resizable = false;
    o.launchAsync();
}

void StandalonePluginHolder::valueChanged (Value& value)
{
    // A Value must not be read from the audio thread, so its state is copied into the atomic here.
    // Relaxed order is enough because no other data is handed over with the flag.
    muteInput.store (static_cast<bool> (value.getValue()), std::memory_order_relaxed);
}

// Acts on differences only: going from A, B to B, C disables A, enables C and leaves B as the user
// set it. On the first tick the old list is empty, so every device present is enabled.
void StandalonePluginHolder::timerCallback()
{
    const auto devices = MidiInput::getAvailableDevices();
    if (devices == lastMidiDevices)
        return;

    for (const auto& old : lastMidiDevices)
        if (! devices.contains (old))
            deviceManager.setMidiInputDeviceEnabled (old.identifier, false);
    for (const auto& fresh : devices)
        if (! lastMidiDevices.contains (fresh))
            deviceManager.setMidiInputDeviceEnabled (fresh.identifier, true);
    lastMidiDevices = devices;
}

//==============================================================================
int StandalonePluginHolder::playerInputLimit() const noexcept
{
    // Uses the layout saved at creation, not the current one, so the limit does not shrink when
    // the processor's layout is narrowed for a device. A processor created with a mono input gives
    // 1, however many inputs the device has.
    return savedBusesLayout.inputBuses.isEmpty() ? 0 : savedBusesLayout.getMainInputChannels();
}

void StandalonePluginHolder::audioDeviceAboutToStart (AudioIODevice* device)
{
    if (inputPicker != nullptr)
    {
        inputPicker->deviceAboutToStart (device);
        // An earlier start may have left the processor with a narrower layout. With a picker the
        // channel count need not follow the device, so the original layout is put back before the
        // player prepares the processor.
        if (processor != nullptr)
            processor->setBusesLayout (savedBusesLayout);
    }

    // The view must be filled before the player gets it, since the player reads the device's
    // properties through it.
    playerDevice.show (device, playerInputLimit());
    player.audioDeviceAboutToStart (&playerDevice);
    player.setMidiOutput (deviceManager.getDefaultMidiOutput());

    // Sized after the player has started, because that can still change the processor's layout and
    // so its channel count. Allocating here keeps the audio callback free of allocation.
    pickedInputs.setSize (processor != nullptr ? processor->getTotalNumInputChannels() : 0,
                          device->getCurrentBufferSizeSamples());
    pickedInputs.clear();
}

void StandalonePluginHolder::audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                                                float* const* outputChannelData, int numOutputChannels,
                                                                int numSamples, const AudioIODeviceCallbackContext& context)
{
    // Muted means no inputs at all: the player then feeds the processor silence of whatever
    // length the block has, where a buffer sized for one block would be overrun by a longer one.
    if (muteInput.load (std::memory_order_relaxed))
    {
        inputChannelData = nullptr;
        numInputChannels = 0;
    }

    // A block longer than the device announced does not fit the picker's buffer: it goes on unpicked.
    if (inputPicker != nullptr && numSamples <= pickedInputs.getNumSamples())
    {
        // The mute has been applied by now, so a muted picker gets null and 0 inputs and has to
        // write silence. With a buffer of 512 samples, a block of 480 is picked, while one of 1024
        // skips this step.
        inputPicker->pickInputs (inputChannelData, numInputChannels, pickedInputs.getArrayOfWritePointers(),
                                 pickedInputs.getNumChannels(), numSamples);
        // From here on the channel count is the processor's, not the device's.
        inputChannelData = pickedInputs.getArrayOfReadPointers();
        numInputChannels = pickedInputs.getNumChannels();
    }

    player.audioDeviceIOCallbackWithContext (inputChannelData, numInputChannels, outputChannelData,
                                             numOutputChannels, numSamples, context);
}

void StandalonePluginHolder::audioDeviceStopped()
{
    // The player is stopped before its view of the device is emptied, so it never stops against a
    // view that no longer shows a device.
    player.setMidiOutput (nullptr);
    player.audioDeviceStopped();
    playerDevice.show (nullptr, 0);
    // An empty buffer has 0 samples, so no real block passes the picker's size test until the next
    // start sizes it again.
    pickedInputs = AudioBuffer<float>();
}

} // namespace juce
