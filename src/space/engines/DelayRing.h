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

private:
    std::vector<float> data = std::vector<float> (1, 0.0f);
    std::uint32_t mask = 0;
};

} // namespace keldaworks::space::engines
