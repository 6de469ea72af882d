/*
 * Builds a picture set in memory and drives a picture sky over it without a window. The
 * constructor encodes flat colours as JPEG bytes and stores them with a layout text under file
 * names; the loader then answers requests from a copy of that map. Changes to the files must
 * therefore come before the loader or environment is taken. The layout read counter is shared
 * between the set and its loaders, so a test can read it afterwards.
 */
#include "PictureSetFixture.h"

#include "sky/PictureLayout.h"
#include "sky/juce/BakedPictures.h"

namespace lumeral::testing
{
namespace
{
std::vector<uint8_t> jpegOf (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::JPEGImageFormat jpeg;
    // JPEG is lossy, and the billow step between tile greys is only 5, so the greys need full
    // quality to stay distinguishable.
    jpeg.setQuality (1.0f);
    jpeg.writeImageToStream (image, out);
    const auto* p = static_cast<const uint8_t*> (out.getData());
    // Copies the bytes out, since the stream's memory goes when the function returns.
    return { p, p + out.getDataSize() };
}

std::vector<uint8_t> textOf (const std::string& s)
{
    return { s.begin(), s.end() };
}
} // namespace

std::vector<uint8_t> SyntheticSet::flatPicture (int width, int rows, juce::Colour colour, uint8_t alpha)
{
    // Starts uncleared because the two fills cover it: with 16 rows, colour takes rows 0 to 15 and
    // alpha, as grey, rows 16 to 31.
    juce::Image image (juce::Image::RGB, width, 2 * rows, false);
    juce::Graphics g (image);
    g.setColour (colour);
    g.fillRect (0, 0, width, rows);
    g.setColour (juce::Colour (alpha, alpha, alpha));
    g.fillRect (0, rows, width, rows);
    return jpegOf (image);
}

std::vector<uint8_t> SyntheticSet::flatLight (int width, int rows, juce::Colour colour)
{
    juce::Image image (juce::Image::RGB, width, rows, false);
    image.clear (image.getBounds(), colour);
    return jpegOf (image);
}

SyntheticSet::SyntheticSet()
{
    // These figures are written out by hand, so they must be kept equal to the band, tile width
    // and layer constants and to the picture sizes below.
    files["layout.txt"] = textOf ("# a synthetic set of the tests\r\n"
                                  "ground 80 40\r\ndawn 32 16\r\nplanet 16 16 8 8\r\nclouds 40 0\r\n"
                                  "tones 0 0.687 1\r\namounts 0.15 0.6 1\r\n"
                                  "layer veils 0 16 16\r\nlayer towers 8 40 16\r\nlayer bank 24 40 16\r\n"
                                  "craft craft_caravan_v0_l_near 0 0 0 0 32 16 16 8 32 0\r\n");
    files["ground.jpg"] = flatLight (80, 40, juce::Colour (0xff202040));
    files["dawn.jpg"] = flatLight (32, 16, juce::Colour (0xff402010));
    files["planet.jpg"] = flatPicture (16, 16, juce::Colour (0xff8080c0), 255);
    const int rows[3] = { veilsBottom - veilsTop, towersBottom - towersTop, bankBottom - bankTop };
    for (int layer = 0; layer < 3; ++layer)
    {
        // Only the towers vary by amount, giving 3 x 3 x 3 = 27 tiles against 9 for each other
        // layer.
        const int amounts = layer == 1 ? 3 : 1;
        for (int a = 0; a < amounts; ++a)
            for (int t = 0; t < 3; ++t)
                for (int b = 0; b < 3; ++b)
                    files[sky::tileFileName (layer, a, t, b)] = flatPicture (tileWidth, rows[layer], juce::Colour (tileGrey (a, t, b), tileGrey (a, t, b), tileGrey (a, t, b)), 200);
        const std::string name = sky::layoutLayerNames[static_cast<std::size_t> (layer)];
        files[name + "_glowA.jpg"] = flatLight (tileWidth, rows[layer], juce::Colour (0xff404040));
        if (layer > 0)
        {
            files[name + "_glowB.jpg"] = flatLight (tileWidth, rows[layer], juce::Colour (0xff404040));
            files[name + "_sun.jpg"] = flatLight (tileWidth, rows[layer], juce::Colour (0xff403020));
        }
    }
    files["craft_caravan_v0_l_near.jpg"] = flatPicture (32, 16, juce::Colour (0xffc08040), 255);
}

sky::PictureLoader SyntheticSet::loader() const
{
    return [files = files, reads = layoutReads] (const std::string& name)
    {
        // Counts the request before the lookup, so a read of an erased layout counts too.
        if (name == "layout.txt")
            ++*reads;
        const auto found = files.find (name);
        return found != files.end() ? found->second : std::vector<uint8_t>();
    };
}

sky::SkyPictures::Environment SyntheticSet::environment() const
{
    sky::SkyPictures::Environment e;
    e.loader = loader();
    return e;
}

sky::PixelBlock blockOf (int width, int rows, const std::function<std::array<uint8_t, 4> (int x)>& pixel)
{
    sky::PixelBlock block;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto p = pixel (x);
            block.insert (block.end(), p.begin(), p.end());
        }
    return block;
}

double runFrames (sky::SkyPictures& sky, int frames, double start)
{
    double t = start;
    // Thirty-one frames from 1.0 tick from 1.0 to about 2.0 and return about 2.033, which a
    // following call can take as its start without repeating a time.
    for (int i = 0; i < frames; ++i, t += 1.0 / 30.0)
        sky.tick (t);
    return t;
}

juce::Image paintOf (sky::SkyPictures& sky)
{
    juce::Image image (juce::Image::RGB, std::max (1, sky.getWidth()), std::max (1, sky.getHeight()), true);
    juce::Graphics g (image);
    sky.paintEntireComponent (g, true);
    return image;
}

void writePictureSnapshot (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (LUMERAL_SKY_PICTURE_SNAPSHOTS);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // A JUCE file stream appends to an existing file, so an old snapshot would otherwise stay in
    // front of the new one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    png.writeImageToStream (image, out);
}

} // namespace lumeral::testing
