#pragma once

// The text beside a craft's mesh: what the craft is, the binary format restated, its counts,
// spin parts, bending channels and solid shapes, written line by line with CR LF endings.

#include <cstdint>
#include <string>
#include <vector>

namespace lumeral::meshgen
{

/** One bending channel of a craft and the keys its line carries. */
struct ChannelLine
{
    int channel = 0;
    std::string label;   // "hang", "hose", "trail", "pulse", "tendril", "trail_line", "line"
    std::vector<std::pair<std::string, float>> keys;   // "amp", "period", "wave", "bulge" ...
};

struct SpinLine
{
    std::string file;
    float x, y, z, ax, ay, az, turnsPerSecond;
};

class CraftText
{
public:
    /** The lines of the leading comment that say what the craft is. */
    std::vector<std::string> description;
    std::vector<SpinLine> spins;
    std::vector<ChannelLine> channels;
    /** Free lines of solid shapes and fixing points ("hard sphere ...", "hook ...", "train_end ...",
        "hose_tips_z ..."), already formatted. */
    std::vector<std::string> extras;

    void hardSphere (float x, float y, float z, float r);
    void hardCapsule (float x0, float y0, float z0, float x1, float y1, float z1, float r, int movesChannel = 0, float movesWeight = 0);
    void hook (float x, float y, float z);
    void trainEnd (float y);
    void hoseTipsZ (float z);

    /** The whole text, given the companion mesh's counts and size. */
    std::string render (std::size_t vertices, std::size_t triangles, std::size_t bytes) const;
};

/** A number as the texts write it: fixed point, at most three decimals, no trailing zeros past
    the first decimal ("7.0", "0.125", "-3.5"). Independent of the C locale. */
std::string formatNumber (float value);

} // namespace lumeral::meshgen
