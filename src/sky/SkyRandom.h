#pragma once

#include <cstdint>

namespace lumeral::sky
{

/** The sky's xorshift32 generator (shifts 13, 17, 5): one step of the state and the draw it gives,
    a float in [0, 1) from the top 24 bits. The flash detector and the craft scheduler each keep
    their own state. */
inline float drawSkyRandom (uint32_t& state) noexcept
{
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return (float) (x >> 8) / 16777216.0f;
}

} // namespace lumeral::sky
