#pragma once

// The stand-in pictures of the sky itself, made by plain arithmetic on the CPU: the dusk ground,
// the dawn's light, the ringed planet, the three cloud layers' tiles and their lights. A simple
// likeness of the live sky, until its own baking tool renders the real set.

#include "MeshRaster.h"

namespace lumeral::standin
{

/** The cloud layers of the picture set, with their tile widths and band heights. */
struct CloudLayer
{
    const char* name;
    int width;
    int top, bottom;   // rows within the 300-row cloud frame
    int amountCount;
};

inline constexpr CloudLayer cloudLayers[3] = {
    { "veils", 1182, 0, 195, 1 },
    { "towers", 1174, 66, 300, 3 },
    { "bank", 1134, 206, 300, 1 },
};

inline constexpr float bakedTones[3] = { 0.0f, 0.687f, 1.0f };
inline constexpr float bakedAmounts[3] = { 0.15f, 0.6f, 1.0f };

RasterPicture groundPicture (int width, int height);
RasterPicture dawnPicture (int width, int height);
/** The planet with its rings; `centreX`, `centreY` receive the planet's centre in pixels. */
RasterPicture planetPicture (int width, int height, float& centreX, float& centreY);

/** One tile: layer, amount index, tone index and billow frame; premultiplied, wrapping in x. */
RasterPicture cloudTile (const CloudLayer& layer, int amount, int tone, int billow);

/** A layer's light: "glowA", "glowB" (grey masks) or "sun" (the sunlit edges, warm). */
RasterPicture layerLight (const CloudLayer& layer, const char* which);

/** The picture's colour as RGB bytes (over black). */
std::vector<uint8_t> colourBytes (const RasterPicture& picture);

/** Colour over alpha: premultiplied colour rows, then the alpha as grey rows beneath. */
std::vector<uint8_t> doubleHeightBytes (const RasterPicture& picture);

} // namespace lumeral::standin
