// The caravan: a lead airship with a long cabin and two pusher engines, towing a train of three
// cargo balloons on sagging lines, mooring ropes hanging from its nose and cabin.
#include "CraftModel.h"
#include "CraftParts.h"

#include <algorithm>
#include <cmath>

namespace lumeral::meshgen
{
namespace
{
// Both ends of the weight ramp, 170 m apart along y. buildCaravan writes the same two values into
// the text as the hook and train_end lines, so change them here and mesh and text stay in step.
constexpr float hookY = 62.0f, trainEndY = 232.0f;

/** The train's bending weight: 0 at the hook, 1 at the train's end. */
float trainWeight (const Vec3& p, float)
{
    // The clamp keeps whatever lies ahead of the hook at 0. A point at y 146, the middle balloon's
    // centre, gets 84 / 170 = 0.49. The unnamed float is there to fit the weight function that
    // setBend takes.
    return std::clamp ((p[1] - hookY) / (trainEndY - hookY), 0.0f, 1.0f);
}

void leadEnvelope (MeshBuilder& mesh)
{
    const Paint cream = painted (0xE3D2AE), band = painted (0x7A2E2A), brass = metal (0xB38A4A);
    // Paint is chosen per ring, so a band shows only where a ring lands inside its range. With 64
    // steps, rings 14 to 16 fall in the front band and ring 45 alone in the rear one; a lower ring
    // count can lose a band.
    airshipEnvelope (mesh, { 0, 0, 0 }, 120.0f, 15.0f, 64, 44, [&] (float s) {
        if (s < 0.025f)
            return brass;
        if ((s > 0.11f && s < 0.15f) || (s > 0.78f && s < 0.81f))
            return band;
        return cream;
    });
    tailFins (mesh, { 0, 0, 0 }, 120.0f, 15.0f, 4, 14.0f, painted (0x7A2E2A));
}

/** A rounded cabin cross-section: half width w, half height h, centred at (x, z). */
std::vector<Vec3> cabinSection (float y, float w, float h, float z)
{
    std::vector<Vec3> ring;
    // Each section has the same 16 points, starting from +x and without repeating the first, so
    // point k of one section lines up with point k of the next when they are lofted.
    for (int k = 0; k < 16; ++k)
    {
        const float a = 6.28318531f * (float) k / 16.0f;
        const float c = std::cos (a), s = std::sin (a);
        // A superellipse: flat sides, rounded corners.
        const float sx = std::copysign (std::pow (std::fabs (c), 0.6f), c), sz = std::copysign (std::pow (std::fabs (s), 0.6f), s);
        // The power works on the absolute value because a negative base with a fractional exponent
        // gives NaN; copysign puts the side back. At 45 degrees 0.707 becomes 0.81, which pushes
        // the corner outward from an ellipse.
        ring.push_back ({ w * sx, y, z + h * sz });
    }
    return ring;
}

void cabin (MeshBuilder& mesh)
{
    const float z = -19.0f;
    std::vector<std::vector<Vec3>> sections;
    for (int k = 0; k <= 20; ++k)
    {
        const float t = (float) k / 20.0f;
        const float y = -24.0f + 40.0f * t;
        // From t of about 0.85 the min holds the angle at pi, so the last three sections, y 12 to
        // 16, keep the 0.3 minimum size. In float the sine of that angle can fall just below zero,
        // and the max keeps the square root from returning NaN.
        const float taper = std::sqrt (std::max (0.0f, std::sin (3.14159265f * std::min (1.0f, t * 1.15f + 0.02f))));
        sections.push_back (cabinSection (y, 0.3f + 4.0f * taper, 0.3f + 3.2f * taper, z));
    }
    mesh.loft (sections, painted (0x5B3A29));

    // A row of lit windows along each side and a glazed front.
    for (float side : { -1.0f, 1.0f })
    {
        for (int w = 0; w < 9; ++w)
        {
            const float y0 = -15.0f + 3.2f * (float) w, y1 = y0 + 2.0f;
            // Just outside the cabin's widest half width of 0.3 + 4.0 = 4.3, so the hull does not
            // cover the panes there.
            const float x = side * 4.32f;
            mesh.quad ({ x, y0, z + 0.2f }, { x, y1, z + 0.2f }, { x, y1, z + 1.6f }, { x, y0, z + 1.6f }, lamp (0xFFC46B));
        }
    }
    mesh.quad ({ -2.2f, -22.2f, z - 0.5f }, { 2.2f, -22.2f, z - 0.5f }, { 2.0f, -20.8f, z + 1.9f }, { -2.0f, -20.8f, z + 1.9f },
               glass (0x9FD3E6));

    // Struts up to the envelope.
    for (float y : { -16.0f, 8.0f })
        for (float side : { -1.0f, 1.0f })
            mesh.tube ({ { side * 2.5f, y, z + 3.0f }, { side * 5.0f, y, -13.2f } }, 0.3f, 6, metal (0x6B655E));

    // Navigation lamps at the cabin's ends, red to port and green to starboard.
    mesh.ellipsoid (Frame { { -4.0f, -20.5f, z }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } }, { 0.45f, 0.45f, 0.45f }, lamp (0xFF3A22), 8, 5);
    mesh.ellipsoid (Frame { { 4.0f, -20.5f, z }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } }, { 0.45f, 0.45f, 0.45f }, lamp (0x3AFF6A), 8, 5);
}

