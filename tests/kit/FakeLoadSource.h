/*
 * Lets a test play the part of a load measurement: it writes the public fields, and code that
 * reads a LoadSource gets those figures back through the overrides. Nothing is measured or
 * advanced here, so values stay put until the test or resetPeaks() changes them.
 */
#pragma once

#include "appkit/LoadSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace lumeral::testing
{

/** A load source whose figures a test sets directly; counts its resets. */
class FakeLoadSource : public keldaworks::appkit::LoadSource
{
public:
    // Both vectors hold one entry more than there are stages, so with 3 stages the indices 0 to 3
    // are all readable.
    explicit FakeLoadSource (int stageCount)
        : stages (stageCount), means ((size_t) stageCount + 1, 0.0f), peaks ((size_t) stageCount + 1, 0.0f)
    {
    }

    int stageCount() const override { return stages; }
    float mean (int index) const override { return at (means, index); }
    float peak (int index) const override { return at (peaks, index); }
    int overruns() const override { return overrunCount; }
    // Not range-checked, unlike mean() and peak(): the slot must lie within 0 to historySlots - 1.
    float historySlot (int slot) const override { return history[(size_t) slot]; }
    int historyIndex() const override { return lastSlot; }
    double sampleRate() const override { return rate; }
    int blockSize() const override { return block; }
    // The means, lastSlot, rate and block keep their values.
    void resetPeaks() override
    {
        ++resets;
        std::fill (peaks.begin(), peaks.end(), 0.0f);
        history.fill (0.0f);
        overrunCount = 0;
    }

    /** A history that looks like a session: a steady load with its jitter, a few spikes and
        one block that went over. */
    void fillWithASession()
    {
        for (int i = 0; i < historySlots; ++i)
        {
            // The two sines keep the wave between 9 and 27. Slots 5, 22, 39 and so on get 22 more.
            const float wave = 18.0f + 6.0f * std::sin ((float) i * 0.21f) + 3.0f * std::sin ((float) i * 0.77f + 1.0f);
            history[(size_t) i] = wave + (i % 17 == 5 ? 22.0f : 0.0f);
        }
        // Written after the loop, which would otherwise overwrite both slots.
        history[84] = 112.0f;
        history[85] = 64.0f;
        lastSlot = 119;
    }

    int stages;
    std::vector<float> means, peaks;
    int overrunCount = 0;
    std::array<float, historySlots> history {};
    int lastSlot = 0;
    double rate = 0.0;
    int block = 0;
    int resets = 0;

private:
    static float at (const std::vector<float>& v, int index)
    {
        return index >= 0 && index < (int) v.size() ? v[(size_t) index] : 0.0f;
    }
};

} // namespace lumeral::testing
