/*
 * Makes a repeatable block of noise bytes: a texel takes its red, green and blue from one hash at
 * three shifted places, and its alpha is 255.
 */
#include "sky/juce/NoiseTexels.h"

namespace lumeral::sky::noise
{

uint8_t hashByte (int row, int column) noexcept
{
    // The remainder keeps the sign of v, so the second step is what turns -45 into 211.
    const auto wrap = [] (int v) { return static_cast<uint32_t> (((v % size) + size) % size); };
    uint32_t h = wrap (row) * 256u + wrap (column);
    h = h * 0x9E3779B1u + 0x5BD1E995u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    return static_cast<uint8_t> (h >> 24);
}

std::array<uint8_t, 4> texel (int x, int y) noexcept
{
    return { hashByte (y, x), hashByte (y + 17, x + 37), hashByte (y - 45, x + 101), 255 };
}

std::vector<uint8_t> texels()
{
    std::vector<uint8_t> bytes;
    bytes.reserve (static_cast<std::size_t> (size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (const auto b : texel (x, y))
                bytes.push_back (b);
    return bytes;
}

} // namespace lumeral::sky::noise
