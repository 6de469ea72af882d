#pragma once

#include "standalone/inputs/PickRules.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace keldaworks::appkit::standalone_inputs_held
{

/** The audio-thread half of the input picker: it routes the chosen device channels into the
    processor's input channels, fades over 20 ms whenever the pick changes, and keeps a peak per
    device channel for the meters.

    Threads: `process` runs on the audio thread. `prepare` runs on the message thread only while
    the device is stopped or under the audio callback lock. `setPick` and `takePeak` may run on
    the message thread at any time: the pick crosses as one 32-bit atomic word, the peaks as
    atomic floats that the audio thread only raises and the message thread takes. */
class InputRouter
{
public:
    static constexpr int rowCount = 3; ///< left, right, every further channel

    InputRouter();

    /** The device's rate and its active input channels (bit c = device channel c). */
    void prepare (double sampleRate, std::uint64_t activeMask) noexcept;

    /** The pick to route from the next block on. */
    void setPick (const Pick& pick) noexcept;
    Pick pendingPick() const noexcept { return unpackPick (packedPick.load (std::memory_order_acquire)); }
    std::uint32_t pendingPacked() const noexcept { return packedPick.load (std::memory_order_acquire); }

    /** The largest absolute sample of `channel` since the last call; resets it to 0. */
    float takePeak (int channel) noexcept;

    /** Fills every destination from the device inputs as they are delivered (only the active
        channels, in channel order). */
    void process (const float* const* inputs, int numInputs, float* const* destinations, int numDestinations,
                  int numSamples) noexcept;

    /** For tests and diagnostics: the delivered index of device channel `c`, or -1. */
    int deliveredIndexOf (int channel) const noexcept { return channelMap[static_cast<size_t> (channel)]; }
    /** For tests: the gain that row `row` applies to device channel `channel` now. */
    float gainOf (int row, int channel) const noexcept { return currentGains[static_cast<size_t> (row)][static_cast<size_t> (channel)]; }
    int fadeSamplesLeft() const noexcept { return fadeRemaining; }

private:
    using Row = std::array<float, maxInputChannels>;

    void startTransition (const Pick& pick) noexcept;
    void raisePeaks (const float* const* inputs, int numInputs, int numSamples) noexcept;
    void fillSide (int row, float* destination, const float* const* inputs, int numInputs, int numSamples) noexcept;

    std::array<int, maxInputChannels> channelMap {};
    std::atomic<std::uint32_t> packedPick { 0 };
    std::array<std::atomic<float>, maxInputChannels> peaks {};
    std::array<Row, rowCount> currentGains {};
    std::array<Row, rowCount> targetGains {};
    Pick appliedPick {};
    int fadeRemaining = 0;
    float fadeStep = 1.0f;

    static_assert (std::atomic<std::uint32_t>::is_always_lock_free && std::atomic<float>::is_always_lock_free,
                   "the audio thread must never take a lock");
};

} // namespace keldaworks::appkit::standalone_inputs_held
