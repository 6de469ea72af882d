#pragma once

#include "processor/RelaxedAtomic.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace lumeral
{

/** How much of each audio block's real-time budget the processor spends, per stage and in
    total, in percent of the block's duration. The audio thread writes every figure with a plain
    relaxed store; the message thread reads them the same way, so a reader may see a mix of two
    blocks. Only the overrun count is a read-modify-write. */
class DspLoadMeter
{
public:
    static constexpr int kMaxStages = 8;
    static constexpr int kHistorySlots = 120; // one per tenth of a second: twelve seconds

    explicit DspLoadMeter (int numStages = 2) noexcept;

    /** Called before audio starts: a rate that is not positive and finite, or a block size that
        is not positive, is stored as 0 (and nothing is then recorded). */
    void prepare (double sampleRate, int blockSize) noexcept;

    /** Audio thread, once per block. `stageSeconds` holds one duration per stage or is null
        (every stage then counts as 0). */
    void addBlock (const double* stageSeconds, double totalSeconds, int numSamples) noexcept;

    /** Message thread: clears peaks, overruns and the history; the means stay. */
    void resetPeaks() noexcept;

    int stageCount() const noexcept { return stages; }
    double sampleRate() const noexcept { return rate.load(); }
    int blockSize() const noexcept { return block.load(); }

    /** Smoothed load of a stage; index stageCount() is the total. */
    float mean (int index) const noexcept { return means[static_cast<std::size_t> (index)].load(); }
    /** Highest load since the last reset; index stageCount() is the total. */
    float peak (int index) const noexcept { return peaks[static_cast<std::size_t> (index)].load(); }
    float totalMean() const noexcept { return mean (stages); }
    int32_t overruns() const noexcept { return overrunCount.load (std::memory_order_relaxed); }

    /** Worst total load of one history slot; `slot` counts in ring order. */
    float historySlot (int slot) const noexcept { return history[static_cast<std::size_t> (slot)].load(); }
    /** The slot written last. */
    int historyIndex() const noexcept { return lastSlot.load(); }
    /** The history oldest first: position 0 is the slot after the one written last. */
    float historyOldestFirst (int position) const noexcept
    {
        return historySlot ((lastSlot.load() + 1 + position) % kHistorySlots);
    }

private:
    const int stages;
    std::array<RelaxedAtomic<float>, kMaxStages + 1> means {};
    std::array<RelaxedAtomic<float>, kMaxStages + 1> peaks {};
    std::atomic<int32_t> overrunCount { 0 };
    std::array<RelaxedAtomic<float>, kHistorySlots> history {};
    RelaxedAtomic<int> lastSlot { 0 };
    RelaxedAtomic<double> rate { 0.0 };
    RelaxedAtomic<int> block { 0 };
    float intervalWorst = 0.0f;
    int intervalSamples = 0;
};

} // namespace lumeral
