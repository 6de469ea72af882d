/*
 * Reads a line-based description of a picture set into one record. parsePictureLayout picks a
 * reader by the first word of a line, and a line with too few words writes nothing, so the default
 * or an earlier value stays. Crafts are appended, while the other settings are overwritten by
 * later lines.
 */
#include "sky/PictureLayout.h"

#include "sky/TextWords.h"

#include <algorithm>
#include <cmath>

namespace lumeral::sky
{
namespace
{
using Words = std::vector<std::string_view>;

void readThree (const Words& w, std::array<float, 3>& values)
{
    if (w.size() >= 4)
        values = { readLeadingFloat (w[1]), readLeadingFloat (w[2]), readLeadingFloat (w[3]) };
}

void readLayer (const Words& w, PictureLayout& layout)
{
    if (w.size() < 5)
        return;
    for (std::size_t i = 0; i < layoutLayerNames.size(); ++i)
        if (w[1] == layoutLayerNames[i])
            layout.layers[i] = { readLeadingInt (w[2]), readLeadingInt (w[3]), readLeadingInt (w[4]) };
}

void readCraft (const Words& w, PictureLayout& layout)
{
    if (w.size() < 12)
        return;
    LayoutCraft craft;
    craft.picture = std::string (w[1]);
    craft.kind = readLeadingInt (w[2]);
    craft.variant = readLeadingInt (w[3]);
    craft.side = readLeadingInt (w[4]);
    craft.far = readLeadingInt (w[5]);
    // w[6] and w[7], the picture's width and height, are what the picture itself says.
    craft.anchorX = readLeadingFloat (w[8]);
    craft.anchorY = readLeadingFloat (w[9]);
    // A scale that does not read as a finite number counts as the smallest, 1: the picture sky
    // divides by it.
    const float scale = readLeadingFloat (w[10]);
    // Finite values below 1 are raised as well: 0.25 gives 1, while 640 stays 640.
    craft.scale = std::isfinite (scale) ? std::max (scale, 1.0f) : 1.0f;
    craft.turn = readLeadingFloat (w[11]);
    // Only the kind is checked here; variant, side and far are stored as read.
    if (craft.kind < 0 || craft.kind > 6)
        return;
    layout.crafts.push_back (std::move (craft));
}
} // namespace

PictureLayout parsePictureLayout (std::string_view text)
{
    PictureLayout layout;
    for (const std::string_view line : splitLines (text))
    {
        const Words w = splitAtBlanks (line);
        // The first word can be empty, and front() needs at least one character.
        if (w.size() < 2 || (! w[0].empty() && w[0].front() == '#'))
            continue;
        if (w[0] == "planet" && w.size() >= 5)
        {
            layout.planetX = readLeadingFloat (w[3]);
            layout.planetY = readLeadingFloat (w[4]);
        }
        else if (w[0] == "clouds")
        {
            // A height of 0 or less becomes 1.
            layout.cloudBand = std::max (readLeadingInt (w[1]), 1);
        }
        else if (w[0] == "tones")
        {
            readThree (w, layout.tones);
        }
        else if (w[0] == "amounts")
        {
            readThree (w, layout.amounts);
        }
        else if (w[0] == "layer")
        {
            readLayer (w, layout);
        }
        else if (w[0] == "craft")
        {
            readCraft (w, layout);
        }
    }
    return layout;
}

// Kind 2, variant 1, side 1 and far 0 give 16 + 4 + 2 + 0 = 22. Keys are distinct only while
// variant, side and far are each 0 or 1: a variant of 2 adds 8 and lands on the keys of the next
// kind.
int32_t craftPictureKey (int32_t kind, int32_t variant, int32_t side, int32_t far) noexcept
{
    // In unsigned arithmetic: a layout's numbers are outside input, and must not overflow.
    return (int32_t) ((uint32_t) kind * 8u + (uint32_t) variant * 4u + (uint32_t) side * 2u + (uint32_t) far);
}

} // namespace lumeral::sky
