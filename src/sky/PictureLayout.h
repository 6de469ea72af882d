#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumeral::sky
{

/** A cloud layer's band within the cloud frame and its tiles' width, all in pixels. */
struct LayoutLayer
{
    int32_t top = 0;
    int32_t bottom = 0;   // the row after the band's last
    int32_t width = 0;
};

/** One craft picture named by the layout. */
struct LayoutCraft
{
    std::string picture;   // its file name without ".jpg"
    int32_t kind = 0;      // 0..6
    int32_t variant = 0;
    int32_t side = 0;      // 0 "l", 1 "r"
    int32_t far = 0;       // 0 near, 1 far
    float anchorX = 0.0f;  // the point in the picture's pixels that sits on the craft's path
    float anchorY = 0.0f;
    float scale = 1.0f;    // the picture's width in pixels that stands for the craft's size
    float turn = 0.0f;     // a turn in radians baked into the picture
};

/** The layers in the order of the picture set: veils, towers, bank. */
inline constexpr std::array<const char*, 3> layoutLayerNames { { "veils", "towers", "bank" } };

/** What "layout.txt" says about the picture set. */
struct PictureLayout
{
    float planetX = 0.0f;   // the planet's centre in its picture's pixels
    float planetY = 0.0f;
    int32_t cloudBand = 300;   // the height in pixels of the cloud frame
    std::array<float, 3> tones { { 0.0f, 0.687f, 1.0f } };
    std::array<float, 3> amounts { { 0.15f, 0.6f, 1.0f } };
    std::array<LayoutLayer, 3> layers {};
    std::vector<LayoutCraft> crafts;   // in the order of the file; a later key replaces an earlier
};

/** Reads "layout.txt": lines split at single blanks, those of fewer than two words or beginning
    with "#" skipped; a line short of its words, a layer of another name and a craft of a kind
    outside 0..6 are dropped. */
PictureLayout parsePictureLayout (std::string_view text);

/** The key of a craft picture: kind x 8 + variant x 4 + side x 2 + far. */
int32_t craftPictureKey (int32_t kind, int32_t variant, int32_t side, int32_t far) noexcept;

} // namespace lumeral::sky
