/*
 * Collects what a builder says about its craft and renders it as text. Builders fill the public
 * lists directly or through the helpers, which format their line at once and append it to the
 * extras. Rendering changes nothing: it writes the commented description and format notes first,
 * then the counts it is handed, then spins, channels and extras in the order they were added. Each
 * number that can have a fraction passes through one formatter, so the same value reads the same
 * everywhere.
 */
#include "CraftText.h"

#include <charconv>
#include <cmath>

namespace lumeral::meshgen
{
namespace
{
// Written out word for word into each text, so a change to the vertex layout or the header has to
// be repeated here. The doubled backslash prints a visible \0 and does not end the string.
const char* const formatLines[] = {
    "# The companion mesh (same stem, .mesh) is CBMESH1, little-endian:",
    "#   bytes 0-7 \"CBMESH1\\0\", 8-11 uint32 vertex count V, 12-15 uint32 index count I,",
    "#   then V vertices of 40 bytes, then I uint32 indices (three per triangle).",
    "#   vertex: 0 float x y z (metres, z up, nose toward -y), 12 float normal x y z,",
    "#   24 float u v (bending: v = channel + phase, u = weight from root 0 to tip 1; v 0 never moves),",
    "#   32 uint8 r g b (display sRGB), 35 uint8 kind (0 painted, 1 metal, 2 glass, 3 lamp),",
    "#   36 uint8 texture row (0 none), 37-39 padding.",
};

void line (std::string& out, const std::string& text)
{
    out += text;
    out += "\r\n";
}
} // namespace

std::string formatNumber (float value)
{
    // NaN and infinity would otherwise come out as words in a numeric field.
    if (! std::isfinite (value))
        return "0.0";
    if (value == 0.0f)
        value = 0.0f;   // no "-0.0"
    // Room for the longest case: a sign, 39 digits for the largest float, the point and three
    // decimals make 44 characters. to_chars adds no terminator, so the string is built from the
    // returned end pointer.
    char buffer[48];
    const auto result = std::to_chars (buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text (buffer, result.ptr);
    // Stops at the zero right after the point: 7.000 becomes 7.0, while 0.125 is left alone.
    while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.')
        text.pop_back();
    // A small negative such as -0.0004 is not zero above but rounds to -0.000, so the sign has to
    // be dropped again after trimming.
    if (text == "-0.0")
        text = "0.0";
    return text;
}

void CraftText::hardSphere (float x, float y, float z, float r)
{
    extras.push_back ("hard sphere " + formatNumber (x) + " " + formatNumber (y) + " " + formatNumber (z) + " " + formatNumber (r));
}

void CraftText::hardCapsule (float x0, float y0, float z0, float x1, float y1, float z1, float r, int movesChannel, float movesWeight)
{
    std::string text = "hard capsule " + formatNumber (x0) + " " + formatNumber (y0) + " " + formatNumber (z0) + " "
                     + formatNumber (x1) + " " + formatNumber (y1) + " " + formatNumber (z1) + " " + formatNumber (r);
    // Channel 0 means the shape stands still and the line ends at the radius. Otherwise the suffix
    // is added, as in "moves 3 0.224".
    if (movesChannel != 0)
        text += " moves " + std::to_string (movesChannel) + " " + formatNumber (movesWeight);
    extras.push_back (text);
}

void CraftText::hook (float x, float y, float z)
{
    extras.push_back ("hook " + formatNumber (x) + " " + formatNumber (y) + " " + formatNumber (z));
}

void CraftText::trainEnd (float y)
{
    extras.push_back ("train_end " + formatNumber (y));
}

void CraftText::hoseTipsZ (float z)
{
    extras.push_back ("hose_tips_z " + formatNumber (z));
}

std::string CraftText::render (std::size_t vertices, std::size_t triangles, std::size_t bytes) const
{
    std::string out;
    for (const auto& d : description)
        line (out, "# " + d);
    for (const char* f : formatLines)
        line (out, f);
    line (out, "front -y");
    line (out, "vertices " + std::to_string (vertices));
    line (out, "triangles " + std::to_string (triangles));
    line (out, "bytes " + std::to_string (bytes));
    for (const auto& s : spins)
        line (out, "spin " + s.file + " " + formatNumber (s.x) + " " + formatNumber (s.y) + " " + formatNumber (s.z) + " "
                       + formatNumber (s.ax) + " " + formatNumber (s.ay) + " " + formatNumber (s.az) + " "
                       + formatNumber (s.turnsPerSecond));
    for (const auto& c : channels)
    {
        std::string text = "channel " + std::to_string (c.channel) + " " + c.label;
        for (const auto& [key, value] : c.keys)
            text += " " + key + " " + formatNumber (value);
        line (out, text);
    }
    for (const auto& e : extras)
        line (out, e);
    return out;
}

} // namespace lumeral::meshgen
