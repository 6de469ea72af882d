/*
 * Turns a few dimensions into shared craft geometry. One radius curve drives both the envelope and
 * the fins, so fins fit a hull when both calls get the same centre, length and radius. Sagging
 * lines come back as bare points for the caller to sweep into a tube, and the seeded draws repeat
 * in the same order on each run.
 */
#include "CraftParts.h"

#include "sky/SkyRandom.h"

#include <algorithm>
#include <cmath>

namespace lumeral::meshgen
{

float envelopeShape (float s)
{
    // Outside 0 to 1 one of the powers below would have a negative base and give NaN.
    s = std::clamp (s, 0.0f, 1.0f);
    // The product is largest at s = 0.55 / 1.65, a third of the way back, where it is about 0.35.
    // Dividing by that makes the fullest radius exactly the one asked for.
    const float peak = std::pow (0.55f / 1.65f, 0.55f) * std::pow (1.1f / 1.65f, 1.1f);
    return std::pow (s, 0.55f) * std::pow (1.0f - s, 1.1f) / peak;
}

void airshipEnvelope (MeshBuilder& mesh, const Vec3& centre, float length, float radius, int rings, int segments,
                      const std::function<Paint (float s)>& paintAt)
{
    Frame f;
    f.origin = centre;
    f.x = { 1, 0, 0 };
    // Pointing y down makes x cross y equal +y of the craft, so the frame stays right-handed with
    // its axis running from nose to tail.
    f.y = { 0, 0, -1 };
    f.z = { 0, 1, 0 };
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k)
    {
        // Rings crowd toward the nose and the tail, where the surface turns fastest.
        const float s = 0.5f - 0.5f * std::cos (3.14159265f * (float) k / (float) rings);
        profile.push_back ({ (s - 0.5f) * length, radius * envelopeShape (s), paintAt (s) });
    }
    mesh.lathe (f, profile, segments);
}

void tailFins (MeshBuilder& mesh, const Vec3& centre, float length, float radius, int count, float span, const Paint& paint,
               float firstAngle)
{
    auto along = [length] (float s) { return (s - 0.5f) * length; };
    auto surface = [radius] (float s) { return radius * envelopeShape (s); };
    for (int i = 0; i < count; ++i)
    {
        const float angle = firstAngle + 6.28318531f * (float) i / (float) count;
        Frame f;
        f.origin = centre;
        f.x = { 0, 1, 0 };
        f.y = { std::sin (angle), 0, std::cos (angle) };
        f.z = cross (f.x, f.y);
        // The two inner corners sit at 0.85 and 0.5 of the hull's radius, sunk into the skin so no
        // gap shows. The outer rear corner, at 1.03, reaches 3.6 m past the tail of a 120 m hull.
        mesh.prism (f,
                    { { along (0.77f), surface (0.77f) * 0.85f }, { along (0.985f), surface (0.985f) * 0.5f },
                      { along (1.03f), span }, { along (0.9f), span * 1.02f } },
                    std::max (0.25f, radius * 0.05f), paint);
    }
}

std::vector<Vec3> saggingLine (const Vec3& a, const Vec3& b, float sag, int count)
{
    std::vector<Vec3> points;
    for (int k = 0; k < count; ++k)
    {
        // Needs a count of at least 2, since one point would divide zero by zero. The first and
        // last points fall on a and b, where the sag term is zero.
        const float t = (float) k / (float) (count - 1);
        points.push_back (lerp (a, b, t) + Vec3 { 0, 0, -4.0f * sag * t * (1.0f - t) });
    }
    return points;
}

float SeededRandom::next()
{
    return sky::drawSkyRandom (state);
}

float SeededRandom::between (float lo, float hi)
{
    return lo + (hi - lo) * next();
}

} // namespace lumeral::meshgen
