/*
 * Keeps the chosen inputs in step with the audio device and hands the resulting pick to the router
 * that the audio callback runs. followDevice is the centre: the constructor, the timer and each
 * accepted click call it, and it rereads the device, loads picks when the interface changes and
 * publishes the effective pick. `picks` holds the choice per layout, while `published` holds what
 * was last sent to the router. Menu rows read `published` and the meters through the live
 * instance, and clicks come back through choose.
 */
#include "standalone/inputs/HeldInputsPicker.h"

namespace keldaworks::appkit::standalone_inputs_held
{

namespace
{
using Holder = juce::StandalonePluginHolder;

// Bit c stands for device channel c, so channels 0 and 2 give 5. Channels from maxInputChannels
// upwards are dropped, since the mask has no room for them.
std::uint64_t lowChannels (const juce::BigInteger& channels) noexcept
{
    std::uint64_t mask = 0;
    for (int c = 0; c < maxInputChannels; ++c)
        if (channels[c])
            mask |= std::uint64_t { 1 } << c;
    return mask;
}

juce::StringArray builtInHints (LayoutMode mode)
{
    const juce::String summing ("Shift-click adds a second input: the two summed");
    switch (mode)
    {
        case LayoutMode::mono: return { summing };
        case LayoutMode::stereo: return { "Click: the left side's input, Shift-click: the right side's" };
        case LayoutMode::monoOrPair: break;
    }
    return { summing, juce::String ("Alt") + "-click adds it as the right side of a stereo pair" };
}

/** The picker's view of a channel for the list, or the answer for "no picker" when none lives. */
template <typename Result, typename Read>
Result fromLivePicker (Result none, Read read)
{
    auto* picker = StandaloneInputs::Picker::instance;
    return picker != nullptr ? read (*picker) : none;
}
} // namespace

StandaloneInputs::Picker::Picker (Holder* holder, Config configToUse)
    : config (std::move (configToUse))
{
    jassert (instance == nullptr); // one per process: later editors find it through `instance`
    instance = this;

    // At least one layout must exist: followDevice clamps to the last index, and `picks` is
    // indexed by layout without further checks.
    if (config.layouts.empty())
        config.layouts.push_back (Layout {});
    picks.assign (config.layouts.size(), Pick {});

    // Both functions look up the property set on each call instead of holding a pointer, because
    // the holder and its settings can be gone before the picker is.
    pickStore.load = [this] (const std::string& key) -> std::string
    {
        auto* settings = pickSettings();
        return settings != nullptr ? settings->getValue (juce::String (key)).toStdString() : std::string();
    };
    pickStore.save = [this] (const std::string& key, const std::string& value)
    {
        if (auto* settings = pickSettings())
            settings->setValue (juce::String (key), juce::String (value));
    };

    // Runs before the hook is installed, so a pick for an open device is already with the router
    // when the first block arrives.
    followDevice();

    if (holder != nullptr)
    {
        // The lock keeps the audio callback out while the hook changes. A device that is already
        // running will not announce its start again, so the router is prepared by hand before
        // `inputPicker` makes it reachable.
        const juce::ScopedLock audioLock (holder->deviceManager.getAudioCallbackLock());
        if (auto* device = holder->deviceManager.getCurrentAudioDevice())
            deviceAboutToStart (device);
        holder->inputPicker = this;
    }

    startTimerHz (30);
}

StandaloneInputs::Picker::~Picker()
{
    stopTimer();

    // At shutdown the holder is gone before the picker: then there is nothing to remove from.
    if (auto* holder = Holder::getInstance())
    {
        const juce::ScopedLock audioLock (holder->deviceManager.getAudioCallbackLock());
        // Taken under the same lock as the installation, so no audio block can be inside this
        // picker once the pointer is cleared. A hook that belongs to another picker is left alone.
        if (holder->inputPicker == this)
            holder->inputPicker = nullptr;
    }

    if (instance == this)
        instance = nullptr;
}

void StandaloneInputs::Picker::deviceAboutToStart (juce::AudioIODevice* device)
{
    // A null device leaves the router as it was last prepared.
    if (device != nullptr)
        router.prepare (device->getCurrentSampleRate(), lowChannels (device->getActiveInputChannels()));
}

void StandaloneInputs::Picker::pickInputs (const float* const* deviceInputs, int numDeviceInputs,
                                           float* const* destinations, int numDestinations, int numSamples)
{
    router.process (deviceInputs, numDeviceInputs, destinations, numDestinations, numSamples);
}

float StandaloneInputs::Picker::meterOf (int channel) const noexcept
{
    return (channel >= 0 && channel < maxInputChannels) ? meters[static_cast<size_t> (channel)] : 0.0f;
}

void StandaloneInputs::Picker::timerCallback()
{
    // Runs over the input count found by the previous followDevice call; a changed device is
    // noticed just below and counts from the next tick.
    for (int c = 0; c < numInputs; ++c)
        meters[static_cast<size_t> (c)] = decayedMeter (meters[static_cast<size_t> (c)], router.takePeak (c));
    followDevice();
}

juce::PropertySet* StandaloneInputs::Picker::pickSettings() const
{
    auto* holder = Holder::getInstance();
    if (holder == nullptr)
        return nullptr;
    // A configured settingsFor replaces the holder's settings entirely: if it returns null or
    // there is no processor, nothing is saved, rather than being written to the holder's set.
    if (config.settingsFor)
        return holder->processor != nullptr ? config.settingsFor (*holder->processor) : nullptr;
    return holder->settings.get();
}

juce::String StandaloneInputs::Picker::keyFor (int layout) const
{
    // The key joins interface and layout, so each pair has its own pick. It depends on
    // `lastDeviceName`, which must be current before any key is built.
    return heldInputKey (lastDeviceName, config.layouts[static_cast<size_t> (layout)].name);
}

// Without a device or processor only the input count is cleared. The name and picks stay, so the
// same interface coming back needs no reload.
void StandaloneInputs::Picker::followDevice()
{
    auto* holder = Holder::getInstance();
    auto* device = holder != nullptr ? holder->deviceManager.getCurrentAudioDevice() : nullptr;
    if (device == nullptr || holder->processor == nullptr)
    {
        numInputs = 0;
        return;
    }
    auto& processor = *holder->processor;

    numInputs = std::min (device->getInputChannelNames().size(), maxInputChannels);
    activeMask = lowChannels (device->getActiveInputChannels());
    const int lastLayout = static_cast<int> (config.layouts.size()) - 1;
    // The answer of chooseLayout is clamped because it indexes `picks` and the layouts: with three
    // layouts, an answer of 5 becomes 2.
    layoutIndex = config.chooseLayout ? juce::jlimit (0, lastLayout, config.chooseLayout (processor)) : 0;

    const auto deviceName = holder->deviceManager.getAudioDeviceSetup().inputDeviceName;
    if (deviceName != lastDeviceName)
    {
        // The name is set before loading because keyFor reads it. Inputs are opened only when some
        // layout had to take a default, so an interface whose picks were all stored keeps its
        // present channels.
        lastDeviceName = deviceName;
        if (loadHeldPicks() && config.openAllInputs)
            openInputs (firstChannels (numInputs));
    }

    // `activeMask` was read before openInputs may have changed the device, so channels opened just
    // now count from the next call.
    const auto effective = effectivePick (picks[static_cast<size_t> (layoutIndex)], activeMask);
    // Both comparisons are needed: `published` starts out as a default Pick before the router has
    // been given anything, so matching it alone does not show what the router holds.
    if (samePick (effective, published) && packPick (effective) == router.pendingPacked())
        return;
    published = effective;
    router.setPick (effective);
}

// Loads every layout at once, so a later change of layout needs no further read. The result is
// true when at least one layout had no readable entry.
bool StandaloneInputs::Picker::loadHeldPicks()
{
    picks.resize (config.layouts.size(), Pick {});
    auto* holder = Holder::getInstance();
    bool madeDefault = false;

    for (size_t i = 0; i < config.layouts.size(); ++i)
    {
        const auto key = keyFor (static_cast<int> (i)).toStdString();
        if (const auto stored = parsePick (pickStore.load (key)))
        {
            picks[i] = *stored;
            continue;
        }

        // Nothing stored, or nothing we can read: the default takes its place and is kept.
        if (config.defaultPick && holder != nullptr && holder->processor != nullptr)
            picks[i] = config.defaultPick (*holder->processor, static_cast<int> (i), activeMask, numInputs);
        else
            picks[i] = builtInDefault (config.layouts[i].mode);
        // Saving the default at once lets the next load find it, so the interface is not treated
        // as new again.
        pickStore.save (key, pickText (picks[i]));
        madeDefault = true;
    }
    return madeDefault;
}

void StandaloneInputs::Picker::openInputs (std::uint64_t channels)
{
    auto* holder = Holder::getInstance();
    // Stops when every requested channel is already open. With channels 0 and 1 active (mask 3),
    // asking for channel 1 (mask 2) leaves 0 and returns, while channel 2 (mask 4) leaves 4 and
    // goes on, sparing the device a needless restart.
    if (holder == nullptr || (channels & ~activeMask) == 0)
        return;

    auto& devices = holder->deviceManager;
    const auto previous = devices.getAudioDeviceSetup();
    auto wanted = previous;
    // With the default flag set, JUCE would ignore the explicit channel mask. The bits are added
    // to the previous set-up, so channels already chosen there stay open.
    wanted.useDefaultInputChannels = false;
    for (int c = 0; c < numInputs; ++c)
        if (((channels >> c) & 1u) != 0)
            wanted.inputChannels.setBit (c);

    if (devices.setAudioDeviceSetup (wanted, true).isNotEmpty())
    {
        // The interface would not open that way: put back what ran, neither chosen anew nor
        // saved, so the next start does not try the failing set-up again. The failed try left
        // its channel count behind as the manager's default count, so the channels that ran are
        // named first; then a set-up that used the default channels gets that flag back.
        auto explicitPrevious = previous;
        explicitPrevious.useDefaultInputChannels = false;
        if (devices.setAudioDeviceSetup (explicitPrevious, false).isEmpty() && previous.useDefaultInputChannels)
            devices.setAudioDeviceSetup (previous, false);
        return;
    }
    holder->saveAudioDeviceState();
}

void StandaloneInputs::Picker::storePick()
{
    pickStore.save (keyFor (layoutIndex).toStdString(), pickText (picks[static_cast<size_t> (layoutIndex)]));
}

void StandaloneInputs::Picker::choose (int channel, bool shift, bool alt)
{
    // A row can be clicked after the device has changed or closed, so the channel is checked
    // against the present count.
    if (channel < 0 || channel >= numInputs)
        return;

    openInputs (std::uint64_t { 1 } << channel);

    const auto slot = static_cast<size_t> (layoutIndex);
    // The click builds on the pick as limited to the open channels, not on the raw stored one.
    // `activeMask` still describes the channels from before openInputs here.
    const auto current = effectivePick (picks[slot], activeMask);
    picks[slot] = clickedPick (config.layouts[slot].mode, current, channel, shift, alt);
    // Stored before followDevice, which may switch `layoutIndex` and would then make storePick
    // write a different layout's entry.
    storePick();
    followDevice();
}

void StandaloneInputs::Picker::addTo (juce::PopupMenu& menu, bool upperCaseHints)
{
    // The rows ask whichever picker lives when they draw or are clicked, never this one directly:
    // the menu may outlast it.
    auto isChosen = [] (int c)
    {
        return fromLivePicker (false, [c] (const Picker& p)
        {
            // `second` counts only for summed and pair picks; for a single pick its value is
            // ignored.
            const auto& pick = p.published;
            return c == pick.first || (pick.kind != PickKind::single && c == pick.second);
        });
    };
    auto mark = [] (int c)
    {
        return fromLivePicker (juce::String(), [c] (const Picker& p) -> juce::String
        {
            const auto& pick = p.published;
            if (pick.kind == PickKind::summed)
                return (c == pick.first || c == pick.second) ? "+" : "";
            if (pick.kind == PickKind::pair)
            {
                // A pair may use one channel for both sides, which needs its own mark: picks 0 and
                // 0 show "LR" on channel 0, picks 0 and 1 show "L" and "R".
                if (pick.first == pick.second)
                    return c == pick.first ? "LR" : "";
                return c == pick.first ? "L" : c == pick.second ? "R" : "";
            }
            return {};
        });
    };
    auto level = [] (int c) { return fromLivePicker (0.0f, [c] (const Picker& p) { return p.meterOf (c); }); };
    auto click = [] (int c, const juce::ModifierKeys& mods)
    {
        if (auto* p = instance)
            p->choose (c, mods.isShiftDown(), mods.isAltDown());
    };

    // The device name and row count are fixed when the menu is built, while marks and levels are
    // asked for live.
    auto list = makeInputList (lastDeviceName, numInputs, config.style, std::move (isChosen), std::move (mark),
                               std::move (level), std::move (click));
    menu.addCustomItem (listItemId, std::make_unique<ListItem> (std::move (list)), nullptr, juce::String());

    const auto& layout = config.layouts[static_cast<size_t> (layoutIndex)];
    const auto hints = layout.hints.isEmpty() ? builtInHints (layout.mode) : layout.hints;
    // Hints are added disabled, so they can be read but not chosen.
    for (int i = 0; i < hints.size(); ++i)
        menu.addItem (firstHintItemId + i, upperCaseHints ? hints[i].toUpperCase() : hints[i], false, false);
}

StandaloneInputs::Picker::ListItem::ListItem (std::unique_ptr<InputList> inputList)
    : juce::PopupMenu::CustomComponent (false), list (std::move (inputList))
{
    addAndMakeVisible (*list);
}

void StandaloneInputs::Picker::ListItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = list->getWidth();
    idealHeight = list->getHeight();
}

void StandaloneInputs::Picker::ListItem::resized()
{
    // Only the position is set: the list keeps its own size, which getIdealSize reports to the
    // menu.
    list->setTopLeftPosition (0, 0);
}

} // namespace keldaworks::appkit::standalone_inputs_held
