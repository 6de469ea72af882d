#pragma once

#include "space/engines/DspMath.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace keldaworks::space::engines
{

/** A ring of floats whose size is a power of two, indexed through its mask. The owner keeps the
    running write position: slot p holds what was written when the position was p. */
class DelayRing
{
public:
    /** Allocates (cleared) at least `minimumSize` floats. Only for prepare. */
    void allocate (long minimumSize)
    {
        data.assign (static_cast<std::size_t> (nextPowerOfTwo (minimumSize)), 0.0f);
        mask = static_cast<std::uint32_t> (data.size() - 1);
    }

    void clear() noexcept { std::fill (data.begin(), data.end(), 0.0f); }

    float& operator[] (std::uint32_t position) noexcept { return data[position & mask]; }
    float operator[] (std::uint32_t position) const noexcept { return data[position & mask]; }

    long size() const noexcept { return static_cast<long> (data.size()); }
    const float* samples() const noexcept { return data.data(); }
    std::uint32_t indexMask() const noexcept { return mask; }

    /** The `count` slots from `position` on as consecutive floats: the ring's own memory when
        the run does not wrap round the end, else a copy of it in `scratch` (`count` floats). */
    const float* readRun (std::uint32_t position, int count, float* scratch) const noexcept
    {
        const std::uint32_t start = position & mask;
        const auto untilEnd = static_cast<int> (mask + 1 - start);
        if (count <= untilEnd)
            return data.data() + start;
        std::copy_n (data.data() + start, untilEnd, scratch);
        std::copy_n (data.data(), count - untilEnd, scratch + untilEnd);
        return scratch;
    }

    /** Where the `count` slots from `position` on can be written as consecutive floats: the
        ring's own memory when the run does not wrap, else `scratch`; `finishWrite` with the same
        arguments then puts the scratch into place. */
    float* writeRun (std::uint32_t position, int count, float* scratch) noexcept
    {
        const std::uint32_t start = position & mask;
        return count <= static_cast<int> (mask + 1 - start) ? data.data() + start : scratch;
    }

    void finishWrite (std::uint32_t position, int count, const float* run) noexcept
    {
        const std::uint32_t start = position & mask;
        const auto untilEnd = static_cast<int> (mask + 1 - start);
        if (count <= untilEnd)
            return; // written in place
        std::copy_n (run, untilEnd, data.data() + start);
        std::copy_n (run + untilEnd, count - untilEnd, data.data());
    }

private:
    std::vector<float> data = std::vector<float> (1, 0.0f);
    std::uint32_t mask = 0;
};

} // namespace keldaworks::space::engines
