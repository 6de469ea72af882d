#pragma once

#include "standalone/StandalonePluginHolder.h"
#include "standalone/inputs/InputList.h"
#include "standalone/inputs/InputRouter.h"
#include "standalone/inputs/StandaloneInputs.h"

#include <array>
#include <functional>
#include <string>

namespace keldaworks::appkit::standalone_inputs_held
{

/** Chooses which interface inputs feed the processor (one channel on both sides, two summed, or
    a left/right pair), remembers the choice for each interface in a property set, and routes it
    on the audio thread through the holder's input hook.

    One lives per process: the first editor creates it, every later editor finds `instance`, and
    JUCE deletes it at shutdown after the holder. Everything but `pickInputs` runs on the message
    thread; `deviceAboutToStart` under the device manager's audio callback lock. */
class StandaloneInputs::Picker : public juce::StandalonePluginHolder::InputPicker,
                                 public juce::DeletedAtShutdown,
                                 private juce::Timer
{
public:
    /** The live picker of the process, or null. */
    static inline Picker* instance = nullptr;

    /** Item IDs the picker uses in a menu: the list, then one per hint line. */
    static constexpr int listItemId = 0x7f000000;
    static constexpr int firstHintItemId = 0x7f000001;

    Picker (juce::StandalonePluginHolder* holder, Config config);
    ~Picker() override;

    // The holder's hook.
    void deviceAboutToStart (juce::AudioIODevice* device) override;
    void pickInputs (const float* const* deviceInputs, int numDeviceInputs, float* const* destinations,
                     int numDestinations, int numSamples) override;

    /** A click on channel `channel` of the input list. */
    void choose (int channel, bool shift, bool alt);

    /** Adds the input list and its hint lines to `menu`. */
    void addTo (juce::PopupMenu& menu, bool upperCaseHints);

    /** The open device's input channel count (at most 64); 0 while no interface is open. */
    int getNumInputs() const noexcept { return numInputs; }
    /** The pick that plays now. */
    const Pick& getPublished() const noexcept { return published; }
    /** The interface the picks were loaded for. */
    const juce::String& getDeviceName() const noexcept { return lastDeviceName; }
    /** The decayed peak of device channel `channel`. */
    float meterOf (int channel) const noexcept;

    /** Runs the 30 Hz tick at once: meters, then the device's state. */
    void tick() { timerCallback(); }

    class ListItem;

private:
    /** Reading and writing the stored picks; both do nothing without a place to keep them. */
    struct PickStore
    {
        std::function<std::string (const std::string& key)> load;
        std::function<void (const std::string& key, const std::string& value)> save;
    };

    void timerCallback() override;
    void followDevice();
    bool loadHeldPicks();
    void openInputs (std::uint64_t channels);
    void storePick();
    juce::PropertySet* pickSettings() const;
    juce::String keyFor (int layout) const;

    Config config;
    InputRouter router;
    PickStore pickStore;
    std::array<float, maxInputChannels> meters {};
    std::vector<Pick> picks;
    juce::String lastDeviceName;
    int numInputs = 0;
    std::uint64_t activeMask = 0;
    int layoutIndex = 0;
    Pick published {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Picker)
};

/** The menu item that carries an input list; a click inside it leaves the menu open. */
class StandaloneInputs::Picker::ListItem : public juce::PopupMenu::CustomComponent
{
public:
    explicit ListItem (std::unique_ptr<InputList> list);

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void resized() override;

    InputList& getList() noexcept { return *list; }

private:
    std::unique_ptr<InputList> list;
};

} // namespace keldaworks::appkit::standalone_inputs_held
