#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

namespace lumeral::sky
{

/** Decodes a picture in any of the formats the sky embeds: WebP ("RIFF....WEBP") through libwebp
    into a premultiplied ARGB image, anything else through JUCE's own formats (PNG, JPEG, GIF).
    An invalid image for bytes that do not decode. */
juce::Image decodePicture (const void* data, std::size_t size);

/** Whether the bytes are a WebP file: "RIFF", four bytes of size, "WEBP". */
bool isWebP (const void* data, std::size_t size) noexcept;

} // namespace lumeral::sky
