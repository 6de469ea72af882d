#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumeral::sky
{

/** A moving part of a craft: a mesh built round its own origin, spinning about its own +Y, placed
    at a point of the craft with its +Y turned onto an axis. */
struct SpinPart
{
    std::string file;             // the part's mesh file
    float x = 0.0f, y = 0.0f, z = 0.0f;       // where it sits, metres, the craft's frame
    float ax = 0.0f, ay = 0.0f, az = 0.0f;    // the axis its +Y is turned onto
    float turnsPerSecond = 0.0f;  // the sign gives the direction
};

/** The parameters of one bending channel. */
struct MeshChannel
{
    float amp = 0.0f;      // metres (the pulse: the contraction)
    float period = 10.0f;  // seconds
    float wave = 0.0f;     // cycles along the strand
    float extra = 0.0f;    // the hose's bulge or the pulse's lift, metres
    float gulp = 3.0f;     // the hose's gulp period, seconds
    float radius = 0.0f;   // a strand's typical thickness, metres
};

inline constexpr int meshChannelCount = 8;

/** What the program reads of a mesh text: its spin parts and its eight channel slots. */
struct MeshText
{
    std::vector<SpinPart> spins;
    std::array<MeshChannel, meshChannelCount> channels {};
};

/** Reads a mesh text: "spin" lines of nine words or more and "channel" lines of three or more;
    every other line is ignored, and a bad line is dropped without failing the rest. */
MeshText parseMeshText (std::string_view text);
MeshText parseMeshText (const std::vector<uint8_t>& bytes);

} // namespace lumeral::sky
