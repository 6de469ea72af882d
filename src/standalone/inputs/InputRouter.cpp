/*
 * Mixes device channels into processor channels through a small gain matrix, one row per side, and
 * collects peaks on the way. `setPick` only publishes a packed pick. `process` notices the change
 * at the start of a block, `startTransition` writes new target gains, and `fillSide` walks the
 * current gains toward them sample by sample. `prepare` must run again whenever the rate or the
 * active channels change, since the fade step and the channel map come from it.
 */
#include "standalone/inputs/InputRouter.h"

#include <algorithm>
#include <cmath>

namespace keldaworks::appkit::standalone_inputs_held
{

namespace
{
constexpr double kFadeSeconds = 0.02;

bool validChannel (int c) noexcept
{
    return c >= 0 && c < maxInputChannels;
}

/** One step of a gain toward its target, never past it. */
float stepToward (float gain, float target, float step) noexcept
{
    if (gain < target)
        return std::min (gain + step, target);
    if (gain > target)
        return std::max (gain - step, target);
    return gain;
}
} // namespace

InputRouter::InputRouter()
{
    // Leaves a usable router before any device starts: all channels active, so the map is the
    // identity.
    prepare (48000.0, ~std::uint64_t { 0 });
}

void InputRouter::prepare (double sampleRate, std::uint64_t activeMask) noexcept
{
    int next = 0;
    // The device delivers active channels packed together, so each one gets the next free index. A
    // mask with bits 0, 2 and 3 set maps channel 0 to 0, 2 to 1, 3 to 2, and the others to -1.
    for (int c = 0; c < maxInputChannels; ++c)
        channelMap[static_cast<size_t> (c)] = ((activeMask >> c) & 1u) != 0 ? next++ : -1;

    for (auto& p : peaks)
        p.store (0.0f, std::memory_order_relaxed);
    // Gain change per sample for a full 0 to 1 move: at 48000 Hz that is 1 / 960. The lower limit
    // on the rate prevents a division by zero.
    fadeStep = static_cast<float> (1.0 / (std::max (sampleRate, 1.0) * kFadeSeconds));

    // A device start begins on the pick at once: there is nothing to fade from.
    startTransition (pendingPick());
    currentGains = targetGains;
    fadeRemaining = 0;
}

void InputRouter::setPick (const Pick& pick) noexcept
{
    packedPick.store (packPick (pick), std::memory_order_release);
}

float InputRouter::takePeak (int channel) noexcept
{
    if (! validChannel (channel))
        return 0.0f;
    return peaks[static_cast<size_t> (channel)].exchange (0.0f, std::memory_order_relaxed);
}

// Rewrites only the targets. The current gains stay as they are, so a pick that changes in the
// middle of a fade continues from the gains reached so far.
void InputRouter::startTransition (const Pick& pick) noexcept
{
    appliedPick = pick;
    for (auto& row : targetGains)
        row.fill (0.0f);

    const auto first = static_cast<size_t> (pick.first);
    const auto second = static_cast<size_t> (pick.second);
    switch (pick.kind)
    {
        case PickKind::single:
            if (validChannel (pick.first))
                for (auto& row : targetGains)
                    row[first] = 1.0f;
            break;
        case PickKind::summed:
            for (auto& row : targetGains)
            {
                // Added rather than assigned, so a sum of a channel with itself comes to 0.5 + 0.5
                // = 1. In the pair case below, row 2 stays at zero and the further channels are
                // silent.
                if (validChannel (pick.first))
                    row[first] += 0.5f;
                if (validChannel (pick.second))
                    row[second] += 0.5f;
            }
            break;
        case PickKind::pair:
            if (validChannel (pick.first))
                targetGains[0][first] = 1.0f;
            if (validChannel (pick.second))
                targetGains[1][second] = 1.0f;
            break;
    }

    // Samples a full fade needs, plus two so that rounding in the step-by-step gain cannot leave
    // it short when `process` snaps to the targets.
    fadeRemaining = static_cast<int> (std::ceil (1.0 / static_cast<double> (fadeStep))) + 2;
}

void InputRouter::raisePeaks (const float* const* inputs, int numInputs, int numSamples) noexcept
{
    if (inputs == nullptr)
        return;
    for (int c = 0; c < maxInputChannels; ++c)
    {
        const int index = channelMap[static_cast<size_t> (c)];
        if (index < 0 || index >= numInputs || inputs[index] == nullptr)
            continue;

        const auto range = juce::FloatVectorOperations::findMinAndMax (inputs[index], numSamples);
        const float blockPeak = std::max (std::abs (range.getStart()), std::abs (range.getEnd()));

        // Only ever raised here; the message thread takes it with an exchange to 0.
        auto& peak = peaks[static_cast<size_t> (c)];
        float seen = peak.load (std::memory_order_relaxed);
        // A failed exchange reloads `seen`, so the loop either retries against the newer value or
        // stops because that is already as high. If the reader has just reset the peak to 0, this
        // block's peak is still stored.
        while (blockPeak > seen && ! peak.compare_exchange_weak (seen, blockPeak, std::memory_order_relaxed))
        {
        }
    }
}

void InputRouter::process (const float* const* inputs, int numInputs, float* const* destinations,
                           int numDestinations, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // Peaks are read from the raw inputs, so channels outside the pick are metered too.
    raisePeaks (inputs, numInputs, numSamples);

    const auto pick = pendingPick();
    if (! samePick (pick, appliedPick))
        startTransition (pick);

    const auto destination = [&] (int i) -> float* {
        return (destinations != nullptr && i < numDestinations) ? destinations[i] : nullptr;
    };

    fillSide (0, destination (0), inputs, numInputs, numSamples);
    fillSide (1, destination (1), inputs, numInputs, numSamples);

    // Finds the first usable destination after left and right. Row 2 is rendered once and copied
    // to the rest, because each `fillSide` call advances that row's gains and repeated calls would
    // speed up its fade.
    int extra = 2;
    while (extra < numDestinations && destination (extra) == nullptr)
        ++extra;
    float* const firstExtra = destination (extra);
    fillSide (2, firstExtra, inputs, numInputs, numSamples);
    for (int i = extra + 1; i < numDestinations; ++i)
        if (float* d = destination (i))
            std::copy (firstExtra, firstExtra + numSamples, d);

    fadeRemaining -= numSamples;
    if (fadeRemaining <= 0)
    {
        fadeRemaining = 0;
        currentGains = targetGains;
    }
}

void InputRouter::fillSide (int row, float* destination, const float* const* inputs, int numInputs,
                            int numSamples) noexcept
{
    auto& current = currentGains[static_cast<size_t> (row)];
    const auto& target = targetGains[static_cast<size_t> (row)];

    // Cleared before any source is read, so a destination must not share memory with the inputs.
    if (destination != nullptr)
        std::fill (destination, destination + numSamples, 0.0f);

    for (int c = 0; c < maxInputChannels; ++c)
    {
        const auto slot = static_cast<size_t> (c);
        // Skips channels that are silent and stay silent. One that is fading out still has a
        // current gain above 0 and is mixed until it reaches 0.
        if (! (current[slot] > 0.0f || target[slot] > 0.0f))
            continue;

        float gain = current[slot];
        const float aim = target[slot];

        if (destination == nullptr)
        {
            // Nobody listens to this row, but its fade keeps time with the others.
            current[slot] = stepToward (gain, aim, static_cast<float> (numSamples) * fadeStep);
            continue;
        }

        const int index = channelMap[slot];
        const float* source = (inputs != nullptr && index >= 0 && index < numInputs) ? inputs[index] : nullptr;
        // The gain advances even without a source, so an undelivered channel adds silence but
        // finishes its fade on time.
        for (int i = 0; i < numSamples; ++i)
        {
            gain = stepToward (gain, aim, fadeStep);
            if (source != nullptr)
                destination[i] += gain * source[i];
        }
        current[slot] = gain;
    }
}

} // namespace keldaworks::appkit::standalone_inputs_held