void enginePods (MeshBuilder& mesh, CraftText& text)
{
    for (float side : { -1.0f, 1.0f })
    {
        const Vec3 pod { side * 12.5f, 9.0f, -15.0f };
        Frame f;
        f.origin = pod;
        mesh.ellipsoid (f, { 1.9f, 5.0f, 1.9f }, metal (0x8C8C94), 16, 10);
        mesh.tube ({ { side * 3.4f, 6.0f, -18.0f }, { side * 11.0f, 8.0f, -15.4f } }, 0.45f, 6, metal (0x6B655E));
        mesh.tube ({ { side * 5.5f, 10.0f, -12.6f }, { side * 11.8f, 10.0f, -14.2f } }, 0.35f, 6, metal (0x6B655E));
        // The propeller is a separate mesh placed by this spin line. It sits 5.6 m aft of the
        // pod's centre, 0.6 m clear of the pod's 5 m half length, and the sign of side makes the
        // two turn opposite ways about y.
        text.spins.push_back ({ "caravan_prop.mesh", pod[0], pod[1] + 5.6f, pod[2], 0, 1, 0, side * 4.0f });
    }
}

void mooringRopes (MeshBuilder& mesh)
{
    // The phase is added to the channel number in the vertex, so 0.45 on channel 1 is stored as
    // 1.45. It has to stay below 1, or the rope would read as another channel. Different phases
    // keep the ropes from swinging together.
    const struct { Vec3 root; float drop; Vec3 lean; float phase; } ropes[] = {
        { { 0, -52, -6.5f }, 22.0f, { 0, 3, 0 }, 0.1f },
        { { 0, -23.5f, -21.5f }, 26.0f, { 1, 2, 0 }, 0.45f },
        { { 0, 15.0f, -21.0f }, 19.0f, { -1, 3, 0 }, 0.8f },
    };
    for (const auto& r : ropes)
    {
        mesh.setBend ({ 1, r.phase, {} });
        mesh.tube (hangingStrand (r.root, r.drop, r.lean, 14), 0.25f, 6, painted (0x3A3028));
        // A small weight at the rope's end, swinging with it.
        mesh.setBend ({ 1, r.phase, [] (const Vec3&, float) { return 1.0f; } });
        Frame f;
        // The rope's end: root, less the drop, plus the whole lean. The first rope's weight lands
        // at (0, -49, -28.5). The constant bend weight of 1 moves the ellipsoid as one piece
        // instead of stretching it.
        f.origin = r.root + Vec3 { 0, 0, -r.drop } + r.lean;
        mesh.ellipsoid (f, { 0.6f, 0.6f, 0.9f }, metal (0x4A4440), 8, 5);
    }
    // The bend is state held by the builder and applies to whatever is added next, so it is
    // cleared before another part can pick it up.
    mesh.clearBend();
}

