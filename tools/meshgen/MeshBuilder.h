#pragma once

// Builds one craft's mesh on the CPU from simple shapes (lathe surfaces, lofts, boxes, prisms,
// tubes along polylines), each vertex carrying its material and bending code, and writes it as a
// "CBMESH1" file. Deterministic: the same calls give the same bytes.

#include "sky/MeshData.h"
#include "sky/Rotation3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumeral::meshgen
{

using sky::Mat3;
using sky::Vec3;

/** A colour (display sRGB bytes) and a material kind. */
struct Paint
{
    uint8_t r = 200, g = 200, b = 200;
    sky::MeshMaterial kind = sky::MeshMaterial::painted;
};

Paint painted (uint32_t rgb);
Paint metal (uint32_t rgb);
Paint glass (uint32_t rgb);
Paint lamp (uint32_t rgb);

/** How the vertices being added bend: their channel and strand phase, and where their weight u
    comes from (0 for channel 0). */
struct Bend
{
    int channel = 0;
    float phase = 0.0f;
    /** The weight of a vertex from its position and its fraction along the shape's main
        direction; empty: the fraction itself (0 at a strand's root, 1 at its tip). */
    std::function<float (const Vec3& position, float along)> weight;
};

/** A point of a lathe profile: position along the axis, radius, and the paint of its ring. */
struct ProfilePoint
{
    float t;
    float r;
    Paint paint;
};

/** An orthonormal frame: the shapes' local x, y, z axes and origin. */
struct Frame
{
    Vec3 origin { 0, 0, 0 };
    Vec3 x { 1, 0, 0 };
    Vec3 y { 0, 1, 0 };
    Vec3 z { 0, 0, 1 };

    Vec3 at (float a, float b, float c) const noexcept;
    /** A frame at `origin` whose local z axis is `axis`. */
    static Frame along (const Vec3& origin, const Vec3& axis);
};

class MeshBuilder
{
public:
    /** The bending of what is added next; `Bend{}` for parts that never move. */
    void setBend (Bend bend);
    void clearBend() { setBend (Bend{}); }

    /** A surface of revolution about the frame's z axis: each profile point is a ring. */
    void lathe (const Frame& frame, const std::vector<ProfilePoint>& profile, int segments);

    /** A closed surface through cross-sections (each a ring of the same number of points). */
    void loft (const std::vector<std::vector<Vec3>>& sections, const Paint& paint);

    /** A box with flat faces, `half` its half sizes along the frame's axes. */
    void box (const Frame& frame, const Vec3& half, const Paint& paint);

    /** A convex polygon in the frame's x-y plane, extruded along z by `thickness` (centred). */
    void prism (const Frame& frame, const std::vector<std::pair<float, float>>& polygon, float thickness, const Paint& paint);

    /** A sphere or ellipsoid: semi-axes along the frame's x, y, z. */
    void ellipsoid (const Frame& frame, const Vec3& radii, const Paint& paint, int segments = 24, int rings = 14);

    /** A tube through the points, open at both ends unless `capped`; radii per point. The weight
        u runs 0 to 1 along its length. */
    void tube (const std::vector<Vec3>& points, const std::vector<float>& radii, int sides, const Paint& paint, bool capped = false);
    void tube (const std::vector<Vec3>& points, float radius, int sides, const Paint& paint, bool capped = false);

    /** A flat quad, both sides lit (the craft shader lights either face). */
    void quad (const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Paint& paint);

    std::size_t vertexCount() const noexcept { return vertices.size(); }
    std::size_t triangleCount() const noexcept { return indices.size() / 3; }

    /** The "CBMESH1" bytes. */
    std::vector<uint8_t> bytes() const;

private:
    struct Vertex
    {
        Vec3 position, normal;
        float u, v;
        Paint paint;
    };

    uint32_t addVertex (const Vec3& position, const Vec3& normal, const Paint& paint, float along);
    /** rows x columns points, columns wrapping round; normals from the faces, turned away from
        each row's centre. */
    void grid (const std::vector<std::vector<Vec3>>& rows, const std::vector<Vec3>& centres,
               const std::vector<Paint>& paints, const std::vector<float>& along);
    void fan (const std::vector<uint32_t>& ring, const Vec3& centre, const Vec3& normal, const Paint& paint, float along);

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    Bend bend;
};

// Small vector helpers for the craft builders.
Vec3 operator+ (const Vec3& a, const Vec3& b);
Vec3 operator- (const Vec3& a, const Vec3& b);
Vec3 operator* (const Vec3& a, float k);
float dot (const Vec3& a, const Vec3& b);
Vec3 cross (const Vec3& a, const Vec3& b);
float length (const Vec3& a);
Vec3 normalised (const Vec3& a);
Vec3 lerp (const Vec3& a, const Vec3& b, float t);

/** A rope or hose hanging from `root`: `count` points falling `drop` metres, drifting by `lean`. */
std::vector<Vec3> hangingStrand (const Vec3& root, float drop, const Vec3& lean, int count);

} // namespace lumeral::meshgen
