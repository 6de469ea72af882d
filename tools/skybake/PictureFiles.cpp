/*
 * Turns float pictures into 8-bit RGB, hands them to an encoder and writes the resulting bytes to
 * disk. Alpha is either dropped or laid out as a second image below the colour, since the encoders
 * are given three channels only. A failed WebP encode travels on as an empty vector, which
 * writeFile refuses, so it surfaces as a failed write.
 */
#include "PictureFiles.h"

#include "JpegFile.h"

#include <webp/encode.h>

#include <algorithm>
#include <cmath>

namespace lumeral::skybake
{
namespace
{
// Rounds, then clamps: 0.5 gives 127.5 and so 128, while 1.2 gives 306 and is held at 255 instead
// of wrapping round.
uint8_t byteOf (float v) noexcept
{
    return static_cast<uint8_t> (std::clamp (std::lround (v * 255.0f), 0l, 255l));
}

std::vector<uint8_t> rgbOf (const FloatPicture& picture)
{
    std::vector<uint8_t> rgb (static_cast<std::size_t> (picture.width) * static_cast<std::size_t> (picture.height) * 3u);
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            rgb[3 * i + c] = byteOf (picture.rgba[4 * i + c]);
    return rgb;
}
} // namespace

std::vector<uint8_t> doubleHeightJpeg (const FloatPicture& picture, int colourRows, int quality)
{
    const auto w = static_cast<std::size_t> (picture.width);
    // Zeros make the padding: a picture of 100 rows with colourRows 104 leaves rows 100 to 103 and
    // 204 to 207 black, and its first alpha row lands in row 104. A picture taller than colourRows
    // is cut off there.
    std::vector<uint8_t> rgb (w * static_cast<std::size_t> (colourRows) * 2u * 3u, 0);
    for (int y = 0; y < std::min (colourRows, picture.height); ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const float* p = picture.at (x, y);
            uint8_t* colour = &rgb[(static_cast<std::size_t> (y) * w + static_cast<std::size_t> (x)) * 3u];
            uint8_t* alpha = &rgb[((static_cast<std::size_t> (y + colourRows)) * w + static_cast<std::size_t> (x)) * 3u];
            // A colour may stand above its alpha: light a picture adds (the planet's halo, a
            // cloud's bright rim) as the live sky adds it.
            for (int c = 0; c < 3; ++c)
            {
                colour[c] = byteOf (p[c]);
                alpha[c] = byteOf (p[3]);
            }
        }
    return encodeJpeg (rgb, picture.width, 2 * colourRows, quality);
}

std::vector<uint8_t> colourJpeg (const FloatPicture& picture, int quality)
{
    return encodeJpeg (rgbOf (picture), picture.width, picture.height, quality);
}

std::vector<uint8_t> colourWebP (const FloatPicture& picture, float quality)
{
    const auto rgb = rgbOf (picture);
    uint8_t* out = nullptr;
    // The stride is in bytes, three to a pixel. A size of 0 means the encode failed; otherwise the
    // library owns the output until WebPFree.
    const std::size_t size = WebPEncodeRGB (rgb.data(), picture.width, picture.height, picture.width * 3, quality, &out);
    std::vector<uint8_t> bytes;
    if (size > 0)
        bytes.assign (out, out + size);
    WebPFree (out);
    return bytes;
}

bool writeFile (const juce::File& file, const std::vector<uint8_t>& bytes)
{
    return ! bytes.empty() && file.replaceWithData (bytes.data(), bytes.size());
}

} // namespace lumeral::skybake
