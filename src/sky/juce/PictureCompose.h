#pragma once

// The rules by which the picture sky composes its cloud frame from the baked tiles: which tiles
// of a layer are blended and how much, the billow blend, and the layers, the clear band and the
// flash laid into the frame, all in 8-bit integer weights. Plain functions on pixel blocks, so
// they can be checked without a window.

#include "sky/juce/BakedPictures.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumeral::sky::pictures
{

/** Two neighbouring entries of a table of three baked values and how far the value lies from
    the first toward the second (0..1). */
struct TilePair
{
    int first = 0, second = 1;
    float weight = 0.0f;
};

/** The tone pair: 1 and 2 above the middle tone, else 0 and 1. */
TilePair tonePair (float tone, const std::array<float, 3>& tones) noexcept;

/** The amount pair of a layer baked at `amountCount` amounts (3 for the towers, else 1: the pair
    0, 0 with weight 0). For three amounts the weight is eased: the first quarter of the way shows
    the lower tiles alone and the last quarter the upper ones alone. */
TilePair amountPair (float coverage, const std::array<float, 3>& amounts, int amountCount) noexcept;

/** The four tiles' weights out of 256: (first amount, first tone), (first amount, second tone),
    (second amount, first tone), (second amount, second tone). */
std::array<int, 4> tileWeights (const TilePair& amount, const TilePair& tone) noexcept;

/** Every byte of `out` = the sum of the tiles' bytes times their weights, shifted right by 8 and
    capped at 255. A null tile or one of zero weight adds nothing; `out` takes the size of the
    first tile given. */
void mixTiles (const std::array<const PixelBlock*, 4>& tiles, const std::array<int, 4>& weights, PixelBlock& out);

/** The billow frames blended at `billowPhase` (0..3): frame k = floor, the next k + 1 mod 3,
    with the eased fraction as the weight of the next. */
void blendBillow (const std::array<PixelBlock, 3>& frames, double billowPhase, PixelBlock& out);

/** A linear colour channel as a display byte: clamp (lround (max (c, 0)^(1/2.2) x 255), 0, 255). */
uint8_t toDisplayByte (float linear) noexcept;

/** The frame's pixels: ARGB, premultiplied, blue, green, red and alpha in memory order. */
struct FramePixels
{
    uint8_t* data = nullptr;
    int width = 0, height = 0;
    int lineStride = 0;
    uint8_t* row (int y) const noexcept { return data + static_cast<std::ptrdiff_t> (y) * lineStride; }
};

/** The low sun's column weights out of 256: a bell round 0.3 of the frame's width. */
std::vector<int> sunColumnWeights (int width, int height);

/** What one frame lends every layer: its gains and its lights. Channels in memory order (blue,
    green, red). */
struct LayerLights
{
    int alphaWeight = 256;       // the layer's opacity gain, out of 256
    int colourWeight = 256;      // that times the scene's light
    int feedbackWeight = 0;      // voice A's glow
    int bWeight = 0;             // voice B's glow
    std::array<int, 3> tintA {}, tintB {};   // display bytes
    std::array<int, 3> dawn128 {};           // the dawn's channels x 128
    const std::vector<int>* sunColumns = nullptr;
};

/** Lays one layer's blended tile over the frame at its rows, drifted by `drift` tile pixels
    (whole pixels copied as they are, a fraction blending two neighbours), with its glows and the
    sun, source over. Rows outside the frame and an empty or mis-sized block are skipped. */
void composeLayer (const FramePixels& frame, const BakedLayer& layer, const PixelBlock& blended, double drift,
                   const LayerLights& lights) noexcept;

/** Opens the clear band round the planet: nothing for `amount` of 0.002 or less. */
void clearBand (const FramePixels& frame, float amount) noexcept;

/** A flash at (x from the left, y up from the bottom, fractions of the frame) lighting only the
    clouds there (in proportion to their alpha); nothing for `amount` of 0.004 or less. */
void flash (const FramePixels& frame, float amount, float x, float y, const std::array<int, 3>& tint) noexcept;

/** Lays a premultiplied ARGB picture over a frame of another size, stretched to cover it with
    bilinear filtering (pixel centres on pixel centres, edges clamped), source over. The frame is
    RGB or ARGB. Rows are filtered across once and reused by every frame row they serve. */
void stretchOver (const juce::Image::BitmapData& frame, const juce::Image& picture);

} // namespace lumeral::sky::pictures
