/*
 * Builds the picture set of the baked sky from a loader that returns file bytes by name.
 * loadBakedPictures reads the layout first, because layer sizes and craft entries come from it,
 * then decodes the crafts, ground, dawn and planet, and finally the cloud tiles and their lights.
 * Ground, dawn, planet and tiles are required and decide the set's ok flag; a craft or light that
 * fails only leaves its own place empty.
 */
#include "sky/juce/BakedPictures.h"

#include "sky/AlphaJpeg.h"
#include "sky/PictureLayout.h"

namespace lumeral::sky
{
namespace
{
constexpr int towersLayer = 1;

// A missing loader, an empty file and undecodable bytes all end in an invalid image, so callers
// need only test isValid.
juce::Image decode (const PictureLoader& loader, const std::string& fileName)
{
    if (! loader)
        return {};
    const auto bytes = loader (fileName);
    if (bytes.empty())
        return {};
    return juce::ImageFileFormat::loadFrom (bytes.data(), bytes.size());
}

// The image's pixels as a block: blue, green, red from the image, and its alpha, or 0 for an
// image without one when `keepAlpha` is false.
PixelBlock blockOf (const juce::Image& image, bool keepAlpha)
{
    const int w = image.getWidth(), h = image.getHeight();
    PixelBlock block (static_cast<std::size_t> (w) * static_cast<std::size_t> (h) * 4u);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const bool hasAlpha = keepAlpha && image.getFormat() == juce::Image::ARGB;
    for (int y = 0; y < h; ++y)
    {
        // Image rows may be padded, so each line's address is asked for, while the block is packed
        // without gaps.
        const uint8_t* in = data.getLinePointer (y);
        uint8_t* out = block.data() + static_cast<std::size_t> (y) * static_cast<std::size_t> (w) * 4u;
        for (int x = 0; x < w; ++x, in += data.pixelStride, out += 4)
        {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            // The fourth byte is read only for ARGB, since an RGB pixel may be just three bytes
            // wide.
            out[3] = hasAlpha ? in[3] : 0;
        }
    }
    return block;
}

// blockOf reads three colour bytes per pixel, so a single-channel image must be converted before
// it gets there.
juce::Image asColourImage (const juce::Image& image)
{
    if (image.getFormat() == juce::Image::RGB || image.getFormat() == juce::Image::ARGB)
        return image;
    return image.convertedToFormat (juce::Image::RGB);
}

// A layer's light: its block when the picture decodes at the tiles' size, else empty.
PixelBlock lightOf (const PictureLoader& loader, const std::string& fileName, const BakedLayer& layer)
{
    const auto image = decode (loader, fileName);
    // A wrong size counts as a missing light, so a block that is not empty matches its layer pixel
    // for pixel.
    if (! image.isValid() || image.getWidth() != layer.width || image.getHeight() != layer.rows())
        return {};
    return blockOf (asColourImage (image), false);
}

// Appends the tiles with a outermost, then t, then b, which is the order BakedLayer::tile computes
// its index from; the two must change together. Nothing is loaded when the set's ok flag is
// already false.
void loadTiles (const PictureLoader& loader, BakedPictures& set)
{
    for (int i = 0; i < 3 && set.ok; ++i)
    {
        auto& layer = set.layers[static_cast<std::size_t> (i)];
        for (int a = 0; a < layer.amountCount && set.ok; ++a)
            for (int t = 0; t < 3 && set.ok; ++t)
                for (int b = 0; b < 3 && set.ok; ++b)
                {
                    const auto tile = unpackAlphaJpeg (decode (loader, tileFileName (i, a, t, b)));
                    // The first bad tile clears the flag, which ends all the loops; the tiles
                    // loaded before it stay in the set.
                    if (! tile.isValid() || layer.width <= 0 || tile.getWidth() != layer.width || tile.getHeight() != layer.rows())
                    {
                        set.ok = false;
                        break;
                    }
                    layer.tiles.push_back (blockOf (tile, true));
                }
    }
}
} // namespace

std::size_t BakedLayer::pixelCount() const noexcept
{
    // The comparison comes before the subtraction, so a reversed band gives 0 and not a negative
    // height turned into a huge unsigned size.
    return width > 0 && bottom > top ? static_cast<std::size_t> (width) * static_cast<std::size_t> (bottom - top) : 0u;
}

const PixelBlock* BakedLayer::tile (int a, int t, int b) const noexcept
{
    if (a < 0 || a >= amountCount || t < 0 || t > 2 || b < 0 || b > 2)
        return nullptr;
    // For a = 2, t = 1, b = 0 the index is (2 * 3 + 1) * 3 + 0 = 21.
    const auto index = static_cast<std::size_t> ((a * 3 + t) * 3 + b);
    // The list is shorter than the index range when loading stopped early, hence the second check.
    // The pointer refers into the layer's own list and lasts only while that list is unchanged.
    return index < tiles.size() ? &tiles[index] : nullptr;
}

std::string tileFileName (int layer, int a, int t, int b)
{
    // The layer number is not checked here and must be a valid index into the names. For layer 1
    // with a = 2, t = 0, b = 1 the name ends in "_a2_t0_b1.jpg"; other layers leave out the a
    // part, having a single amount.
    std::string name = layoutLayerNames[static_cast<std::size_t> (layer)];
    if (layer == towersLayer)
        name += "_a" + std::to_string (a);
    return name + "_t" + std::to_string (t) + "_b" + std::to_string (b) + ".jpg";
}

std::size_t BakedPictures::decodedBytes() const
{
    const auto imageBytes = [] (const juce::Image& image)
    {
        if (! image.isValid())
            return std::size_t { 0 };
        // Counts pixel data alone, without row padding; a format other than RGB and ARGB counts as
        // one byte per pixel.
        const int perPixel = image.getFormat() == juce::Image::RGB ? 3 : (image.getFormat() == juce::Image::ARGB ? 4 : 1);
        return static_cast<std::size_t> (image.getWidth()) * static_cast<std::size_t> (image.getHeight())
               * static_cast<std::size_t> (perPixel);
    };
    std::size_t total = imageBytes (ground) + imageBytes (planet) + dawnPixels.size();
    for (const auto& layer : layers)
    {
        for (const auto& tile : layer.tiles)
            total += tile.size();
        total += layer.glowA.size() + layer.glowB.size() + layer.sun.size();
    }
    for (const auto& [key, picture] : craftPictures)
        total += imageBytes (picture.image);
    return total;
}

BakedPictures loadBakedPictures (const PictureLoader& loader)
{
    BakedPictures set;

    // With no loader the layout is parsed from empty text, every decode gives an invalid image,
    // and the set comes back with ok false.
    const auto layoutBytes = loader ? loader ("layout.txt") : std::vector<uint8_t>();
    const auto layout = parsePictureLayout (std::string_view (reinterpret_cast<const char*> (layoutBytes.data()), layoutBytes.size()));
    set.planetX = layout.planetX;
    set.planetY = layout.planetY;
    set.cloudBand = layout.cloudBand;
    set.tones = layout.tones;
    set.amounts = layout.amounts;
    for (std::size_t i = 0; i < set.layers.size(); ++i)
    {
        set.layers[i].top = layout.layers[i].top;
        set.layers[i].bottom = layout.layers[i].bottom;
        set.layers[i].width = layout.layers[i].width;
        // The count is fixed here and not read from the layout: the towers get 3 * 3 * 3 = 27
        // tiles, another layer 9.
        set.layers[i].amountCount = static_cast<int> (i) == towersLayer ? 3 : 1;
    }
    for (const auto& line : layout.crafts)
    {
        const auto image = unpackAlphaJpeg (decode (loader, line.picture + ".jpg"));
        if (! image.isValid())
            continue;
        // A later line with the same kind, variant, side and far replaces the earlier picture.
        set.craftPictures[craftPictureKey (line.kind, line.variant, line.side, line.far)]
            = CraftPicture { image, line.anchorX, line.anchorY, line.scale, line.turn };
        // One loaded picture is enough to make its kind available.
        set.craftAvailable[static_cast<std::size_t> (line.kind)] = true;
    }

    set.ground = decode (loader, "ground.jpg");
    const auto dawn = decode (loader, "dawn.jpg");
    if (dawn.isValid())
    {
        // The block carries no dimensions, so width and height are stored beside it.
        set.dawnPixels = blockOf (asColourImage (dawn), false);
        set.dawnWidth = dawn.getWidth();
        set.dawnHeight = dawn.getHeight();
    }
    set.planet = unpackAlphaJpeg (decode (loader, "planet.jpg"));
    // Must be set before loadTiles, which reads the flag to decide whether to start and can only
    // clear it.
    set.ok = set.ground.isValid() && set.planet.isValid() && dawn.isValid();

    loadTiles (loader, set);

    for (std::size_t i = 0; i < set.layers.size(); ++i)
    {
        auto& layer = set.layers[i];
        const std::string name = layoutLayerNames[i];
        // The lights are checked against the layer's size from the layout, and a failed one does
        // not touch the ok flag.
        layer.glowA = lightOf (loader, name + "_glowA.jpg", layer);
        layer.glowB = lightOf (loader, name + "_glowB.jpg", layer);
        layer.sun = lightOf (loader, name + "_sun.jpg", layer);
    }
    return set;
}

} // namespace lumeral::sky
