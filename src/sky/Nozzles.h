#pragma once

#include <string_view>
#include <vector>

namespace lumeral::sky
{

/** One exhaust exit of a sprite: its place in the sprite's pixels (y down) and its radius. */
struct Nozzle
{
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
};

/** A sprite's exhaust exits and the way its exhaust leaves (pixels, y down, unit length as stored). */
struct SpriteNozzles
{
    std::vector<Nozzle> nozzles;
    float dirX = 1.0f;
    float dirY = 0.0f;
};

/** Reads the exits of one sprite from "nozzles.txt". `stem` is the kind, "_", the side and
    "_400" (as "qv31_r_400"); only lines that begin with "nozzle_", the stem and "_" count, and
    one whose five numbers (x, y, radius, dirx, diry) do not all read as finite numbers is
    skipped. An exit within 1.5 pixels in x and y and 0.01 in radius of one already taken is
    dropped; the direction is that of the last line read, divided by 1000, and before any it is
    (1, 0) for the first side of a variant (`firstSide`: "l", "pl") and (-1, 0) otherwise. */
SpriteNozzles readNozzles (std::string_view text, std::string_view stem, bool firstSide);

} // namespace lumeral::sky
