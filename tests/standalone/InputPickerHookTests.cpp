/*
 * Feeds audio blocks through a standalone holder on a fake device and checks which device inputs
 * reach the processor, with and without a picker in between. The table test builds a rig, sets the
 * mute, installs a picker, delivers one block and reads the output, which equals the processor's
 * input because the recording processor changes nothing. Device channel c carries 0.1 x (c + 1),
 * so an output level tells which input it came from. The lifecycle tests cover a device restart, a
 * removed picker and the product's own processor. The holder is given a plain pointer to a picker
 * on the test's stack, so each test takes it out again before it ends.
 */
#include "HolderRig.h"

#include "processor/LumeralProcessor.h"

#include <gtest/gtest.h>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

using lumeral::testing::channelLevels;
using lumeral::testing::FakeDeviceSpec;
using lumeral::testing::HolderRig;

namespace
{

/** Routes the device inputs in reverse (destination d takes the d-th input from the top), so its
    work is told apart from the device inputs arriving unpicked; silence when there are none. */
struct ReversingPicker final : juce::StandalonePluginHolder::InputPicker
{
    // Reached in two ways: from install() below and from the holder when a device starts. A null
    // device leaves an empty channel set, which counts as no inputs.
    void deviceAboutToStart (juce::AudioIODevice* device) override
    {
        ++starts;
        startedWith = device != nullptr ? device->getActiveInputChannels() : juce::BigInteger();
    }

    void pickInputs (const float* const* inputs, int numInputs, float* const* destinations, int numDestinations,
                     int numSamples) override
    {
        ++calls;
        seenInputs = numInputs;
        seenDestinations = numDestinations;
        seenSamples = numSamples;
        // With six inputs, destination 0 takes input 5 (level 0.6) and destination 1 takes input 4
        // (0.5). The modulo wraps round when there are more destinations than inputs, so a single
        // input would feed both.
        for (int d = 0; d < numDestinations; ++d)
        {
            // Without this check the modulo would divide by zero when the device has no inputs or
            // the input is muted.
            if (numInputs > 0)
                juce::FloatVectorOperations::copy (destinations[d], inputs[numInputs - 1 - (d % numInputs)], numSamples);
            else
                juce::FloatVectorOperations::clear (destinations[d], numSamples);
        }
    }

