// The readers that hand back pictures: WebP through libwebp into premultiplied ARGB, everything
// else through JUCE, and the colour-over-alpha pictures unpacked.
#include "sky/AlphaJpeg.h"
#include "sky/PictureDecoding.h"

#include <webp/encode.h>

#include <gtest/gtest.h>

#include <vector>

using namespace lumeral::sky;

namespace
{
// Builds small pictures in memory, passes their encoded bytes to decodePicture or the picture
// itself to unpackAlphaJpeg, and checks what comes back. The two encoding helpers return vectors
// that own their bytes, so the encoders' buffers are gone before decoding starts. Most pixel
// checks read memory through bytesAt, since the colour from getPixelAt has the alpha divided out
// again and would not show the stored, premultiplied bytes.
std::vector<uint8_t> losslessWebP (const std::vector<uint8_t>& rgba, int width, int height)
{
    uint8_t* out = nullptr;
    // The stride of width * 4 means rows without padding, so rgba must hold width x height x 4
    // bytes. A failed encode returns 0, which leaves the vector empty.
    const std::size_t size = WebPEncodeLosslessRGBA (rgba.data(), width, height, width * 4, &out);
    std::vector<uint8_t> bytes (out, out + size);
    WebPFree (out);
    return bytes;
}

std::vector<uint8_t> pngOf (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat png;
    png.writeImageToStream (image, out);
    const auto* p = static_cast<const uint8_t*> (out.getData());
    return { p, p + out.getDataSize() };
}

/** The bytes of pixel (x, y) in memory: blue, green, red, alpha. */
std::array<int, 4> bytesAt (const juce::Image& image, int x, int y)
{
    // Four bytes are read per pixel, so the image has to be ARGB.
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const uint8_t* p = data.getPixelPointer (x, y);
    return { p[0], p[1], p[2], p[3] };
}
} // namespace

TEST (PictureDecoding, WebPComesBackPremultipliedInJuceByteOrder)
{
    // Opaque red, half-transparent green, fully transparent blue, opaque grey.
    const std::vector<uint8_t> rgba { 255, 0, 0, 255, 0, 200, 0, 128, 0, 0, 255, 0, 90, 90, 90, 255 };
    const auto bytes = losslessWebP (rgba, 2, 2);
    ASSERT_TRUE (isWebP (bytes.data(), bytes.size()));
    const juce::Image image = decodePicture (bytes.data(), bytes.size());
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (bytesAt (image, 0, 0), (std::array<int, 4> { 0, 0, 255, 255 }));
    EXPECT_EQ (bytesAt (image, 1, 0), (std::array<int, 4> { 0, 100, 0, 128 }));   // 200 x 128 / 255
    // The encoder may rewrite the colour under zero alpha; premultiplying turns whatever is there
    // into 0, so this result is stable.
    EXPECT_EQ (bytesAt (image, 0, 1), (std::array<int, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ (bytesAt (image, 1, 1), (std::array<int, 4> { 90, 90, 90, 255 }));
}

TEST (PictureDecoding, OtherFormatsGoThroughJuceAndBadBytesGiveNoImage)
{
    juce::Image source (juce::Image::ARGB, 3, 2, true);
    source.setPixelAt (1, 1, juce::Colour (0xff102030));
    const auto png = pngOf (source);
    const juce::Image image = decodePicture (png.data(), png.size());
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 3);
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xff102030));

    const std::vector<uint8_t> webp = losslessWebP ({ 1, 2, 3, 255 }, 1, 1);
    // The front half still opens with the RIFF and WEBP marks, so the failure has to come from
    // decoding and not from the format check.
    const std::vector<uint8_t> truncated (webp.begin(), webp.begin() + (long) webp.size() / 2);
    const std::vector<uint8_t> fakeHeader { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 1, 2, 3, 4 };
    const std::vector<uint8_t> garbage { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 };
    for (const std::vector<uint8_t>* bad : { &truncated, &fakeHeader, &garbage })
        EXPECT_FALSE (decodePicture (bad->data(), bad->size()).isValid());
    // A null pointer with a length and a good pointer with no length: each must be refused by
    // itself.
    EXPECT_FALSE (decodePicture (nullptr, 10).isValid());
    EXPECT_FALSE (decodePicture (webp.data(), 0).isValid());
    // The WEBP mark ends at byte 12, so 11 bytes are one too few.
    EXPECT_FALSE (isWebP (fakeHeader.data(), 11));
}

TEST (AlphaJpeg, UpperHalfGivesColourLowerHalfsRedGivesAlpha)
{
    for (auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        // 5 / 2 gives 2 rows per half: rows 0 and 1 are colour, rows 2 and 3 alpha, so (x, y)
        // takes its alpha from (x, y + 2).
        juce::Image source (format, 2, 5, true);   // odd: the last row is lost
        source.setPixelAt (0, 0, juce::Colour (40, 30, 20));
        source.setPixelAt (1, 1, juce::Colour (9, 8, 7));
        source.setPixelAt (0, 2, juce::Colour (200, 1, 2));   // alpha of (0, 0)
        source.setPixelAt (1, 3, juce::Colour (90, 50, 60));  // alpha of (1, 1)
        source.setPixelAt (0, 4, juce::Colour (255, 255, 255));
        const juce::Image out = unpackAlphaJpeg (source);
        ASSERT_EQ (out.getWidth(), 2);
        ASSERT_EQ (out.getHeight(), 2);
        EXPECT_EQ (out.getFormat(), juce::Image::ARGB);
        // The colour is stored as it stands, not multiplied by alpha: 40 stays 40, where 40 x 200
        // / 255 would give 31.
        EXPECT_EQ (bytesAt (out, 0, 0), (std::array<int, 4> { 20, 30, 40, 200 }));
        EXPECT_EQ (bytesAt (out, 1, 1), (std::array<int, 4> { 7, 8, 9, 90 }));
        EXPECT_EQ (bytesAt (out, 1, 0)[3], 0);
    }
    juce::Image grey (juce::Image::SingleChannel, 1, 2, true);
    EXPECT_TRUE (unpackAlphaJpeg (grey).isValid());
    // One row halves to a height of 0, which gives no image.
    EXPECT_FALSE (unpackAlphaJpeg (juce::Image (juce::Image::RGB, 4, 1, true)).isValid());
    EXPECT_FALSE (unpackAlphaJpeg (juce::Image()).isValid());
}
