#include "sky/AlphaJpeg.h"

namespace lumeral::sky
{

juce::Image unpackAlphaJpeg (const juce::Image& source)
{
    if (! source.isValid())
        return {};
    const int width = source.getWidth();
    const int height = source.getHeight() / 2;
    if (width <= 0 || height <= 0)
        return {};

    // JPEG decodes to RGB; anything else is read through an RGB copy as well, so that bytes 0, 1
    // and 2 of every pixel are blue, green and red whatever the source's format.
    const juce::Image rgb = source.getFormat() == juce::Image::RGB || source.getFormat() == juce::Image::ARGB
                              ? source
                              : source.convertedToFormat (juce::Image::RGB);
    const juce::Image::BitmapData in (rgb, juce::Image::BitmapData::readOnly);

    juce::Image out (juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
    juce::Image::BitmapData pixels (out, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* colour = in.getLinePointer (y);
        const uint8_t* alpha = in.getLinePointer (y + height);
        uint8_t* dest = pixels.getLinePointer (y);
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* c = colour + x * in.pixelStride;
            dest[4 * x + 0] = c[0];
            dest[4 * x + 1] = c[1];
            dest[4 * x + 2] = c[2];
            dest[4 * x + 3] = alpha[x * in.pixelStride + 2];
        }
    }
    return out;
}

} // namespace lumeral::sky
