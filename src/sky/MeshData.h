#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumeral::sky
{

/** The layout of one vertex in a "CBMESH1" file, 40 bytes, little-endian. */
namespace meshVertex
{
inline constexpr std::size_t size = 40;
inline constexpr std::size_t position = 0;   // float x, y, z: metres, z up, the nose toward -y
inline constexpr std::size_t normal = 12;    // float x, y, z
inline constexpr std::size_t uv = 24;        // float u, v: the bending code
inline constexpr std::size_t colour = 32;    // uint8 r, g, b, display sRGB
inline constexpr std::size_t kind = 35;      // uint8: see MeshMaterial
inline constexpr std::size_t texture = 36;   // uint8: 0 none, else a row of a texture
} // namespace meshVertex

/** The material kinds a vertex may carry. */
enum class MeshMaterial : uint8_t
{
    painted = 0,
    metal = 1,
    glass = 2,
    lamp = 3,
};

inline constexpr std::size_t meshHeaderSize = 16;   // "CBMESH1\0", uint32 V, uint32 I

/** A parsed "CBMESH1" mesh: its counts, bounds, the vertex bytes as stored and the indices. */
struct MeshData
{
    bool ok = false;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    std::array<float, 3> boundsMin { { 1e9f, 1e9f, 1e9f } };
    std::array<float, 3> boundsMax { { -1e9f, -1e9f, -1e9f } };
    std::vector<uint8_t> vertices;    // vertexCount x 40 bytes
    std::vector<uint32_t> indices;    // indexCount values, each below vertexCount
};

/** Reads the bytes of a "CBMESH1" file. Refused (ok false, nothing else filled): fewer than 16
    bytes, a magic other than "CBMESH1" (the eighth byte is not looked at), a size below
    16 + 40 V + 4 I, no vertices at all, or an index that is not below V. */
MeshData parseMesh (const uint8_t* data, std::size_t size);
MeshData parseMesh (const std::vector<uint8_t>& bytes);

/** The channel of a vertex's bending code v: floor (v + 0.0001); 0 for a vertex that never moves. */
int meshChannelOf (float v) noexcept;

} // namespace lumeral::sky
