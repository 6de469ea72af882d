// The held-inputs picker on a real JACK server (started by the test wrapper): the product's holder
// and processor open a JACK client of the test's own as their interface, whose four outputs
// carry four tones; what the processor hands back shows which inputs reached which side.

#include "JackProbe.h"

#include "processor/LumeralProcessor.h"
#include "standalone/StandalonePluginHolder.h"
#include "standalone/inputs/HeldInputsPicker.h"
#include "standalone/inputs/LumeralInputs.h"

#include <gtest/gtest.h>

#include <memory>

using namespace keldaworks::appkit::standalone_inputs_held;
using lumeral::testing::JackProbe;

namespace
{
const std::string kProbe = "lumeral-inputs-probe";
// Far from one another and from every interval the effect could shift them by, and each a whole
// number of cycles in the 250 ms looked at (multiples of 4 Hz), so one tone does not leak into the
// measure of another.
const std::vector<double> kTones { 524.0, 812.0, 1188.0, 1432.0 };
constexpr float kAmplitude = 0.25f;
constexpr int kLook = 12000; // 250 ms at 48 kHz

void pumpFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** The holder of the application with the product's processor, on the probe as its interface with
    all four inputs open, unmuted, and the effect bypassed so the inputs come back as they went in. */
struct JackRig
{
    JackRig()
    {
        holder = std::make_unique<juce::StandalonePluginHolder> (&settings, false);
        holder->getMuteInputValue() = false;

        auto& devices = holder->deviceManager;
        devices.setCurrentAudioDeviceType ("JACK", true);
        auto setup = devices.getAudioDeviceSetup();
        setup.inputDeviceName = kProbe;
        setup.outputDeviceName = kProbe;
        setup.useDefaultInputChannels = false;
        setup.inputChannels.clear();
        setup.inputChannels.setRange (0, 4, true);
        setup.useDefaultOutputChannels = false;
        setup.outputChannels.clear();
        setup.outputChannels.setRange (0, 2, true);
        error = devices.setAudioDeviceSetup (setup, true);

        if (auto* bypass = holder->processor->getBypassParameter())
            bypass->setValueNotifyingHost (1.0f);
        pumpFor (100);
    }

    lumeral::LumeralProcessor& processor() const { return dynamic_cast<lumeral::LumeralProcessor&> (*holder->processor); }

    juce::PropertySet settings;
    std::unique_ptr<juce::StandalonePluginHolder> holder;
    juce::String error;
};

struct Routing
{
    const char* stored;
    float left[4], right[4]; // the amplitude of each tone expected on each side
};

/** Stores `routing.stored` for the probe, creates the picker and checks what comes back. */
void expectRouting (const Routing& routing)
{
    JackProbe probe (kProbe, kTones, kAmplitude);
    ASSERT_TRUE (probe.isRunning()) << "no JACK server: run under the audio desktop wrapper";

    JackRig rig;
    ASSERT_TRUE (rig.error.isEmpty()) << rig.error;
    auto* device = rig.holder->deviceManager.getCurrentAudioDevice();
    ASSERT_NE (device, nullptr);
    ASSERT_EQ (device->getInputChannelNames().size(), 4);

    // Under JACK the interface is the client whose ports the device reads.
    const juce::String key ("inputOf " + juce::String (kProbe));
    auto& productSettings = rig.processor().getSettings().file();
    productSettings.setValue (key, routing.stored);

    std::unique_ptr<StandaloneInputs::Picker> picker (new StandaloneInputs::Picker (rig.holder.get(), lumeral::heldInputsConfig()));
    EXPECT_EQ (picker->getDeviceName(), juce::String (kProbe));
    EXPECT_EQ (picker->getNumInputs(), 4);
    pumpFor (600);

    for (int side = 0; side < 2; ++side)
    {
        const auto back = probe.recent (side, kLook);
        ASSERT_EQ (back.size(), static_cast<size_t> (kLook));
        for (int tone = 0; tone < 4; ++tone)
        {
            const double expected = (side == 0 ? routing.left : routing.right)[tone];
            const double measured = JackProbe::toneAmplitude (back, kTones[static_cast<size_t> (tone)], probe.sampleRate());
            std::printf ("%s side %d tone %d: %.4f (expected %.4f)\n", routing.stored, side, tone + 1, measured, expected);
            if (expected > 0.0)
            {
                EXPECT_NEAR (measured, expected, 0.15 * expected) << "side " << side << " tone " << tone + 1;
            }
            else
            {
                EXPECT_LT (measured, 0.01 * kAmplitude) << "side " << side << " tone " << tone + 1;
            }
        }
    }
    EXPECT_GT (picker->meterOf (2), 0.5f * kAmplitude); // the meters see the device inputs
    EXPECT_EQ (productSettings.getValue (key), routing.stored);

    picker.reset();
    EXPECT_EQ (rig.holder->inputPicker, nullptr);
}
} // namespace

TEST (PickerOnJack, AStoredSingleInputPlaysOnBothSides)
{
    expectRouting ({ "3", { 0, 0, kAmplitude, 0 }, { 0, 0, kAmplitude, 0 } });
}

TEST (PickerOnJack, AStoredPairPlaysLeftAndRight)
{
    expectRouting ({ "2/4", { 0, kAmplitude, 0, 0 }, { 0, 0, 0, kAmplitude } });
}

TEST (PickerOnJack, AStoredSumPlaysBothInputsAtHalfGainOnBothSides)
{
    expectRouting ({ "1+3", { kAmplitude / 2, 0, kAmplitude / 2, 0 }, { kAmplitude / 2, 0, kAmplitude / 2, 0 } });
}
