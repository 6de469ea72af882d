/*
 * Checks the bytes of a mesh completely before handing anything out, so a caller gets either a
 * filled mesh or an empty one. The counts come from the header, and they must prove that both
 * blocks fit before a vertex or an index is read.
 */
#include "sky/MeshData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumeral::sky
{
namespace
{
uint32_t readU32 (const uint8_t* p) noexcept
{
    // Put together byte by byte, so neither the machine's byte order nor the pointer's alignment
    // matters: 01 02 00 00 gives 513.
    return (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24);
}

float readF32 (const uint8_t* p) noexcept
{
    const uint32_t bits = readU32 (p);
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}
} // namespace

MeshData parseMesh (const uint8_t* data, std::size_t size)
{
    MeshData mesh;
    if (data == nullptr || size < meshHeaderSize || std::memcmp (data, "CBMESH1", 7) != 0)
        return mesh;

    const uint32_t vertexCount = readU32 (data + 8);
    const uint32_t indexCount = readU32 (data + 12);
    // Summed in 64 bits, because large counts would wrap in 32. One vertex and three indices need
    // 16 + 40 + 12 = 68 bytes.
    const uint64_t needed = (uint64_t) meshHeaderSize + (uint64_t) meshVertex::size * vertexCount + 4ull * indexCount;
    if ((uint64_t) size < needed || vertexCount == 0)
        return MeshData{};

    const uint8_t* vertexBytes = data + meshHeaderSize;
    const uint8_t* indexBytes = vertexBytes + meshVertex::size * vertexCount;
    std::vector<uint32_t> indices (indexCount);
    for (uint32_t i = 0; i < indexCount; ++i)
    {
        indices[i] = readU32 (indexBytes + 4u * i);
        if (indices[i] >= vertexCount)
            return MeshData{};
    }

    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        const uint8_t* position = vertexBytes + meshVertex::size * v + meshVertex::position;
        for (int axis = 0; axis < 3; ++axis)
        {
            const float c = readF32 (position + 4 * axis);
            // A NaN coordinate fails both comparisons and leaves the bounds as they were.
            mesh.boundsMin[(size_t) axis] = std::min (mesh.boundsMin[(size_t) axis], c);
            mesh.boundsMax[(size_t) axis] = std::max (mesh.boundsMax[(size_t) axis], c);
        }
    }

    mesh.vertexCount = vertexCount;
    mesh.indexCount = indexCount;
    mesh.vertices.assign (vertexBytes, indexBytes);
    mesh.indices = std::move (indices);
    mesh.ok = true;
    return mesh;
}

MeshData parseMesh (const std::vector<uint8_t>& bytes)
{
    return parseMesh (bytes.data(), bytes.size());
}

int meshChannelOf (float v) noexcept
{
    if (! std::isfinite (v))
        return 0;
    // The small addend lifts a value stored just under a whole number: 2.99995 gives channel 3,
    // not 2.
    const float c = std::floor (v + 0.0001f);
    return c < 0.0f || c > 7.0f ? 0 : (int) c;
}

} // namespace lumeral::sky
