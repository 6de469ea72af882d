/*
 * Turns the seconds spent on each audio block into percent of that block's duration, then folds
 * them into smoothed means, peaks, an overrun count and a ring of interval maxima. prepare has to
 * supply a usable rate first, because addBlock returns at once while the rate is 0. The two
 * interval fields are plain members, so prepare and addBlock must not overlap.
 */
#include "processor/DspLoadMeter.h"

#include <algorithm>
#include <cmath>

namespace lumeral
{

DspLoadMeter::DspLoadMeter (int numStages) noexcept
    : stages (std::clamp (numStages, 0, kMaxStages))
{
}

void DspLoadMeter::prepare (double sampleRate, int blockSize) noexcept
{
    rate = (sampleRate > 0.0 && std::isfinite (sampleRate)) ? sampleRate : 0.0;
    block = blockSize > 0 ? blockSize : 0;
    intervalWorst = 0.0f;
    intervalSamples = 0;
}

void DspLoadMeter::addBlock (const double* stageSeconds, double totalSeconds, int numSamples) noexcept
{
    const double sr = rate.load();
    // The negated comparisons turn NaN away too; a single one would stay in the running means for
    // good.
    if (numSamples <= 0 || ! (sr > 0.0) || ! (totalSeconds >= 0.0) || ! std::isfinite (totalSeconds))
        return;

    const double duration = numSamples / sr;
    // The block's length in seconds is the weight, so the mean settles over about a second at any
    // block size: 480 samples at 48000 give 0.01.
    const float smoothing = static_cast<float> (std::min (duration, 1.0));
    const float totalLoad = totalSeconds > 0.0 ? static_cast<float> (totalSeconds * 100.0 / duration) : 0.0f;

    for (int i = 0; i <= stages; ++i)
    {
        float load = totalLoad;
        if (i < stages)
        {
            const double seconds = stageSeconds != nullptr ? stageSeconds[i] : 0.0;
            load = (std::isfinite (seconds) && seconds > 0.0) ? static_cast<float> (seconds * 100.0 / duration) : 0.0f;
        }

        auto& m = means[static_cast<std::size_t> (i)];
        m = m.load() + (load - m.load()) * smoothing;

        auto& p = peaks[static_cast<std::size_t> (i)];
        if (load > p.load())
            p = load;
    }

    if (totalLoad > 100.0f)
        overrunCount.fetch_add (1, std::memory_order_relaxed);

    intervalWorst = std::max (intervalWorst, totalLoad);
    intervalSamples += numSamples;

    // At 48000 a slot covers 4800 samples; the floor of 1 keeps very low rates from giving 0.
    const int interval = std::max (1, static_cast<int> (sr * 0.1));
    if (intervalSamples >= interval)
    {
        const int slot = (lastSlot.load() + 1) % kHistorySlots;
        history[static_cast<std::size_t> (slot)] = intervalWorst;
        lastSlot = slot;
        intervalWorst = 0.0f;
        // At most one slot per block; what is left over counts towards the next one.
        intervalSamples = std::min (intervalSamples - interval, interval - 1);
    }
}

void DspLoadMeter::resetPeaks() noexcept
{
    for (auto& p : peaks)
        p = 0.0f;
    overrunCount.store (0, std::memory_order_relaxed);
    for (auto& h : history)
        h = 0.0f;
}

} // namespace lumeral
