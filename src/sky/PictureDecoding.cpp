/*
 * Turns encoded bytes into a JUCE image, choosing the decoder by the leading bytes and not by a
 * file name.
 */
#include "sky/PictureDecoding.h"

#include <webp/decode.h>

#include <cstring>

namespace lumeral::sky
{
namespace
{
juce::Image decodeWebP (const uint8_t* bytes, std::size_t size)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures (bytes, size, &features) != VP8_STATUS_OK || features.width <= 0 || features.height <= 0)
        return {};

    // The false leaves the pixels uncleared: a successful decode writes them all, and a failed one
    // discards the image.
    juce::Image image (juce::Image::ARGB, features.width, features.height, false, juce::SoftwareImageType());
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    // BGRA bytes in memory are JUCE's ARGB pixels on a little-endian machine; libwebp writes
    // straight-alpha colour, which JUCE keeps premultiplied.
    const auto outputSize = (std::size_t) pixels.lineStride * (std::size_t) features.height;
    if (WebPDecodeBGRAInto (bytes, size, pixels.data, outputSize, pixels.lineStride) == nullptr)
        return {};

    for (int y = 0; y < features.height; ++y)
    {
        auto* row = pixels.getLinePointer (y);
        for (int x = 0; x < features.width; ++x)
        {
            auto* p = row + 4 * x;
            const unsigned alpha = p[3];
            // Multiplying by 255 / 255 would change nothing, so opaque pixels are skipped.
            if (alpha == 255)
                continue;
            // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127)
            // / 255 = 100. At alpha 0 the colour becomes 0.
            for (int c = 0; c < 3; ++c)
                p[c] = (uint8_t) ((p[c] * alpha + 127u) / 255u);
        }
    }
    return image;
}
} // namespace

bool isWebP (const void* data, std::size_t size) noexcept
{
    const auto* bytes = static_cast<const uint8_t*> (data);
    // The size must be tested before the comparisons, which read up to byte 11. The four size
    // bytes between the two words are not checked.
    return bytes != nullptr && size >= 12 && std::memcmp (bytes, "RIFF", 4) == 0 && std::memcmp (bytes + 8, "WEBP", 4) == 0;
}

juce::Image decodePicture (const void* data, std::size_t size)
{
    if (data == nullptr || size == 0)
        return {};
    if (isWebP (data, size))
        return decodeWebP (static_cast<const uint8_t*> (data), size);
    return juce::ImageFileFormat::loadFrom (data, size);
}

} // namespace lumeral::sky
