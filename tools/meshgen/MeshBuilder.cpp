/*
 * Turns simple solids into one shared list of vertices and triangle indices, then serialises that
 * list as CBMESH1 bytes. Round shapes compute rings of points and hand them to grid, which works
 * out smooth normals and joins neighbouring rings; flat shapes and tube caps write their own
 * vertices with one normal per face. Each vertex passes through addVertex, which stamps it with
 * the bend in force at that moment, so setBend has to come before the shapes it is meant for.
 * Indices count from the start of the shared list, so shapes only ever append.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace lumeral::meshgen
{
namespace
{
constexpr float twoPi = 6.28318530717958647692f;

// Takes 0xRRGGBB; each cast keeps the low byte, so 0x6B655E becomes r 0x6B, g 0x65, b 0x5E.
Paint paintOf (uint32_t rgb, sky::MeshMaterial kind)
{
    return { (uint8_t) (rgb >> 16), (uint8_t) (rgb >> 8), (uint8_t) rgb, kind };
}

// Low byte first whatever the machine's own byte order: 0x01020304 goes out as 04 03 02 01.
void putU32 (std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back ((uint8_t) (v >> (8 * i)));
}

void putF32 (std::vector<uint8_t>& out, float f)
{
    uint32_t bits;
    std::memcpy (&bits, &f, sizeof bits);
    putU32 (out, bits);
}

// Expects a unit vector. The helper must not be parallel to t, or the cross product vanishes, so z
// gives way to x once t leans close to z. For t = (0, 1, 0) the result is (-1, 0, 0).
Vec3 anyPerpendicular (const Vec3& t)
{
    const Vec3 helper = std::fabs (t[2]) < 0.9f ? Vec3 { 0, 0, 1 } : Vec3 { 1, 0, 0 };
    return normalised (cross (helper, t));
}
} // namespace

Paint painted (uint32_t rgb) { return paintOf (rgb, sky::MeshMaterial::painted); }
Paint metal (uint32_t rgb) { return paintOf (rgb, sky::MeshMaterial::metal); }
Paint glass (uint32_t rgb) { return paintOf (rgb, sky::MeshMaterial::glass); }
Paint lamp (uint32_t rgb) { return paintOf (rgb, sky::MeshMaterial::lamp); }

Vec3 operator+ (const Vec3& a, const Vec3& b) { return { a[0] + b[0], a[1] + b[1], a[2] + b[2] }; }
Vec3 operator- (const Vec3& a, const Vec3& b) { return { a[0] - b[0], a[1] - b[1], a[2] - b[2] }; }
Vec3 operator* (const Vec3& a, float k) { return { a[0] * k, a[1] * k, a[2] * k }; }
float dot (const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 cross (const Vec3& a, const Vec3& b)
{
    return { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
}
float length (const Vec3& a) { return std::sqrt (dot (a, a)); }
Vec3 normalised (const Vec3& a)
{
    const float l = length (a);
    // A zero vector has no direction; +z stands in for it, which avoids a division by zero.
    return l > 0.0f ? a * (1.0f / l) : Vec3 { 0, 0, 1 };
}
Vec3 lerp (const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

Vec3 Frame::at (float a, float b, float c) const noexcept
{
    return origin + x * a + y * b + z * c;
}

// The turn of x and y about the axis comes from anyPerpendicular, not from the caller, which
// matters for shapes that are not round.
Frame Frame::along (const Vec3& origin, const Vec3& axis)
{
    Frame f;
    f.origin = origin;
    f.z = normalised (axis);
    f.x = anyPerpendicular (f.z);
    f.y = cross (f.z, f.x);
    return f;
}

// Needs a count of at least 2, as s divides by count - 1. The fall is linear but the lean grows
// with the square, which bends the strand: with 5 points and a drop of 10, point 2 has s = 0.5,
// hangs 5 below the root and has taken a quarter of the lean.
std::vector<Vec3> hangingStrand (const Vec3& root, float drop, const Vec3& lean, int count)
{
    std::vector<Vec3> points;
    for (int k = 0; k < count; ++k)
    {
        const float s = (float) k / (float) (count - 1);
        points.push_back (root + Vec3 { 0, 0, -drop * s } + lean * (s * s));
    }
    return points;
}

void MeshBuilder::setBend (Bend b)
{
    bend = std::move (b);
}

uint32_t MeshBuilder::addVertex (const Vec3& position, const Vec3& normal, const Paint& paint, float along)
{
    // The position is copied before push_back because fan passes a reference into vertices itself,
    // which a growing vector would leave dangling.
    Vertex v { position, normal, 0.0f, 0.0f, paint };
    if (bend.channel != 0)
    {
        const float weight = bend.weight ? bend.weight (position, along) : along;
        v.u = std::clamp (weight, 0.0f, 1.0f);
        // The whole part of v is the channel, the fraction the phase: channel 2 with phase 0.25
        // gives 2.25. Stopping at 0.998 keeps a phase of 1 from spilling into the next channel's
        // number.
        v.v = (float) bend.channel + std::clamp (bend.phase, 0.0f, 0.998f);
    }
    vertices.push_back (v);
    return (uint32_t) (vertices.size() - 1);
}

// Needs at least one row, equally many points in each, and one centre, paint and along value per
// row.
void MeshBuilder::grid (const std::vector<std::vector<Vec3>>& rows, const std::vector<Vec3>& centres,
                        const std::vector<Paint>& paints, const std::vector<float>& along)
{
    const std::size_t rowCount = rows.size(), columns = rows.front().size();
    const uint32_t first = (uint32_t) vertices.size();
    std::vector<Vec3> normals (rowCount * columns, Vec3 { 0, 0, 0 });
    // The column after the last is the first again, so the seam shares its vertices and shows no
    // crease.
    auto index = [columns] (std::size_t r, std::size_t c) { return r * columns + c % columns; };

    for (std::size_t r = 0; r + 1 < rowCount; ++r)
        for (std::size_t c = 0; c < columns; ++c)
        {
            const Vec3& p00 = rows[r][c];
            const Vec3& p01 = rows[r][(c + 1) % columns];
            const Vec3& p10 = rows[r + 1][c];
            const Vec3& p11 = rows[r + 1][(c + 1) % columns];
            // The cross product of a flat quad's diagonals is twice its area long, so larger faces
            // weigh more in the sums at their corners. It still gives a direction where one edge
            // has shrunk to a point, as at a pole.
            const Vec3 n = cross (p11 - p00, p01 - p10);
            for (std::size_t k : { index (r, c), index (r, c + 1), index (r + 1, c), index (r + 1, c + 1) })
                normals[k] = normals[k] + n;
        }

    // One orientation for the whole surface: away from the rows' centres.
    float outward = 0.0f;
    for (std::size_t r = 0; r < rowCount; ++r)
        for (std::size_t c = 0; c < columns; ++c)
            outward += dot (normals[index (r, c)], rows[r][c] - centres[r]);
    // This turns the normals only; the triangles below keep the same index order whichever sign
    // comes out.
    const float sign = outward < 0.0f ? -1.0f : 1.0f;

    for (std::size_t r = 0; r < rowCount; ++r)
        for (std::size_t c = 0; c < columns; ++c)
        {
            Vec3 n = normals[index (r, c)] * sign;
            // Where the face normals cancel out, the direction from the row's centre is used, or
            // +z if the point lies on that centre too.
            if (length (n) <= 0.0f)
                n = normalised (rows[r][c] - centres[r]);
            addVertex (rows[r][c], normalised (n), paints[r], along[r]);
        }

    for (std::size_t r = 0; r + 1 < rowCount; ++r)
        for (std::size_t c = 0; c < columns; ++c)
        {
            const uint32_t a = first + (uint32_t) index (r, c), b = first + (uint32_t) index (r, c + 1);
            const uint32_t d = first + (uint32_t) index (r + 1, c), e = first + (uint32_t) index (r + 1, c + 1);
            indices.insert (indices.end(), { a, d, e, a, e, b });
        }
}

// Adds the rim points again instead of reusing the ring's vertices, since those carry sideways
// normals and the cap needs a flat one.
void MeshBuilder::fan (const std::vector<uint32_t>& ring, const Vec3& centre, const Vec3& normal, const Paint& paint, float along)
{
    const uint32_t middle = addVertex (centre, normal, paint, along);
    std::vector<uint32_t> rim;
    for (uint32_t i : ring)
        rim.push_back (addVertex (vertices[i].position, normal, paint, along));
    for (std::size_t i = 0; i < rim.size(); ++i)
        indices.insert (indices.end(), { middle, rim[i], rim[(i + 1) % rim.size()] });
}

// Rings stop one step short of a full turn because grid closes the gap. A profile point of radius
// 0 collapses its ring onto the axis, which is how an end gets closed. The profile needs two
// points or more, as along divides by size - 1.
void MeshBuilder::lathe (const Frame& frame, const std::vector<ProfilePoint>& profile, int segments)
{
    std::vector<std::vector<Vec3>> rows;
    std::vector<Vec3> centres;
    std::vector<Paint> paints;
    std::vector<float> along;
    for (std::size_t i = 0; i < profile.size(); ++i)
    {
        const auto& p = profile[i];
        std::vector<Vec3> ring;
        for (int s = 0; s < segments; ++s)
        {
            const float a = twoPi * (float) s / (float) segments;
            ring.push_back (frame.at (p.r * std::cos (a), p.r * std::sin (a), p.t));
        }
        rows.push_back (std::move (ring));
        centres.push_back (frame.at (0, 0, p.t));
        paints.push_back (p.paint);
        along.push_back ((float) i / (float) (profile.size() - 1));
    }
    grid (rows, centres, paints, along);
}

// Needs at least two sections, none empty. The mean of a section's points serves as its centre;
// the first and last sections get no end faces here.
void MeshBuilder::loft (const std::vector<std::vector<Vec3>>& sections, const Paint& paint)
{
    std::vector<Vec3> centres;
    std::vector<float> along;
    for (std::size_t i = 0; i < sections.size(); ++i)
    {
        Vec3 sum { 0, 0, 0 };
        for (const auto& p : sections[i])
            sum = sum + p;
        centres.push_back (sum * (1.0f / (float) sections[i].size()));
        along.push_back ((float) i / (float) (sections.size() - 1));
    }
    grid (sections, centres, std::vector<Paint> (sections.size(), paint), along);
}

// Six faces of four vertices each, 24 in all, because a shared corner could carry only one normal.
// Here along is 0, so under the default weight a box gets weight 0 even in a bending channel.
void MeshBuilder::box (const Frame& f, const Vec3& h, const Paint& paint)
{
    const Vec3 axes[3] = { f.x, f.y, f.z };
    for (int axis = 0; axis < 3; ++axis)
        for (float side : { -1.0f, 1.0f })
        {
            const Vec3 n = axes[axis] * side;
            const Vec3 u = axes[(axis + 1) % 3] * h[(size_t) ((axis + 1) % 3)];
            const Vec3 v = axes[(axis + 2) % 3] * h[(size_t) ((axis + 2) % 3)];
            const Vec3 c = f.origin + n * h[(size_t) axis];
            const uint32_t a = addVertex (c - u - v, n, paint, 0), b = addVertex (c + u - v, n, paint, 0);
            const uint32_t d = addVertex (c + u + v, n, paint, 0), e = addVertex (c - u + v, n, paint, 0);
            indices.insert (indices.end(), { a, b, d, a, d, e });
        }
}

void MeshBuilder::prism (const Frame& f, const std::vector<std::pair<float, float>>& polygon, float thickness, const Paint& paint)
{
    const float half = thickness / 2.0f;
    for (float side : { -1.0f, 1.0f })
    {
        std::vector<uint32_t> face;
        for (const auto& [a, b] : polygon)
            face.push_back (addVertex (f.at (a, b, side * half), f.z * side, paint, 0));
        // A fan from the first vertex fits the face only if the polygon is convex; six points give
        // four triangles.
        for (std::size_t i = 1; i + 1 < face.size(); ++i)
            indices.insert (indices.end(), { face[0], face[i], face[i + 1] });
    }
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const auto& [a0, b0] = polygon[i];
        const auto& [a1, b1] = polygon[(i + 1) % polygon.size()];
        const Vec3 edge = f.at (a1, b1, 0) - f.at (a0, b0, 0);
        // Whether this points in or out depends on which way round the polygon is listed, so the
        // centroid test below decides and either order works.
        Vec3 n = normalised (cross (edge, f.z));
        // Outward: away from the polygon's first vertex's opposite side, the centroid.
        float ca = 0, cb = 0;
        for (const auto& [a, b] : polygon)
        {
            ca += a;
            cb += b;
        }
        const Vec3 centroid = f.at (ca / (float) polygon.size(), cb / (float) polygon.size(), 0);
        if (dot (n, f.at (a0, b0, 0) - centroid) < 0.0f)
            n = n * -1.0f;
        const uint32_t p = addVertex (f.at (a0, b0, -half), n, paint, 0), q = addVertex (f.at (a1, b1, -half), n, paint, 0);
        const uint32_t r = addVertex (f.at (a1, b1, half), n, paint, 0), s = addVertex (f.at (a0, b0, half), n, paint, 0);
        indices.insert (indices.end(), { p, q, r, p, r, s });
    }
}

// Rows run from the -z pole to the +z pole, rings + 1 of them, and all share the origin as centre
// so that the normals turn away from the middle.
void MeshBuilder::ellipsoid (const Frame& f, const Vec3& radii, const Paint& paint, int segments, int rings)
{
    std::vector<std::vector<Vec3>> rows;
    std::vector<float> along;
    for (int i = 0; i <= rings; ++i)
    {
        const float phi = 3.14159265f * (float) i / (float) rings;
        std::vector<Vec3> ring;
        for (int s = 0; s < segments; ++s)
        {
            const float a = twoPi * (float) s / (float) segments;
            ring.push_back (f.at (radii[0] * std::sin (phi) * std::cos (a), radii[1] * std::sin (phi) * std::sin (a),
                                  -radii[2] * std::cos (phi)));
        }
        rows.push_back (std::move (ring));
        along.push_back ((float) i / (float) rings);
    }
    grid (rows, std::vector<Vec3> (rows.size(), f.origin), std::vector<Paint> (rows.size(), paint), along);
}

// Needs one radius per point, and at least two points when capped.
void MeshBuilder::tube (const std::vector<Vec3>& points, const std::vector<float>& radii, int sides, const Paint& paint, bool capped)
{
    const std::size_t n = points.size();
    std::vector<float> along (n, 0.0f);
    // Measured by length, not by point number, so uneven spacing does not distort the bending:
    // points at 0, 3 and 4 along the line get 0, 0.75 and 1.
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + length (points[i] - points[i - 1]);
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    for (float& a : along)
        a /= total;

    std::vector<std::vector<Vec3>> rows;
    Vec3 normal { 0, 0, 0 };
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vec3 tangent = normalised (points[std::min (i + 1, n - 1)] - points[i == 0 ? 0 : i - 1]);
        // Carries the previous ring's normal forward, less its part along the new tangent. Picking
        // a fresh perpendicular at each point could make neighbouring rings jump round and twist
        // the tube.
        normal = i == 0 ? anyPerpendicular (tangent) : normalised (normal - tangent * dot (normal, tangent));
        const Vec3 binormal = cross (tangent, normal);
        std::vector<Vec3> ring;
        for (int s = 0; s < sides; ++s)
        {
            const float a = twoPi * (float) s / (float) sides;
            ring.push_back (points[i] + (normal * std::cos (a) + binormal * std::sin (a)) * radii[i]);
        }
        rows.push_back (std::move (ring));
    }
    // Taken before grid appends, so the caps can find their rings: with 6 sides and 4 points the
    // last ring starts at first + 18.
    const uint32_t first = (uint32_t) vertices.size();
    grid (rows, points, std::vector<Paint> (n, paint), along);
    if (capped)
    {
        std::vector<uint32_t> start, end;
        for (int s = 0; s < sides; ++s)
        {
            start.push_back (first + (uint32_t) s);
            end.push_back (first + (uint32_t) ((n - 1) * (std::size_t) sides + (std::size_t) s));
        }
        fan (start, points.front(), normalised (points.front() - points[1]), paint, 0.0f);
        fan (end, points.back(), normalised (points.back() - points[n - 2]), paint, 1.0f);
    }
}

void MeshBuilder::tube (const std::vector<Vec3>& points, float radius, int sides, const Paint& paint, bool capped)
{
    tube (points, std::vector<float> (points.size(), radius), sides, paint, capped);
}

// Corners go round the edge in order. The normal comes from the corner at a alone, so the four
// should lie in one plane.
void MeshBuilder::quad (const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Paint& paint)
{
    const Vec3 n = normalised (cross (b - a, d - a));
    const uint32_t i = addVertex (a, n, paint, 0), j = addVertex (b, n, paint, 0);
    const uint32_t k = addVertex (c, n, paint, 0), l = addVertex (d, n, paint, 0);
    indices.insert (indices.end(), { i, j, k, i, k, l });
}

std::vector<uint8_t> MeshBuilder::bytes() const
{
    std::vector<uint8_t> out;
    out.reserve (sky::meshHeaderSize + vertices.size() * sky::meshVertex::size + indices.size() * 4);
    // The explicit length 8 keeps the closing zero byte, which a view of the bare literal would
    // drop.
    for (char c : std::string_view ("CBMESH1\0", 8))
        out.push_back ((uint8_t) c);
    putU32 (out, (uint32_t) vertices.size());
    putU32 (out, (uint32_t) indices.size());
    for (const auto& v : vertices)
    {
        for (float f : v.position)
            putF32 (out, f);
        for (float f : v.normal)
            putF32 (out, f);
        putF32 (out, v.u);
        putF32 (out, v.v);
        // Eight floats make 32 bytes; four paint bytes and four zeros bring each vertex to 40.
        out.insert (out.end(), { v.paint.r, v.paint.g, v.paint.b, (uint8_t) v.paint.kind, 0, 0, 0, 0 });
    }
    for (uint32_t i : indices)
        putU32 (out, i);
    return out;
}

} // namespace lumeral::meshgen
