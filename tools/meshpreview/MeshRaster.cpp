/*
 * Turns indexed meshes into a premultiplied picture in two stages. draw shades each vertex once,
 * bending it first if a text is given, then rasterises solid triangles straight into the sample
 * grid and sets glass ones aside. picture blends that glass over a copy of the samples and
 * averages them down to pixels. The view is read while drawing, so setView has to come before the
 * draw calls it should affect. Greater depth means nearer to the viewer throughout.
 */
#include "MeshRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumeral::meshpreview
{
namespace
{
constexpr float twoPi = 6.28318530717958647692f;

float readFloat (const uint8_t* p)
{
    float f;
    std::memcpy (&f, p, 4);
    return f;
}

Vec3 readVec (const uint8_t* p)
{
    return { readFloat (p), readFloat (p + 4), readFloat (p + 8) };
}

Vec3 add (const Vec3& a, const Vec3& b) { return { a[0] + b[0], a[1] + b[1], a[2] + b[2] }; }
Vec3 sub (const Vec3& a, const Vec3& b) { return { a[0] - b[0], a[1] - b[1], a[2] - b[2] }; }
float dotOf (const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 unit (const Vec3& a)
{
    const float l = std::sqrt (dotOf (a, a));
    return l > 0 ? Vec3 { a[0] / l, a[1] / l, a[2] / l } : Vec3 { 0, 0, 1 };
}

// The floor keeps the result in the same cycle for negative input too: -0.25 gives 0.75, where a
// plain truncation would give -0.25.
float fract (float x) { return x - std::floor (x); }

// One beat per unit of phase: a quarter sine rises from 0 to 1 over the first 0.35, then half a
// cosine falls back to 0, passing 0.5 at phase 0.675. Both pieces meet at 1 and the ends meet at
// 0, so the motion has no jump when the phase wraps.
float pulse (float phase)
{
    const float f = fract (phase);
    return f < 0.35f ? std::sin (1.5707963f * f / 0.35f) : 0.5f + 0.5f * std::cos (3.14159265f * (f - 0.35f) / 0.65f);
}
} // namespace

// Works in the mesh's own frame, before any placement. Channels 0 and 7 leave the vertex where it
// is; the others scale their motion by u, so vertices at u = 0 get no sway.
Vec3 bentPosition (const Vec3& position, const Vec3& normal, float u, float v, const sky::MeshText& text, float time)
{
    const int c = sky::meshChannelOf (v);
    if (c == 0 || c == 7)
        return position;
    // v carries two values: the channel number and, in what is left over, a phase offset. A v of
    // 2.25 in channel 2 gives a phase of 0.25, which shifts the vertex a quarter cycle.
    const float phase = v - (float) c;
    const sky::MeshChannel& A = text.channels[(std::size_t) c];
    const float a = twoPi * (time / A.period - A.wave * u + phase);
    Vec3 p = position;
    if (c == 1 || c == 2 || c == 5)
    {
        // The power keeps the root still and lets the sway grow towards u = 1. Clamping at 0
        // matters because a negative u raised to 1.5 is not a number.
        const float wt = std::pow (std::max (u, 0.0f), 1.5f);
        p[0] += A.amp * wt * (std::cos (a) + 0.35f * std::sin (0.37f * a + 2.0f));
        p[1] += A.amp * wt * (std::sin (a) + 0.35f * std::cos (0.29f * a));
        if (c == 2)
        {
            // A narrow bulge pushes the surface out along its normal and runs from u = 1 down to u
            // = 0 once per gulp: at g = 0.25 it is centred on u = 0.75. At 0.035 from its centre
            // it has fallen to about 0.37 of its height.
            const float g = fract (time / text.channels[2].gulp + phase);
            const float b = (u - (1.0f - g)) / 0.035f;
            const float bump = A.extra * std::exp (-b * b);
            p = add (p, { normal[0] * bump, normal[1] * bump, normal[2] * bump });
        }
        if (c == 5)
        {
            // Borrows channel 4's amplitude and period, so these vertices draw in towards the axis
            // by the same factor as a channel 4 vertex at u = 1. Using channel 5's own values
            // would let the two drift apart.
            const float k = 1.0f - text.channels[4].amp * pulse (time / text.channels[4].period);
            p[0] *= k;
            p[1] *= k;
        }
    }
    else if (c == 3 || c == 6)
    {
        p[0] += A.amp * u * std::sin (a);
        p[2] += A.amp / 3.0f * u * std::sin (1.3f * a + 1.0f);
    }
    else if (c == 4)
    {
        const float k = pulse (time / A.period);
        p[0] *= 1.0f - A.amp * k * u;
        p[1] *= 1.0f - A.amp * k * u;
        p[2] -= A.extra * k * u;
    }
    return p;
}

MeshRaster::MeshRaster (int w, int h, int ss)
    : width (w), height (h), supersample (ss), sampleWidth (w * ss), sampleHeight (h * ss),
      samples ((std::size_t) (w * ss) * (std::size_t) (h * ss))
{
}

// Applies to later calls; triangles already drawn keep the view they were shaded with.
void MeshRaster::setView (const Mat3& o, const Vec3& c, float pixelsPerMetre, float x, float y)
{
    orientation = o;
    centre = c;
    scale = pixelsPerMetre;
    cx = x;
    cy = y;
}

// Gives picture pixels, not samples, and flips y because rows count downwards. With a scale of 10
// and the centre at (100, 50), a point 2 right and 1 up in the view lands on (120, 40).
std::pair<float, float> MeshRaster::project (const Vec3& craftPoint) const
{
    const Vec3 p = sky::applyMat3 (orientation, sub (craftPoint, centre));
    return { cx + scale * p[0], cy - scale * p[1] };
}

MeshRaster::ShadedVertex MeshRaster::shade (const uint8_t* vertex, const sky::MeshText* text, float time, const Mat3& placement,
                                            const Vec3& offset) const
{
    Vec3 position = readVec (vertex + sky::meshVertex::position);
    const Vec3 normal = readVec (vertex + sky::meshVertex::normal);
    if (text != nullptr)
        position = bentPosition (position, normal, readFloat (vertex + sky::meshVertex::uv), readFloat (vertex + sky::meshVertex::uv + 4),
                                 *text, time);
    // Normals take the two rotations without the offset or centre, which would tilt a direction.
    const Mat3 toView = sky::multiplyMat3 (orientation, placement);
    const Vec3 p = sky::applyMat3 (orientation, sub (add (sky::applyMat3 (placement, position), offset), centre));
    Vec3 n = unit (sky::applyMat3 (toView, normal));
    if (n[2] < 0.0f)
        n = { -n[0], -n[1], -n[2] };   // both faces lit

    const auto kind = (sky::MeshMaterial) vertex[sky::meshVertex::kind];
    const float base[3] = { vertex[sky::meshVertex::colour] / 255.0f, vertex[sky::meshVertex::colour + 1] / 255.0f,
                            vertex[sky::meshVertex::colour + 2] / 255.0f };
    // A soft key light from the upper front, and the low sun behind the craft burning its rims.
    const Vec3 key = unit ({ -0.35f, 0.65f, 0.68f });
    const float diffuse = std::max (dotOf (n, key), 0.0f);
    // Zero where the surface faces the viewer and 1 at the silhouette; the cube keeps it near the
    // edge, so n[2] = 0.5 gives just 0.125.
    const float rim = std::pow (1.0f - std::clamp (n[2], 0.0f, 1.0f), 3.0f);
    const float dawn[3] = { 1.0f, 0.56f, 0.28f };
    const float sky[3] = { 0.55f, 0.45f, 0.62f };

    // x and y are in samples, hence the extra factor, while z stays in view units because it
    // serves for depth comparison alone.
    ShadedVertex out { (cx + scale * p[0]) * (float) supersample, (cy - scale * p[1]) * (float) supersample, p[2], 0, 0, 0, 1, false };
    float* channels[3] = { &out.r, &out.g, &out.b };
    for (int i = 0; i < 3; ++i)
    {
        // Sums may pass 1, so the clamp comes last. Metal adds a highlight to this value, while
        // glass and lamps replace it.
        float c = base[i] * (0.42f + 0.7f * diffuse) + dawn[i] * rim * 0.55f;
        if (kind == sky::MeshMaterial::metal)
            c += dawn[i] * std::pow (std::max (dotOf (n, unit ({ 0.3f, 0.5f, 0.8f })), 0.0f), 24.0f) * 0.6f;
        else if (kind == sky::MeshMaterial::glass)
            c = base[i] * 0.45f + sky[i] * (0.25f + 0.5f * rim);
        else if (kind == sky::MeshMaterial::lamp)
            c = std::min (1.0f, base[i] * 1.25f + 0.15f);
        *channels[i] = std::clamp (c, 0.0f, 1.0f);
    }
    if (kind == sky::MeshMaterial::glass)
    {
        // Opacity runs from 0.4 face on to 0.95 at the edge.
        out.a = std::clamp (0.4f + 0.55f * std::pow (1.0f - std::clamp (n[2], 0.0f, 1.0f), 5.0f), 0.0f, 1.0f);
        out.glass = true;
    }
    return out;
}

void MeshRaster::draw (const sky::MeshData& mesh, const sky::MeshText* text, float time, const Mat3& placement, const Vec3& offset)
{
    if (! mesh.ok)
        return;
    std::vector<ShadedVertex> shaded;
    shaded.reserve (mesh.vertexCount);
    for (uint32_t v = 0; v < mesh.vertexCount; ++v)
        shaded.push_back (shade (mesh.vertices.data() + (std::size_t) v * sky::meshVertex::size, text, time, placement, offset));

    // The bound drops one or two leftover indices at the end, and adding to i rather than
    // subtracting from the unsigned size avoids a wrap on an empty list.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    {
        const Triangle t { shaded[mesh.indices[i]], shaded[mesh.indices[i + 1]], shaded[mesh.indices[i + 2]] };
        // One glass corner makes the whole triangle glass. It has to wait, since solids drawn
        // later, even from another mesh, may still cover it or lie behind it.
        if (t[0].glass || t[1].glass || t[2].glass)
            glassTriangles.push_back (t);
        else
            fill (samples, t, false);
    }
}

// Tests each sample centre in the triangle's bounding box by barycentric weights. For corners
// (0,0), (4,0), (0,4) the area term is 16 and the centre (0.5, 0.5) gets weights 0.75, 0.125 and
// 0.125.
void MeshRaster::fill (std::vector<Sample>& target, const Triangle& t, bool blend) const
{
    const auto& [a, b, c] = t;
    // Signed: dividing by it makes the inside weights positive for either winding, so back faces
    // are drawn too. Slivers near zero are skipped before that division.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs (area) < 1e-12f)
        return;
    // The box is clamped to the grid; a triangle wholly outside leaves an empty range and the
    // loops do nothing.
    const int x0 = std::max (0, (int) std::floor (std::min ({ a.x, b.x, c.x })));
    const int x1 = std::min (sampleWidth - 1, (int) std::ceil (std::max ({ a.x, b.x, c.x })));
    const int y0 = std::max (0, (int) std::floor (std::min ({ a.y, b.y, c.y })));
    const int y1 = std::min (sampleHeight - 1, (int) std::ceil (std::max ({ a.y, b.y, c.y })));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float px = (float) x + 0.5f, py = (float) y + 0.5f;
            const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0)
                continue;
            Sample& s = target[(std::size_t) y * (std::size_t) sampleWidth + (std::size_t) x];
            // Linear weights are exact here because the view is orthographic.
            const float depth = w0 * a.z + w1 * b.z + w2 * c.z;
            const float r = w0 * a.r + w1 * b.r + w2 * c.r, g = w0 * a.g + w1 * b.g + w2 * c.g;
            const float bl = w0 * a.b + w1 * b.b + w2 * c.b, al = w0 * a.a + w1 * b.a + w2 * c.a;
            if (blend)
            {
                // The small tolerance lets glass lying on a solid surface still blend. Depth is
                // not written, so one pane does not hide another.
                if (depth < s.depth - 1e-3f)
                    continue;
                // The incoming colour is straight and is multiplied by its alpha here, which keeps
                // the stored sample premultiplied. Glass of alpha 0.4 over an empty sample leaves
                // coverage 0.4, over a solid one 1.
                s.r = r * al + s.r * (1 - al);
                s.g = g * al + s.g * (1 - al);
                s.b = bl * al + s.b * (1 - al);
                s.a = al + s.a * (1 - al);
            }
            else if (depth > s.depth)
            {
                s = { r, g, bl, 1.0f, depth };
            }
        }
}

