/*
 * Turns JUCE images into WebP bytes and mirrors them. Both encoders first unpack the premultiplied
 * pixels into plain RGBA, let libwebp allocate its output, and move that into a vector; an empty
 * vector means that encoding failed.
 */
#include "WebPFiles.h"

#include <webp/encode.h>

namespace lumeral::spritegen
{
namespace
{
/** Straight-alpha RGBA bytes, rows from the top, as libwebp takes them. */
std::vector<uint8_t> straightRgba (const juce::Image& source)
{
    // The loop steps four bytes a pixel, so images in other formats have to be converted first.
    const juce::Image image = source.convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    std::vector<uint8_t> rgba ((std::size_t) image.getWidth() * (std::size_t) image.getHeight() * 4);
    for (int y = 0; y < image.getHeight(); ++y)
    {
        const uint8_t* row = pixels.getLinePointer (y);
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const uint8_t* p = row + 4 * x;   // blue, green, red, alpha, premultiplied
            uint8_t* out = &rgba[((std::size_t) y * (std::size_t) image.getWidth() + (std::size_t) x) * 4];
            const unsigned a = p[3];
            // Divides the alpha back out, rounding to nearest: colour 64 at alpha 128 gives (16320
            // + 64) / 128 = 128. Alpha 0 yields 0 instead of a division by zero, and the cap keeps
            // a colour above its alpha from wrapping round in a byte.
            auto straight = [a] (unsigned c) { return (uint8_t) (a == 0 ? 0 : std::min (255u, (c * 255u + a / 2) / a)); };
            out[0] = straight (p[2]);
            out[1] = straight (p[1]);
            out[2] = straight (p[0]);
            out[3] = (uint8_t) a;
        }
    }
    return rgba;
}

// Takes over a buffer allocated by libwebp: copies it, then releases it with WebPFree, so the
// caller must not use the pointer again.
std::vector<uint8_t> taken (uint8_t* data, std::size_t size)
{
    std::vector<uint8_t> bytes (data, data + size);
    WebPFree (data);
    return bytes;
}
} // namespace

std::vector<uint8_t> encodeLossyWebP (const juce::Image& image, float quality)
{
    const auto rgba = straightRgba (image);
    uint8_t* out = nullptr;
    // The stride is exactly four bytes a pixel because straightRgba() packs its rows without
    // padding.
    const std::size_t size = WebPEncodeRGBA (rgba.data(), image.getWidth(), image.getHeight(), image.getWidth() * 4, quality, &out);
    return size == 0 ? std::vector<uint8_t>() : taken (out, size);
}

std::vector<uint8_t> encodeLosslessWebP (const juce::Image& image)
{
    const auto rgba = straightRgba (image);
    uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA (rgba.data(), image.getWidth(), image.getHeight(), image.getWidth() * 4, &out);
    return size == 0 ? std::vector<uint8_t>() : taken (out, size);
}

juce::Image mirrored (const juce::Image& source)
{
    const juce::Image image = source.convertedToFormat (juce::Image::ARGB);
    juce::Image out (juce::Image::ARGB, image.getWidth(), image.getHeight(), true, juce::SoftwareImageType());
    const juce::Image::BitmapData in (image, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dest (out, juce::Image::BitmapData::writeOnly);
    const int w = image.getWidth();
    // Column x lands in w - 1 - x, so at width 408 column 0 goes to 407. Both images are ARGB, so
    // the four bytes can be copied unchanged, still premultiplied.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy (dest.getPixelPointer (w - 1 - x, y), in.getPixelPointer (x, y), 4);
    return out;
}

} // namespace lumeral::spritegen
