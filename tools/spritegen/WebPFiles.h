#pragma once

// JUCE images to WebP bytes through libwebp: lossy with alpha for the hulls, lossless for the
// glow layers.

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace lumeral::spritegen
{

std::vector<uint8_t> encodeLossyWebP (const juce::Image& image, float quality);
std::vector<uint8_t> encodeLosslessWebP (const juce::Image& image);

/** The image mirrored left to right, pixel for pixel. */
juce::Image mirrored (const juce::Image& image);

} // namespace lumeral::spritegen