RasterPicture MeshRaster::picture() const
{
    // Blending into a copy leaves the solid samples untouched, so more meshes can be drawn and the
    // picture taken again. Glass goes on in drawing order, not sorted by depth.
    std::vector<Sample> composed = samples;
    for (const auto& t : glassTriangles)
        fill (composed, t, true);

    RasterPicture out;
    out.width = width;
    out.height = height;
    out.rgba.assign ((std::size_t) width * (std::size_t) height * 4, 0.0f);
    // Averaging premultiplied values gives edges their coverage: with 2 by 2 samples and one of
    // them solid, the pixel's alpha is 0.25.
    const float norm = 1.0f / (float) (supersample * supersample);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float sum[4] = { 0, 0, 0, 0 };
            for (int j = 0; j < supersample; ++j)
                for (int i = 0; i < supersample; ++i)
                {
                    const Sample& s = composed[(std::size_t) (y * supersample + j) * (std::size_t) sampleWidth
                                               + (std::size_t) (x * supersample + i)];
                    sum[0] += s.r;
                    sum[1] += s.g;
                    sum[2] += s.b;
                    sum[3] += s.a;
                }
            float* p = &out.rgba[((std::size_t) y * (std::size_t) width + (std::size_t) x) * 4];
            for (int k = 0; k < 4; ++k)
                p[k] = sum[k] * norm;
        }
    return out;
}

} // namespace lumeral::meshpreview
