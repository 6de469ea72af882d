// The spin parts: a hub and blades in the x-z plane, thin along +Y, the axis they turn about.
#include "CraftModel.h"

#include <cmath>

namespace lumeral::meshgen
{
namespace
{
constexpr float twoPi = 6.28318530717958647692f;

/** A blade frame: x along the blade (radial in x-z), y across it, z along the turning axis. */
Frame bladeFrame (float angle, float pitch)
{
    // Both across and axis are perpendicular to radial, so pitching y between them keeps the frame
    // orthonormal. At angle 0 and pitch 0, y is (0, 0, 1) and z is (0, -1, 0), which puts the
    // plate's thickness on the turning axis.
    Frame f;
    const Vec3 radial { std::cos (angle), 0, std::sin (angle) };
    const Vec3 across { -std::sin (angle), 0, std::cos (angle) };
    const Vec3 axis { 0, 1, 0 };
    f.x = radial;
    // Pitched: the blade's face leans between the turning plane and the axis.
    f.y = normalised (across * std::cos (pitch) + axis * std::sin (pitch));
    f.z = cross (f.x, f.y);
    return f;
}

// The outline must stay convex, because prism fans its faces from the first point. A blade is
// rootChord wide at its root and at 0.55 of the radius, then narrows to half of tipChord; for
// radius 3.2 it runs from 0.384 to 3.264 and is 0.112 thick.
void blades (MeshBuilder& mesh, int count, float radius, float rootChord, float tipChord, float pitch, const Paint& paint)
{
    for (int i = 0; i < count; ++i)
    {
        const float angle = twoPi * (float) i / (float) count;
        const float r0 = radius * 0.12f;
        mesh.prism (bladeFrame (angle, pitch),
                    { { r0, -rootChord * 0.4f }, { radius * 0.55f, -rootChord * 0.5f }, { radius, -tipChord * 0.3f },
                      { radius * 1.02f, tipChord * 0.2f }, { radius * 0.55f, rootChord * 0.5f }, { r0, rootChord * 0.6f } },
                    radius * 0.035f, paint);
    }
}

// Radius 0 at both ends closes the surface. The +Y end is drawn out further: a length of 1.6 spans
// -0.8 to 0.88.
void hub (MeshBuilder& mesh, float radius, float length, const Paint& paint)
{
    Frame f = Frame::along ({ 0, 0, 0 }, { 0, 1, 0 });
    mesh.lathe (f, { { -length * 0.5f, 0.0f, paint }, { -length * 0.45f, radius * 0.7f, paint }, { -length * 0.2f, radius, paint },
                     { length * 0.2f, radius, paint }, { length * 0.4f, radius * 0.6f, paint }, { length * 0.55f, 0.0f, paint } },
                12);
}

// Replaces the whole description. Its wording depends on hub and bladeFrame both using +Y as the
// axis.
void describe (CraftModel& m, const std::string& what)
{
    m.text.description = { what, "Built round its own origin; it turns about its own +Y, which the craft's spin line",
                           "turns onto the axis it names." };
}
} // namespace

// The hub gives 6 rings of 12, or 72 vertices, and each blade 36, so this mesh has 216.
CraftModel buildCaravanProp()
{
    CraftModel m;
    m.stem = "caravan_prop";
    describe (m, "caravan_prop: the four-bladed pusher propeller of the caravan's engine pods, 3.2 m across each blade.");
    hub (m.mesh, 0.55f, 1.6f, metal (0x6B655E));
    blades (m.mesh, 4, 3.2f, 0.9f, 0.5f, 0.35f, painted (0x3B332C));
    return m;
}

CraftModel buildAcidBargeProp()
{
    CraftModel m;
    m.stem = "acid_barge_prop";
    describe (m, "acid_barge_prop: the barge's three-bladed stern propeller, 3.8 m blades, rust-red tips.");
    hub (m.mesh, 0.7f, 2.0f, metal (0x5D5A55));
    blades (m.mesh, 3, 3.8f, 1.3f, 0.7f, 0.3f, painted (0x4A2A22));
    return m;
}

// A pitch of 0.12 radians, about 7 degrees, leaves these blades nearly flat in the turning plane.
CraftModel buildGreenhouseProp()
{
    CraftModel m;
    m.stem = "greenhouse_prop";
    describe (m, "greenhouse_prop: the long two-bladed lifting rotor on each of the greenhouse's corner masts.");
    hub (m.mesh, 0.5f, 1.2f, metal (0x8B8F88));
    blades (m.mesh, 2, 7.0f, 1.0f, 0.6f, 0.12f, painted (0xE8E6DA));
    return m;
}

// Holds the hub and blades only; the duct is not part of this mesh.
CraftModel buildAirshipCityFan()
{
    CraftModel m;
    m.stem = "airship_city_fan";
    describe (m, "airship_city_fan: a ducted five-bladed fan of the floating city's rim, 5 m across inside its duct.");
    hub (m.mesh, 0.8f, 2.0f, metal (0x595550));
    blades (m.mesh, 5, 4.6f, 1.4f, 1.0f, 0.5f, metal (0x7A746C));
    return m;
}

} // namespace lumeral::meshgen