    // The seen values start at -1 so that a call with 0 inputs can be told from no call at all.
    int starts = 0, calls = 0, seenInputs = -1, seenDestinations = -1, seenSamples = -1;
    juce::BigInteger startedWith;
};

// Swaps the picker under the audio callback lock, so no block can run halfway through the change.
// A new picker hears about the current device before the holder gets the pointer, and so before
// its first block; a null picker just removes the old one.
void install (juce::StandalonePluginHolder& holder, ReversingPicker* picker)
{
    const juce::ScopedLock lock (holder.deviceManager.getAudioCallbackLock());
    if (picker != nullptr)
        picker->deviceAboutToStart (holder.deviceManager.getCurrentAudioDevice());
    holder.inputPicker = picker;
}

struct HookCase
{
    const char* name;
    int deviceInputs;
    bool muted;
    bool withPicker;
    int blockLength;     // the device reports 256
    int pickerSeesInputs; // -1: the picker is not called
    float left, right;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo (const HookCase& c, std::ostream* os) { *os << c.name; }

// The lifecycle tests compare against this value with a default FakeDeviceSpec, so the default
// block size has to stay equal to it.
constexpr int kReportedBlock = 256;

// Levels follow from the channel numbers: six inputs through the picker give 0.6 and 0.5, the two
// top channels. The same device with a 300-sample block exceeds the reported 256, so the picker is
// left out and the first two inputs, 0.1 and 0.2, come through.
const HookCase hookCases[] = {
    { "two inputs reach the processor as they are", 2, false, false, 256, -1, 0.1f, 0.2f },
    { "muted input is silence", 2, true, false, 256, -1, 0.0f, 0.0f },
    { "muted input is silence in a block longer than reported", 2, true, false, 300, -1, 0.0f, 0.0f },
    { "a device without inputs gives silence", 0, false, false, 256, -1, 0.0f, 0.0f },
    { "six inputs: the processor gets the first two", 6, false, false, 256, -1, 0.1f, 0.2f },
    { "the picker chooses from two inputs", 2, false, true, 256, 2, 0.2f, 0.1f },
    { "the picker chooses from six inputs", 6, false, true, 256, 6, 0.6f, 0.5f },
    { "the picker is called with no inputs and fills silence", 0, false, true, 256, 0, 0.0f, 0.0f },
    { "muted: the picker gets no inputs", 2, true, true, 256, 0, 0.0f, 0.0f },
    { "a longer block skips the picker", 6, false, true, 300, -1, 0.1f, 0.2f },
    { "a longer muted block skips the picker and stays silent", 2, true, true, 300, -1, 0.0f, 0.0f },
};

class InputPickerHook : public ::testing::TestWithParam<HookCase>
{
};

TEST_P (InputPickerHook, RoutesEveryBlockAsTheTableSays)
{
    const auto& c = GetParam();
    FakeDeviceSpec device;
    device.numInputs = c.deviceInputs;
    device.blockSize = kReportedBlock;
    HolderRig rig (device);
    // Up to two inputs are open without help; more have to be asked for. The assertions below stop
    // the test if the device did not open with the count in the row.
    if (c.deviceInputs > 2)
        rig.openInputs (c.deviceInputs);
    ASSERT_NE (rig.device(), nullptr);
    ASSERT_EQ (rig.device()->getActiveInputChannels().countNumberOfSetBits(), c.deviceInputs);

    rig.setMuted (c.muted);
    ReversingPicker picker;
    if (c.withPicker)
        install (*rig.holder, &picker);

    const auto out = rig.device()->deliver (c.blockLength, channelLevels);
    // Taken out before the first assertion below, because a failing ASSERT returns at once and the
    // picker is destroyed before the rig that points to it.
    install (*rig.holder, nullptr);

    ASSERT_EQ (out.getNumChannels(), 2);
    EXPECT_FLOAT_EQ (out.getSample (0, 0), c.left);
    // The last sample shows that the whole block was filled, including the part beyond 256 samples
    // in the long rows.
    EXPECT_FLOAT_EQ (out.getSample (0, c.blockLength - 1), c.left);
    EXPECT_FLOAT_EQ (out.getSample (1, c.blockLength - 1), c.right);

    // Whatever the device has, the processor keeps the layout it was made with.
    auto* processor = rig.recorder();
    EXPECT_EQ (processor->getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor->lastChannels, 2);
    EXPECT_EQ (processor->lastSamples, c.blockLength);

    if (c.pickerSeesInputs < 0)
    {
        EXPECT_EQ (picker.calls, 0);
    }
    else
    {
        EXPECT_EQ (picker.calls, 1);
        EXPECT_EQ (picker.seenInputs, c.pickerSeesInputs);
        EXPECT_EQ (picker.seenDestinations, 2);
        EXPECT_EQ (picker.seenSamples, c.blockLength);
        // The picker sees the real device, every active input, not the player's capped view.
        EXPECT_EQ (picker.startedWith.countNumberOfSetBits(), c.deviceInputs);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// two rows must differ in more than their punctuation.
INSTANTIATE_TEST_SUITE_P (Table, InputPickerHook, ::testing::ValuesIn (hookCases),
                          [] (const ::testing::TestParamInfo<HookCase>& param)
                          {
                              std::string name;
                              for (const char* p = param.param.name; *p != 0; ++p)
                                  name += std::isalnum (static_cast<unsigned char> (*p)) ? *p : '_';
                              return name;
                          });

TEST (InputPickerHookLifecycle, DeviceStopFreesBuffersAndTheNextStartSizesThem)
{
    HolderRig rig;
    auto& holder = *rig.holder;
    EXPECT_EQ (holder.pickedInputs.getNumChannels(), 2);
    EXPECT_EQ (holder.pickedInputs.getNumSamples(), kReportedBlock);

    holder.deviceManager.closeAudioDevice();
    EXPECT_EQ (holder.pickedInputs.getNumChannels(), 0);
    EXPECT_EQ (holder.pickedInputs.getNumSamples(), 0);

    ReversingPicker picker;
    // The device is closed here, so install() passes null and counts the first start; the restart
    // below adds the second.
    install (holder, &picker);
    holder.deviceManager.restartLastAudioDevice();
    ASSERT_NE (rig.device(), nullptr);
    // The restarted device told the picker before the first block, and the buffers are sized again.
    EXPECT_EQ (picker.starts, 2);
    EXPECT_EQ (holder.pickedInputs.getNumChannels(), 2);
    EXPECT_EQ (holder.pickedInputs.getNumSamples(), kReportedBlock);

    // A holder on empty settings starts muted, and a muted picker would be given no inputs.
    rig.setMuted (false);
    const auto out = rig.device()->deliver (kReportedBlock, channelLevels);
    install (holder, nullptr);
    EXPECT_EQ (picker.calls, 1);
    EXPECT_FLOAT_EQ (out.getSample (0, 10), 0.2f);
    EXPECT_FLOAT_EQ (out.getSample (1, 10), 0.1f);
}

TEST (InputPickerHookLifecycle, RemovedPickerIsNotCalledAgain)
{
    HolderRig rig;
    rig.setMuted (false);
    ReversingPicker picker;
    install (*rig.holder, &picker);
    rig.device()->deliver (kReportedBlock, channelLevels);
    install (*rig.holder, nullptr);
    const auto out = rig.device()->deliver (kReportedBlock, channelLevels);
    EXPECT_EQ (picker.calls, 1);
    EXPECT_FLOAT_EQ (out.getSample (0, 0), 0.1f);
    EXPECT_FLOAT_EQ (out.getSample (1, 0), 0.2f);
}

TEST (InputPickerHookLifecycle, ThePlayerNeverAsksTheRealProcessorForMoreInputsThanItTakes)
{
    FakeDeviceSpec device;
    device.numInputs = 6;
    HolderRig rig (device, [] { return std::unique_ptr<juce::AudioProcessor> (createPluginFilter()); });
    rig.openInputs (6);
    rig.setMuted (false);
    auto& processor = *rig.holder->processor;
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);

    // The engine measured the first two device inputs (0.1 and 0.2): their joint RMS.
    rig.device()->deliver (kReportedBlock, channelLevels);
    auto* lumeral = dynamic_cast<lumeral::LumeralProcessor*> (&processor);
    ASSERT_NE (lumeral, nullptr);
    // The expected level is sqrt (0.025), about 0.158. If all six inputs had been measured it
    // would be sqrt (0.91 / 6), about 0.389, far outside the tolerance.
    EXPECT_NEAR (lumeral->getMeters().inputLevel, std::sqrt ((0.01f + 0.04f) / 2.0f), 1e-5f);
}

} // namespace
