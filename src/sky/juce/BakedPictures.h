#pragma once

// The picture sky's decoded picture set: the background pictures, the cloud tiles of every tone,
// amount and billow frame with their lights, and the craft pictures, read once from the embedded
// picture table (or any loader) and afterwards only read.

#include "sky/CraftKinds.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lumeral::sky
{

/** Pixels of 4 bytes each (blue, green, red, alpha: the byte order of a JUCE ARGB pixel), row
    after row with no gap. */
using PixelBlock = std::vector<uint8_t>;

/** Where the bytes of a picture file come from (the embedded table, a folder, a test's set). */
using PictureLoader = std::function<std::vector<uint8_t> (const std::string& fileName)>;

/** One cloud layer of the set. */
struct BakedLayer
{
    int32_t top = 0;           // its rows within the cloud frame
    int32_t bottom = 0;        // the row after its last
    int32_t width = 0;         // the tiles' width
    int32_t amountCount = 1;   // 3 for the towers
    // One block per amount a, tone t and billow frame b at (a x 3 + t) x 3 + b, each width x
    // (bottom - top) pixels, premultiplied.
    std::vector<PixelBlock> tiles;
    // The layer's lights, the same size (alpha byte 0); empty when missing or of another size.
    PixelBlock glowA, glowB, sun;

    int32_t rows() const noexcept { return bottom - top; }
    std::size_t pixelCount() const noexcept;
    /** The tile of amount a, tone t and billow frame b, or null when the set does not hold it. */
    const PixelBlock* tile (int a, int t, int b) const noexcept;
};

/** One craft picture: its ARGB image and how it sits on the craft's path. */
struct CraftPicture
{
    juce::Image image;
    float anchorX = 0.0f, anchorY = 0.0f;   // the picture's pixel that sits on the path
    float scale = 1.0f;                     // the picture's width in pixels that is the craft's size
    float turn = 0.0f;                      // radians baked into the picture
};

/** The whole decoded set. */
struct BakedPictures
{
    bool ok = false;            // the ground, dawn and planet decoded and every tile is right
    juce::Image ground;         // "ground.jpg" as decoded
    juce::Image planet;         // "planet.jpg" unpacked, ARGB
    PixelBlock dawnPixels;      // "dawn.jpg"'s pixels, alpha byte 0
    int32_t dawnWidth = 0, dawnHeight = 0;
    float planetX = 0.0f, planetY = 0.0f;   // the planet's centre in its picture's pixels
    int32_t cloudBand = 300;    // the height of the cloud frame in pixels
    std::array<float, 3> tones { { 0.0f, 0.687f, 1.0f } };
    std::array<float, 3> amounts { { 0.15f, 0.6f, 1.0f } };
    std::array<BakedLayer, 3> layers {};   // veils, towers, bank
    std::map<int32_t, CraftPicture> craftPictures;   // by kind x 8 + variant x 4 + side x 2 + far
    std::array<bool, craftKindCount> craftAvailable {};

    /** The memory the decoded pictures take, in bytes. */
    std::size_t decodedBytes() const;
};

/** Reads the set: "layout.txt", the ground, dawn and planet, every cloud tile (stopping at the
    first that is missing or of the wrong size, which makes the set unusable), the layers' lights
    and the craft pictures the layout names. Never throws and never reads past a picture. */
BakedPictures loadBakedPictures (const PictureLoader& loader);

/** The name of a layer's tile: "towers_a2_t0_b1.jpg" (with the amount only for the towers). */
std::string tileFileName (int layer, int a, int t, int b);

} // namespace lumeral::sky
