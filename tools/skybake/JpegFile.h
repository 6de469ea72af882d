#pragma once

// JPEG bytes from RGB pixels through libjpeg, with full-resolution chroma (4:4:4), so that the
// colour and alpha halves of a double-height picture never bleed into each other.

#include <cstdint>
#include <vector>

namespace lumeral::skybake
{

/** `rgb` holds width x height x 3 bytes, rows from the top. */
std::vector<uint8_t> encodeJpeg (const std::vector<uint8_t>& rgb, int width, int height, int quality);

} // namespace lumeral::skybake
