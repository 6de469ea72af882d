#include "../standalone/HolderRig.h"

#include "standalone/inputs/HeldInputsPicker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace keldaworks::appkit::standalone_inputs_held;
using lumeral::testing::channelLevels;
using lumeral::testing::FakeDeviceSpec;
using lumeral::testing::HolderRig;

// Built with the thread sanitizer: the audio thread runs device blocks through the holder while
// the message thread installs, drives and removes pickers. Any unsynchronised access between the
// two fails the run.
TEST (PickerRace, TheAudioThreadRunsThroughInstallAndRemoval)
{
    FakeDeviceSpec quad;
    quad.name = "Quad Interface";
    quad.numInputs = 4;
    HolderRig rig (quad);
    rig.setMuted (false);
    rig.openInputs (4);
    rig.settings.setValue ("inputOf Quad Interface", "1+3");

    // Every input is open and a choice is stored, so nothing restarts the device meanwhile: the
    // fake device is not made to be restarted under a running block.
    StandaloneInputs::Config config;
    config.openAllInputs = false;

    auto* device = rig.device();
    ASSERT_NE (device, nullptr);
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<float> lastLeft { 0.0f };
    std::thread audio ([&]
    {
        while (running.load())
        {
            const auto out = device->deliver (256, channelLevels);
            lastLeft.store (out.getSample (0, 255));
            blocks.fetch_add (1);
        }
    });

    const auto waitForBlocks = [&] (int count)
    {
        const int until = blocks.load() + count;
        while (blocks.load() < until)
            std::this_thread::yield();
    };

    for (int round = 0; round < 150; ++round)
    {
        auto* picker = new StandaloneInputs::Picker (rig.holder.get(), config);
        waitForBlocks (2);
        picker->choose (round % 4, round % 3 == 0, round % 5 == 0);
        picker->tick();
        waitForBlocks (1);
        delete picker;
        waitForBlocks (1);
    }

    // The last picker is gone: the device inputs reach the processor unpicked again.
    waitForBlocks (2);
    running.store (false);
    audio.join();
    EXPECT_EQ (rig.holder->inputPicker, nullptr);
    EXPECT_FLOAT_EQ (lastLeft.load(), 0.1f);
}
