#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace lumeral::sky
{

/** The sky's 256 x 256 hash noise, made on the CPU and uploaded once per build. Green at (x, y)
    is red at (x + 37, y + 17), so the shaders read two neighbouring z layers of value noise from
    one fetch; the texture tiles with period 256. */
namespace noise
{
inline constexpr int size = 256;

/** The top byte of a 32-bit hash of the texel at row r, column c (both wrapped into 0..255). */
uint8_t hashByte (int row, int column) noexcept;

/** Texel (x, y), x the column: red, green, blue, alpha. */
std::array<uint8_t, 4> texel (int x, int y) noexcept;

/** All texels, row 0 first, four bytes each: what the renderer uploads. */
std::vector<uint8_t> texels();
} // namespace noise

} // namespace lumeral::sky
