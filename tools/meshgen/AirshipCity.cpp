// The floating city: a stone disc 160 m across crowded with lit houses, towers, green domes and
// a central spire, carried by a great glassy bell that pulses under it like a jellyfish, its
// tendrils trailing below, ducted fans round the rim.
#include "CraftModel.h"
#include "CraftParts.h"

#include <algorithm>
#include <cmath>

namespace lumeral::meshgen
{
namespace
{
constexpr float pi = 3.14159265358979f;
constexpr float discRadius = 80.0f;
// The bell's apex at -16 lies above the lowest point of the disc, -18, so the two overlap and no
// gap opens between them.
constexpr float bellApexZ = -16.0f, bellRimZ = -58.0f, bellRimRadius = 66.0f;

Frame at (const Vec3& p)
{
    Frame f;
    f.origin = p;
    return f;
}

// Turns the frame about z. With the angle at which a house stands on its ring, x points away from
// the city's centre and y runs along the ring.
Frame turnedAt (const Vec3& p, float angle)
{
    Frame f;
    f.origin = p;
    f.x = { std::cos (angle), std::sin (angle), 0 };
    f.y = { -std::sin (angle), std::cos (angle), 0 };
    return f;
}

void disc (MeshBuilder& mesh)
{
    const Paint stone = painted (0x8A7F74), rim = metal (0x6F6A66), under = painted (0x5E554E);
    const Frame f = Frame::along ({ 0, 0, 0 }, { 0, 0, 1 });
    // The profile begins and ends at radius 0, which closes the disc at top and bottom. Its top
    // lies at 0.6, the height on which houses, spire and domes are placed.
    mesh.lathe (f, { { 0.6f, 0.0f, stone }, { 0.6f, discRadius - 3.0f, stone }, { 0.0f, discRadius, rim },
                     { -4.0f, discRadius + 2.0f, rim }, { -7.0f, discRadius, rim }, { -11.0f, 58.0f, under },
                     { -16.0f, 24.0f, under }, { -18.0f, 0.0f, under } },
                72);
    // A parapet of lamps round the edge.
    for (int k = 0; k < 36; ++k)
    {
        const float a = 2 * pi * (float) k / 36.0f;
        mesh.ellipsoid (at ({ (discRadius - 2.0f) * std::cos (a), (discRadius - 2.0f) * std::sin (a), 1.6f }), { 0.7f, 0.7f, 0.7f },
                        lamp (0xFFD88A), 6, 4);
    }
}

/** A house: a box with a row of lit windows on its two faces that look outward. */
void house (MeshBuilder& mesh, const Vec3& base, float angle, float w, float d, float h, const Paint& wall, SeededRandom& random)
{
    // The box is centred on its frame, so the frame is raised by half the height to leave base at
    // the foot of the house.
    const Frame f = turnedAt (base + Vec3 { 0, 0, h / 2 }, angle);
    mesh.box (f, { w / 2, d / 2, h / 2 }, wall);
    // One storey per 4 units of height, and at least one. A height of 10 gives two storeys, with
    // window sills at -3 and 1 from the middle.
    const int floors = std::max (1, (int) (h / 4.0f));
    // All houses share one generator, so an added or removed draw here changes every house built
    // afterwards.
    const Paint light = lamp (random.next() < 0.5f ? 0xFFCF7A : 0xFFE6A8);
    for (int storey = 0; storey < floors; ++storey)
    {
        if (random.next() < 0.3f)
            continue;   // a dark floor
        const float z = -h / 2 + 2.0f + 4.0f * (float) storey;
        for (float side : { -1.0f, 1.0f })
        {
            // The panes stand 0.05 outside the wall, which keeps them from flickering against it.
            const float x = side * (w / 2 + 0.05f);
            mesh.quad (f.at (x, -d * 0.3f, z), f.at (x, d * 0.3f, z), f.at (x, d * 0.3f, z + 1.4f), f.at (x, -d * 0.3f, z + 1.4f), light);
        }
    }
    // A pitched roof on the low ones.
    if (h < 16.0f)
        mesh.prism (Frame { f.at (0, 0, h / 2), f.y, f.z, f.x * -1.0f },
                    { { -d / 2 - 0.3f, 0.0f }, { d / 2 + 0.3f, 0.0f }, { 0.0f, std::min (w, d) * 0.45f } }, w + 0.6f, painted (0x6E3B2C));
}

void buildings (MeshBuilder& mesh)
{
    // A fixed seed draws the same houses on each run, so the mesh changes only when the code does.
    SeededRandom random (0xC17Cu);
    const Paint walls[] = { painted (0xB9A58A), painted (0xA8927A), painted (0xC8B89C), painted (0x9A8C80), painted (0xB0A090) };
    // Houses grow lower from ring to ring, from 24 to 44 units near the spire down to 5 to 10 near
    // the rim; there are 98 in all.
    const struct { float radius; int count; float minH, maxH; } rings[] = {
        { 16.0f, 8, 24.0f, 44.0f }, { 28.0f, 14, 16.0f, 34.0f }, { 41.0f, 20, 10.0f, 22.0f }, { 54.0f, 26, 7.0f, 15.0f }, { 66.0f, 30, 5.0f, 10.0f },
    };
    // n runs on across the rings, so the five wall colours do not start again with each ring.
    int n = 0;
    for (const auto& ring : rings)
        for (int k = 0; k < ring.count; ++k)
        {
            // The shift is at most a fifth of a step either way, so neighbours on a ring stay at
            // least 0.6 of a step apart: 27 degrees on the innermost ring.
            const float a = 2 * pi * ((float) k + random.between (-0.2f, 0.2f)) / (float) ring.count;
            const float r = ring.radius + random.between (-2.5f, 2.5f);
            const float h = random.between (ring.minH, ring.maxH);
            house (mesh, { r * std::cos (a), r * std::sin (a), 0.6f }, a, random.between (5.0f, 9.0f), random.between (5.0f, 8.0f), h,
                   walls[n++ % 5], random);
        }
}

void spireAndDomes (MeshBuilder& mesh)
{
    const Paint stone = painted (0xC9BBA4), copper = metal (0x4E8C7A), gold = metal (0xC9A04A);
    const Frame up = Frame::along ({ 0, 0, 0.6f }, { 0, 0, 1 });
    // Heights count from the frame at 0.6, so the tip ends at 76.6, inside the lamp placed around
    // z = 77.
    mesh.lathe (up, { { 0.0f, 8.0f, stone }, { 30.0f, 6.0f, stone }, { 31.0f, 7.5f, stone }, { 33.0f, 5.0f, stone }, { 52.0f, 3.0f, stone },
                      { 53.0f, 4.2f, gold }, { 55.0f, 2.6f, gold }, { 74.0f, 0.6f, gold }, { 76.0f, 0.0f, gold } },
               24);
    mesh.ellipsoid (at ({ 0, 0, 77.0f }), { 1.0f, 1.0f, 1.0f }, lamp (0xFFF0C0), 8, 5);
    // Lit rings on the spire.
    for (float z : { 24.0f, 44.0f })
    {
        std::vector<Vec3> ring;
        for (int k = 0; k <= 24; ++k)
        {
            const float a = 2 * pi * (float) k / 24.0f;
            // These radii follow the spire's profile by hand: it measures about 6.4 at z = 24 and
            // 3.9 at z = 44, so the ring is half sunk in the wall. A new profile needs new radii
            // here.
            const float r = z < 30 ? 6.4f : 3.9f;
            ring.push_back ({ r * std::cos (a), r * std::sin (a), z });
        }
        mesh.tube (ring, 0.35f, 4, lamp (0xFFDFA0));
    }

    SeededRandom random (0xD03Eu);
    for (int k = 0; k < 7; ++k)
    {
        const float a = 2 * pi * ((float) k + 0.5f) / 7.0f;
        // The domes stand between 32 and 38 units out, in the space between the house rings at 28
        // and 41.
        const float r = 35.0f + random.between (-3.0f, 3.0f);
        const float radius = random.between (5.0f, 8.5f), drum = random.between (6.0f, 12.0f);
        const Frame f = Frame::along ({ r * std::cos (a), r * std::sin (a), 0.6f }, { 0, 0, 1 });
        std::vector<ProfilePoint> profile { { 0.0f, radius, stone }, { drum, radius, stone } };
        // Adds a quarter ellipse, 1.1 times as high as it is wide. Step 0 repeats the drum's top
        // edge in copper, so the colour changes sharply there, and step 8 closes the dome at
        // radius 0.
        for (int s = 0; s <= 8; ++s)
        {
            const float e = 0.5f * pi * (float) s / 8.0f;
            profile.push_back ({ drum + radius * 1.1f * std::sin (e), radius * std::cos (e), copper });
        }
        mesh.lathe (f, profile, 20);
        mesh.tube ({ f.at (0, 0, drum + radius * 1.1f), f.at (0, 0, drum + radius * 1.1f + 4.0f) }, 0.3f, 5, gold);
    }
}

void bell (MeshBuilder& mesh)
{
    // u runs from the apex (0) to the rim (1): the pulse pulls the rim in and down.
    mesh.setBend ({ 4, 0.0f, {} });
    const Frame f = Frame::along ({ 0, 0, 0 }, { 0, 0, 1 });
    std::vector<ProfilePoint> profile;
    const Paint jelly = glass (0xD8B8F0);
    for (int k = 0; k <= 24; ++k)
    {
        const float s = (float) k / 24.0f;
        // The power 0.8 widens the bell quickly below the apex. Halfway, at s = 0.5, the radius is
        // already about 52 of 66, while z has only come down to about -27.
        const float r = bellRimRadius * std::sin (0.5f * pi * std::pow (s, 0.8f));
        // The last factor is 1 at s = 1, so the profile ends exactly at bellRimZ, where the fringe
        // and the tendrils are attached.
        const float z = bellApexZ + (bellRimZ - bellApexZ) * s * s * (1.1f - 0.1f * s);
        profile.push_back ({ z, r, jelly });
    }
    mesh.lathe (f, profile, 64);
    // A glowing fringe at the rim, and ribs of light down the bell.
    for (int k = 0; k < 48; ++k)
    {
        const float a = 2 * pi * (float) k / 48.0f;
        const Vec3 p { (bellRimRadius + 0.5f) * std::cos (a), (bellRimRadius + 0.5f) * std::sin (a), bellRimZ };
        // The beads sit on the rim, so each takes the rim's value 1 as a whole and keeps its shape
        // while following the pulse.
        mesh.setBend ({ 4, 0.0f, [] (const Vec3&, float) { return 1.0f; } });
        mesh.ellipsoid (at (p), { 1.1f, 1.1f, 0.8f }, lamp (0xE0A0FF), 6, 4);
    }
    for (int k = 0; k < 12; ++k)
    {
        const float a = 2 * pi * ((float) k + 0.5f) / 12.0f;
        std::vector<Vec3> rib;
        // Starts at 1 because the profile has radius 0 at the apex, where all twelve ribs would
        // run into one another.
        for (int j = 1; j <= 24; ++j)
        {
            const auto& p = profile[(std::size_t) j];
            rib.push_back ({ (p.r + 0.3f) * std::cos (a), (p.r + 0.3f) * std::sin (a), p.t });
        }
        // Takes the value from the distance to the axis, so 33 units out gives 0.5. The clamp is
        // needed since the ribs lie 0.3 outside the bell and pass 66 at the rim.
        mesh.setBend ({ 4, 0.0f, [] (const Vec3& q, float) {
            return std::clamp (std::sqrt (q[0] * q[0] + q[1] * q[1]) / bellRimRadius, 0.0f, 1.0f); } });
        mesh.tube (rib, 0.4f, 4, lamp (0xC890F0));
    }
    mesh.clearBend();
}

void tendrils (MeshBuilder& mesh)
{
    SeededRandom random (0x7E4Du);
    for (int k = 0; k < 22; ++k)
    {
        // The shift only goes forward, by at most 0.6 of a step, so neighbouring tendrils stay at
        // least 0.4 of a step apart.
        const float a = 2 * pi * ((float) k + random.between (0.0f, 0.6f)) / 22.0f;
        const float r = bellRimRadius - random.between (1.0f, 6.0f);
        // The root lies 1 to 6 units inside the rim and 1 above it, so the strand starts under the
        // bell's edge; the lean of 8 then carries it further inward.
        const Vec3 root { r * std::cos (a), r * std::sin (a), bellRimZ + 1.0f };
        const float drop = random.between (30.0f, 72.0f);
        mesh.setBend ({ 5, random.next() * 0.99f, {} });
        const auto strand = hangingStrand (root, drop, { -std::cos (a) * 8.0f, -std::sin (a) * 8.0f, 0 }, 24);
        std::vector<float> radii;
        // Tapers from 0.9 at the root to 0.3 at the tip, one radius per strand point. The division
        // needs a strand of at least two points.
        for (std::size_t i = 0; i < strand.size(); ++i)
            radii.push_back (0.9f - 0.6f * (float) i / (float) (strand.size() - 1));
        mesh.tube (strand, radii, 6, painted (0xC9A8E8));
    }
    mesh.clearBend();
}

void fans (MeshBuilder& mesh, CraftText& text)
{
    for (int k = 0; k < 6; ++k)
    {
        const float a = 2 * pi * ((float) k + 0.5f) / 6.0f;
        const Vec3 centre { (discRadius + 7.0f) * std::cos (a), (discRadius + 7.0f) * std::sin (a), -4.0f };
        // The duct: a ring about the fan's axis, along y, on a pylon from the rim.
        std::vector<Vec3> duct;
        // The last step repeats the first point to close the ring. All six ducts lie in the x-z
        // plane, whatever their place on the rim, because every fan turns about y.
        for (int s = 0; s <= 20; ++s)
        {
            const float e = 2 * pi * (float) s / 20.0f;
            duct.push_back (centre + Vec3 { 5.4f * std::cos (e), 0, 5.4f * std::sin (e) });
        }
        mesh.tube (duct, 0.8f, 6, metal (0x595550));
        // Scaling the centre by 78/87 gives the point in the same direction at radius 78, inside
        // the disc's edge, so the pylon starts within the stone.
        mesh.tube ({ centre * (discRadius - 2.0f) * (1.0f / (discRadius + 7.0f)) + Vec3 { 0, 0, -1.0f }, centre }, 1.0f, 6, metal (0x595550));
        // Neighbouring fans turn in opposite directions.
        text.spins.push_back ({ "airship_city_fan.mesh", centre[0], centre[1], centre[2], 0, 1, 0, k % 2 == 0 ? 1.5f : -1.5f });
    }
}
} // namespace

CraftModel buildAirshipCity()
{
    CraftModel m;
    m.stem = "airship_city";
    m.text.description = {
        "airship_city: a floating city, always seen far away. A stone disc 160 m across crowded with",
        "lit houses, copper domes and a central golden spire, carried by a great glassy bell under",
        "it that pulses like a jellyfish (channel 4, u 0 at the apex to 1 at the rim), its tendrils",
        "trailing below and following the rim (channel 5). Six ducted fans turn round the rim.",
    };
    // Houses, domes and tendrils each seed their own generator, so reordering these calls does not
    // change their shapes.
    disc (m.mesh);
    buildings (m.mesh);
    spireAndDomes (m.mesh);
    bell (m.mesh);
    tendrils (m.mesh);
    fans (m.mesh, m.text);
    // The ids are those the bell and the tendrils pass to setBend. The tendril radius 0.6 is the
    // middle of the taper from 0.9 to 0.3.
    m.text.channels = {
        { 4, "pulse", { { "amp", 0.12f }, { "period", 6.0f }, { "lift", 4.0f } } },
        { 5, "tendril", { { "amp", 5.0f }, { "period", 9.0f }, { "wave", 0.8f }, { "radius", 0.6f } } },
    };
    // Only the disc with its buildings and the body of the bell get hard shapes; the sphere's
    // radius of 50 stays inside the rim's 66, and fans and tendrils have none.
    m.text.hardCapsule (0, 0, -8.0f, 0, 0, 20.0f, discRadius);
    m.text.hardSphere (0, 0, -30.0f, 50.0f);
    return m;
}

} // namespace lumeral::meshgen
