// The application's main window on an X server of the test's own: where it opens, the mute bar,
// and resetting the state with the device running.

#include "HolderRig.h"
#include "processor/LumeralProcessor.h"
#include "standalone/StandaloneFilterWindow.h"

#include <gtest/gtest.h>

// JUCE's factory function for the plugin. The caller owns the returned object, so it is wrapped in
// a unique_ptr straight away.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

using lumeral::testing::FakeDeviceSpec;
using lumeral::testing::findParameter;
using lumeral::testing::HolderRig;

namespace
{

/** A main window around a holder on a fake device, with the product's processor. */
struct WindowRig
{
    // The holder gets a pointer to the settings, so they must outlive the rig; the tests declare
    // them first.
    explicit WindowRig (juce::PropertySet& settings)
    {
        juce::StandalonePluginHolder::Parts parts;
        parts.createProcessor = [] { return std::unique_ptr<juce::AudioProcessor> (createPluginFilter()); };
        parts.addDeviceTypes = [] (juce::AudioDeviceManager& manager)
        {
            manager.addAudioDeviceType (std::make_unique<lumeral::testing::FakeAudioDeviceType> (std::vector<FakeDeviceSpec> { {} }));
        };
        // The window takes over the holder, and from then on the tests reach it through
        // pluginHolder.
        window = std::make_unique<juce::StandaloneFilterWindow> (
            "Lumeral", juce::Colours::black,
            std::make_unique<juce::StandalonePluginHolder> (&settings, false, juce::String(), nullptr,
                                                            juce::Array<juce::StandalonePluginHolder::PluginInOuts>(), false,
                                                            std::move (parts)));
    }

    lumeral::testing::FakeAudioDevice* device() const
    {
        // Gives null when no device is open, so a test that goes on to use the device checks the
        // result first.
        return dynamic_cast<lumeral::testing::FakeAudioDevice*> (window->getDeviceManager().getCurrentAudioDevice());
    }

    std::unique_ptr<juce::StandaloneFilterWindow> window;
};

TEST (MainWindow, OpensWhereItWasAndStoresWhereItIs)
{
    juce::PropertySet settings;
    settings.setValue ("windowX", 120);
    settings.setValue ("windowY", 90);
    {
        // The inner scope destroys the window before the settings are read, so the checks see what
        // is left after closing.
        WindowRig rig (settings);
        EXPECT_EQ (rig.window->getPosition(), juce::Point<int> (120, 90));
        rig.window->setTopLeftPosition (200, 150);
    }
    EXPECT_EQ (settings.getIntValue ("windowX"), 200);
    EXPECT_EQ (settings.getIntValue ("windowY"), 150);
}

TEST (MainWindow, FirstStartIsCentredAndMuted)
{
    juce::PropertySet settings;
    WindowRig rig (settings);
    const auto user = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // Centred when placed; making the window resizable afterwards adds a 3 px border round it.
    EXPECT_NEAR (rig.window->getBounds().getCentre().x, user.getCentreX(), 4);
    // The tolerance of 4 covers the 3 px border and one pixel lost to integer halving.
    EXPECT_NEAR (rig.window->getBounds().getCentre().y, user.getCentreY(), 4);
    EXPECT_TRUE (rig.window->isShowingMuteNotification());
    EXPECT_TRUE (static_cast<bool> (rig.window->pluginHolder->getMuteInputValue().getValue()));
}

TEST (MainWindow, UnmutingHidesTheBarAndShrinksTheWindow)
{
    juce::PropertySet settings;
    WindowRig rig (settings);
    // Empty settings start muted, so this height is measured with the bar showing.
    const int mutedHeight = rig.window->getContentComponent()->getHeight();
    // A juce::Value tells its listeners asynchronously, so the message loop has to run before the
    // window can react.
    rig.window->pluginHolder->getMuteInputValue() = false;
    HolderRig::pump();
    EXPECT_FALSE (rig.window->isShowingMuteNotification());
    EXPECT_EQ (rig.window->getContentComponent()->getHeight(), mutedHeight - 30);
    rig.window->pluginHolder->getMuteInputValue() = true;
    HolderRig::pump();
    EXPECT_TRUE (rig.window->isShowingMuteNotification());
    EXPECT_EQ (rig.window->getContentComponent()->getHeight(), mutedHeight);
}

TEST (MainWindow, ResetToDefaultStateKeepsTheDeviceRunning)
{
    juce::PropertySet settings;
    WindowRig rig (settings);
    auto* device = rig.device();
    ASSERT_NE (device, nullptr);
    // The same device pointer together with an unchanged start count shows later that the device
    // was neither reopened nor restarted.
    const int startsBefore = device->starts();

    auto* mix = findParameter (*rig.window->getAudioProcessor(), "mix");
    ASSERT_NE (mix, nullptr);
    const float defaultMix = mix->getDefaultValue();
    // Picks the far end of the range, so the value is at least 0.4 away from the default: a
    // default of 0.5 gives 0.9, one of 0.6 gives 0.1.
    mix->setValueNotifyingHost (defaultMix > 0.5f ? 0.1f : 0.9f);
    // Stores a state first; otherwise the check that the key is gone after the reset would prove
    // nothing.
    rig.window->pluginHolder->savePluginState();
    ASSERT_TRUE (settings.containsKey ("filterState"));

    rig.window->resetToDefaultState();

    EXPECT_FALSE (settings.containsKey ("filterState"));
    EXPECT_EQ (rig.device(), device);
    EXPECT_TRUE (device->isPlaying());
    EXPECT_EQ (device->starts(), startsBefore);

    // The reset replaces the processor, so the earlier mix pointer belongs to the old one and must
    // not be used from here on. The parameter is looked up again in the new processor.
    auto* fresh = rig.window->getAudioProcessor();
    ASSERT_NE (fresh, nullptr);
    EXPECT_NE (rig.window->getAudioProcessorEditor(), nullptr);
    EXPECT_FLOAT_EQ (findParameter (*fresh, "mix")->getValue(), defaultMix);
    // The new processor was prepared by the running device and plays its blocks.
    auto* lumeral = dynamic_cast<lumeral::LumeralProcessor*> (fresh);
    ASSERT_NE (lumeral, nullptr);
    EXPECT_TRUE (lumeral->isPrepared());
    // While muted the processor would receive silence. Unmuted, inputs of 0.1 and 0.2 give a level
    // of about 0.158, above the 0.1 checked below.
    rig.window->pluginHolder->getMuteInputValue() = false;
    HolderRig::pump();
    device->deliver (256, lumeral::testing::channelLevels);
    EXPECT_GT (lumeral->getMeters().inputLevel, 0.1f);
}

} // namespace