void cargoTrain (MeshBuilder& mesh, CraftText& text)
{
    const struct { float y; uint32_t colour; } balloons[] = { { 100.0f, 0x2F7F7A }, { 146.0f, 0xB0532E }, { 192.0f, 0xC9A23A } };
    const float length = 34.0f, radius = 9.0f, z = -2.0f;

    Vec3 previous { 0, hookY, -3.0f };
    // The lines go on channel 6 and the balloons on channel 3, hence two passes over the same
    // table. Both use trainWeight and phase 0, so a line's end and the balloon it meets get the
    // same weight.
    mesh.setBend ({ 6, 0.0f, trainWeight });
    for (const auto& b : balloons)
    {
        const Vec3 nose { 0, b.y - length * 0.5f, z };
        mesh.tube (saggingLine (previous, nose, 2.5f, 16), 0.3f, 6, painted (0x2B2622));
        // The next line starts at this balloon's tail. The first balloon spans y 83 to 117 and the
        // second begins at 129, leaving 12 m of line between them.
        previous = { 0, b.y + length * 0.5f, z };
    }

    mesh.setBend ({ 3, 0.0f, trainWeight });
    for (const auto& b : balloons)
    {
        const Vec3 centre { 0, b.y, z };
        const Paint skin = painted (b.colour), trim = painted (0x3C2C22);
        // With 28 rings only the middle one, at s 0.5, falls inside the trim range.
        airshipEnvelope (mesh, centre, length, radius, 28, 28, [&] (float s) { return s > 0.47f && s < 0.53f ? trim : skin; });
        // Starting at pi points the first of the three fins straight down; the other two rise to
        // either side.
        tailFins (mesh, centre, length, radius, 3, 6.5f, trim, 3.14159265f);
        // A cargo crate slung below on four lines.
        const float crateZ = z - radius - 6.0f;
        Frame crate;
        crate.origin = { 0, b.y, crateZ };
        mesh.box (crate, { 3.0f, 6.0f, 2.4f }, painted (0x6A4B33));
        for (float dy : { -4.5f, 4.5f })
            for (float dx : { -2.4f, 2.4f })
                mesh.tube ({ { dx, b.y + dy, crateZ + 2.4f }, { dx * 0.6f, b.y + dy * 1.2f, z - radius * 0.85f } }, 0.15f, 4,
                           painted (0x2B2622));
        // The mesh bends vertex by vertex, but the solid shape moves as one piece with the weight
        // at the balloon's centre. For the first balloon that is 38 / 170, written as 0.224.
        text.hardCapsule (0, b.y - 10.0f, z, 0, b.y + 10.0f, z, radius * 0.9f, 3, trainWeight ({ 0, b.y, z }, 0));
    }
    mesh.clearBend();
}
} // namespace

CraftModel buildCaravan()
{
    CraftModel m;
    m.stem = "caravan";
    m.text.description = {
        "caravan: an airship caravan. A 120 m lead airship (cream envelope, maroon bands, four tail fins)",
        "with a long wooden cabin under it, lit windows, two pusher engines on outriggers and three",
        "mooring ropes with weights, towing three cargo balloons (teal, rust, mustard) with crates",
        "on sagging tow lines. The train sways as channel 3 (its lines as channel 6), weighted from",
        "the hook (0) to the train's end (1); the ropes hang on channel 1.",
    };
    leadEnvelope (m.mesh);
    cabin (m.mesh);
    enginePods (m.mesh, m.text);
    mooringRopes (m.mesh);
    cargoTrain (m.mesh, m.text);

    // Channels 3 and 6 must keep equal amp, period and wave, or the tow lines would part from
    // their balloons. The radius keys repeat the tube radii used for the ropes, 0.25, and the
    // lines, 0.3.
    m.text.channels = {
        { 1, "hang", { { "amp", 2.5f }, { "period", 7.0f }, { "wave", 0.4f }, { "radius", 0.25f } } },
        { 3, "trail", { { "amp", 6.0f }, { "period", 14.0f }, { "wave", 0.6f } } },
        { 6, "trail_line", { { "amp", 6.0f }, { "period", 14.0f }, { "wave", 0.6f }, { "radius", 0.3f } } },
    };
    // The lead airship and its cabin are built without a bend, so their solid shapes name no
    // channel.
    m.text.hardCapsule (0, -55, 0, 0, 50, 0, 13.5f);
    m.text.hardCapsule (0, -22, -19, 0, 14, -19, 3.4f);
    // The same point cargoTrain starts its first line from; its z of -3 is written in both places
    // and has to match.
    m.text.hook (0, hookY, -3.0f);
    m.text.trainEnd (trainEndY);
    return m;
}

} // namespace lumeral::meshgen
