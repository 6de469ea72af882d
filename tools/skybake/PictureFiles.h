#pragma once

// The bake's pictures as files: JPEGs at 4:4:4 through libjpeg, a double-height one holding the
// premultiplied colour above and the alpha below, and the still as lossy WebP.

#include "BakeRenderer.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace lumeral::skybake
{

/** Colour over alpha: `colourRows` rows of colour (the picture's rows, then blank rows up to
    that many), then as many rows of alpha in all three channels. */
std::vector<uint8_t> doubleHeightJpeg (const FloatPicture& picture, int colourRows, int quality);

/** The picture's colour alone. */
std::vector<uint8_t> colourJpeg (const FloatPicture& picture, int quality);

/** The picture's colour as lossy WebP. */
std::vector<uint8_t> colourWebP (const FloatPicture& picture, float quality);

/** Writes the bytes, replacing the file; false when there are none or the write fails. */
bool writeFile (const juce::File& file, const std::vector<uint8_t>& bytes);

} // namespace lumeral::skybake
