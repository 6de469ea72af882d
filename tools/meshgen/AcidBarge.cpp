// The acid barge: a rusty flat-bottomed hull carrying four tanks of glowing acid under glass
// domes, lifted by two long envelopes on rigging lines, a pilot house at the stern, and hoses
// hanging from its bottom that gulp acid from below.
#include "CraftModel.h"
#include "CraftParts.h"

#include <algorithm>
#include <cmath>

namespace lumeral::meshgen
{
namespace
{
// The hull runs along y from bow to stern, 92 units in all, with z pointing up and the deck at 0.
constexpr float bowY = -48.0f, sternY = 44.0f, deckZ = 0.0f, keelZ = -9.0f;

/** The hull's cross-section at y: a deck, sloping sides and a rounded bottom; the bow rakes up. */
std::vector<Vec3> hullSection (float y)
{
    const float t = (y - bowY) / (sternY - bowY);
    // Both factors lie between 0 and 1: bow rises over the first 22 % of the length, about 20
    // units, and stern falls to 0 over the last 6 %, about 5.5 units.
    const float bow = std::clamp (t / 0.22f, 0.0f, 1.0f), stern = std::clamp ((1.0f - t) / 0.06f, 0.0f, 1.0f);
    // This is a half-width: 0 at the bow, where the ring shrinks to a line and closes the hull, 13
    // amidships and 10.4 at the stern.
    const float width = 13.0f * std::sqrt (bow) * (0.8f + 0.2f * stern);
    // The bottom lies at -9 along most of the hull and rises to -2 at the bow tip.
    const float bottom = keelZ + (1.0f - bow) * (1.0f - bow) * 7.0f;
    const float depth = deckZ - bottom;
    std::vector<Vec3> ring;
    const int points = 24;
    // Point 0 has angle 0, so its x is exactly the half-width. The strakes and the rigging read it
    // as hullSection (y)[0][0], so the ring has to keep starting there.
    for (int k = 0; k < points; ++k)
    {
        const float a = 6.28318531f * (float) k / (float) points;
        // Powers below 1 push the cosine and sine toward ±1, which squares the circle off. The
        // sign is handled apart, because pow of a negative base with a fractional exponent gives
        // NaN.
        const float c = std::cos (a), s = std::sin (a);
        // Flat deck above, a round-cornered trapezoid below.
        const float sx = std::copysign (std::pow (std::fabs (c), 0.35f), c);
        const float sz = s > 0 ? std::pow (s, 0.25f) : -std::pow (-s, 0.45f);
        // Below the middle the sides draw in, down to 0.82 of the width at the very bottom;
        // halfway, at s = -0.5, the factor is 0.91.
        const float x = width * sx * (s < 0 ? 0.82f + 0.18f * (1.0f + s) : 1.0f);
        ring.push_back ({ x, y, bottom + depth * (0.5f + 0.5f * sz) });
    }
    return ring;
}

void hull (MeshBuilder& mesh)
{
    std::vector<std::vector<Vec3>> sections;
    for (int k = 0; k <= 36; ++k)
    {
        const float t = (float) k / 36.0f;
        // Mixes 40 % smoothstep with 60 % even spacing. Sections lie about half as far apart at
        // bow and stern as amidships, where the shape changes least, and t = 0 and 1 still hit
        // both ends exactly.
        sections.push_back (hullSection (bowY + (sternY - bowY) * (t * t * (3 - 2 * t) * 0.4f + t * 0.6f)));
    }
    mesh.loft (sections, painted (0x6E2F22));
    // A rubbing strake along each side and a dark waterline band.
    for (float side : { -1.0f, 1.0f })
    {
        std::vector<Vec3> strake;
        for (int k = 0; k <= 16; ++k)
        {
            const float y = -34.0f + 76.0f * (float) k / 16.0f;
            // The strake follows the hull's half-width at each y and stands 0.25 outside it, so it
            // bends with the hull instead of cutting through it.
            strake.push_back ({ side * (hullSection (y)[0][0] + 0.25f), y, -1.2f });
        }
        mesh.tube (strake, 0.5f, 6, metal (0x3B3430));
    }
}

void acidTanks (MeshBuilder& mesh)
{
    const Vec3 places[] = { { -6.5f, -26.0f, 0 }, { 6.5f, -26.0f, 0 }, { -6.5f, -6.0f, 0 }, { 6.5f, -6.0f, 0 } };
    const Paint tank = painted (0x4F5A2A), band = metal (0x8A8C80);
    for (const Vec3& p : places)
    {
        const Frame f = Frame::along (p, { 0, 0, 1 });
        // Each profile point is a distance along the axis, then a radius. The wall ends open at
        // height 7.4; the acid and dome centred at 7.6 cover the opening.
        mesh.lathe (f, { { 0.0f, 0.0f, tank }, { 0.0f, 5.0f, tank }, { 1.5f, 5.0f, band }, { 2.0f, 5.0f, tank },
                         { 6.5f, 5.0f, tank }, { 7.0f, 5.2f, band }, { 7.4f, 5.2f, band } },
                    24);
        // The acid, glowing, under a glass dome.
        const Frame acid { p + Vec3 { 0, 0, 7.6f }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
        mesh.ellipsoid (acid, { 4.4f, 4.4f, 2.6f }, lamp (0x7CFF3A), 18, 8);
        // The glass is larger than the acid on all three axes, 4.2 against 2.6 upward, so the acid
        // stays inside it.
        mesh.ellipsoid (acid, { 5.0f, 5.0f, 4.2f }, glass (0xB8FF9A), 24, 12);
    }
    // Pipes joining the tanks toward the stern, where the pumps are.
    for (float side : { -1.0f, 1.0f })
        mesh.tube ({ { side * 6.5f, -26.0f, 6.0f }, { side * 6.5f, -6.0f, 6.0f }, { side * 4.0f, 12.0f, 3.0f },
                     { side * 3.0f, 24.0f, 1.0f } },
                   0.7f, 8, metal (0x7D7A70));
}

void liftEnvelopes (MeshBuilder& mesh)
{
    const Paint skin = painted (0x8A9A7A), stripe = painted (0xC8E03A), dark = painted (0x3F4A36);
    for (float side : { -1.0f, 1.0f })
    {
        // The envelope's place, length 88 and radius 10 are repeated in the rigging below and
        // matched by the hard capsules in buildAcidBarge; they have to change together.
        const Vec3 centre { side * 11.5f, -4.0f, 27.0f };
        airshipEnvelope (mesh, centre, 88.0f, 10.0f, 48, 32, [&] (float s) {
            if ((s > 0.2f && s < 0.24f) || (s > 0.7f && s < 0.74f))
                return stripe;
            return s < 0.03f ? dark : skin;
        });
        tailFins (mesh, centre, 88.0f, 10.0f, 3, 9.0f, dark, side * 1.5708f);
    }
    // A spar joins the two envelopes.
    for (float y : { -24.0f, 14.0f })
        mesh.tube ({ { -11.5f, y, 17.5f }, { 11.5f, y, 17.5f } }, 0.6f, 6, metal (0x55524C));

    // Rigging lines from the envelopes down to the deck edges: still lines.
    mesh.setBend ({ 7, 0.0f, {} });
    // The bend set above stays in force until clearBend, so each of the 14 lines carries channel
    // 7.
    for (float side : { -1.0f, 1.0f })
        for (int k = 0; k < 7; ++k)
        {
            const float y = -36.0f + 11.0f * (float) k;
            const float deckX = hullSection (y)[0][0] - 0.5f;
            // Turns y into a position along the envelope, which is centred at y = -4: y = -48
            // gives 0, y = 40 gives 1, and the first line at y = -36 gives about 0.14. r is the
            // envelope's radius there.
            const float r = 10.0f * envelopeShape ((y + 4.0f) / 88.0f + 0.5f);
            // The factor 0.97 ends the line slightly inside the skin, so no gap shows at the top.
            mesh.tube ({ { side * deckX, y, deckZ }, { side * 11.5f, y, 27.0f - r * 0.97f } }, 0.15f, 4, painted (0x2A2622));
        }
    // Without this the pilot house, built next, would be bent on channel 7 as well.
    mesh.clearBend();
}

void pilotHouse (MeshBuilder& mesh)
{
    Frame f;
    // Box sizes are half extents: centred at z = 4 with half height 4, the house stands on the
    // deck and ends at 8, where the roof slab begins.
    f.origin = { 0, 33.0f, 4.0f };
    mesh.box (f, { 5.0f, 4.0f, 4.0f }, painted (0x5A4A3A));
    f.origin = { 0, 33.0f, 8.3f };
    mesh.box (f, { 5.6f, 4.6f, 0.3f }, metal (0x3B3430));
    for (int w = 0; w < 4; ++w)
    {
        const float x0 = -4.0f + 2.2f * (float) w;
        // The house's front face lies at y = 29, so the panes sit 0.05 before it and do not
        // flicker against the wall. The last pane spans x from 2.6 to 4.1, inside the half-width
        // of 5.
        mesh.quad ({ x0, 28.95f, 5.0f }, { x0 + 1.5f, 28.95f, 5.0f }, { x0 + 1.5f, 28.95f, 6.8f }, { x0, 28.95f, 6.8f }, lamp (0xFFD27A));
    }
    mesh.tube ({ { 2.5f, 36.0f, 8.0f }, { 2.5f, 36.0f, 15.0f } }, 0.8f, 10, metal (0x2E2A26), true);
    mesh.ellipsoid (Frame { { 0, 33.0f, 9.6f }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } }, { 0.5f, 0.5f, 0.5f }, lamp (0xFF5A2A), 8, 5);
}

void hoses (MeshBuilder& mesh, CraftText& text)
{
    // Each hose has a phase of its own, so they do not sway and gulp in step.
    const struct { float x, y, drop, phase; Vec3 lean; } hoseList[] = {
        { -5.0f, -30.0f, 52.0f, 0.05f, { 2, -3, 0 } }, { 5.0f, -22.0f, 58.0f, 0.37f, { -1, 2, 0 } },
        { 0.0f, -10.0f, 48.0f, 0.61f, { 1, 4, 0 } },   { -5.0f, 6.0f, 55.0f, 0.83f, { -2, 1, 0 } },
        { 5.0f, 16.0f, 50.0f, 0.22f, { 2, 3, 0 } },
    };
    float lowest = 0.0f;
    for (const auto& h : hoseList)
    {
        // The root lies 0.5 above the keel, so the top of the hose is hidden in the hull.
        const Vec3 root { h.x, h.y, keelZ + 0.5f };
        mesh.setBend ({ 2, h.phase, {} });
        mesh.tube (hangingStrand (root, h.drop, h.lean, 26), 0.9f, 10, painted (0x233322));
        // The brass mouth and a drop of acid hang at the tip and move with it.
        mesh.setBend ({ 2, h.phase, [] (const Vec3&, float) { return 1.0f; } });
        // Built from the same root, drop and lean as the strand; the first hose ends at (-3, -33,
        // -60.5). The constant 1 in the bend above gives the whole mouth and drop one value, so
        // they move as a rigid piece.
        const Vec3 tip = root + Vec3 { 0, 0, -h.drop } + h.lean;
        mesh.tube ({ tip + Vec3 { 0, 0, 1.2f }, tip + Vec3 { 0, 0, -0.6f } }, 1.35f, 10, metal (0xA8843E));
        mesh.ellipsoid (Frame { tip + Vec3 { 0, 0, -1.5f }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } }, { 0.6f, 0.6f, 0.9f },
                        lamp (0x8CFF3A), 8, 5);
        // A pump housing where the hose leaves the hull.
        mesh.clearBend();
        mesh.ellipsoid (Frame { root + Vec3 { 0, 0, 0.2f }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } }, { 1.8f, 2.4f, 1.2f },
                        metal (0x4A4640), 12, 6);
        // Takes the lower edge of the brass mouth, not the drop of acid. The longest hose, 58,
        // decides it: -8.5 - 58 - 0.6 = -67.1.
        lowest = std::min (lowest, tip[2] - 0.6f);
    }
    text.hoseTipsZ (lowest);
}

// The propeller is only named here as a mesh of its own, with its place, an axis along y and a
// rate; the opposite signs make the pair turn against each other. It sits 0.5 behind the end of
// its shaft housing.
void propellers (CraftText& text)
{
    for (float side : { -1.0f, 1.0f })
        text.spins.push_back ({ "acid_barge_prop.mesh", side * 6.0f, sternY + 2.5f, -5.0f, 0, 1, 0, side * 3.0f });
}
} // namespace

CraftModel buildAcidBarge()
{
    CraftModel m;
    m.stem = "acid_barge";
    m.text.description = {
        "acid_barge: an acid barge. A rusty flat-bottomed hull 92 m long carrying four tanks of",
        "glowing acid under glass domes, lifted by two long grey-green envelopes on rigging lines",
        "(channel 7, still), with a pilot house and funnel at the stern and two stern propellers.",
        "Five hoses hang from its bottom (channel 2): they sway and gulp, a bulge running from each",
        "mouth up to the hull once a gulp period.",
    };
    // The parts may be built in another order: those that set a bend clear it again before they
    // return.
    hull (m.mesh);
    acidTanks (m.mesh);
    liftEnvelopes (m.mesh);
    pilotHouse (m.mesh);
    hoses (m.mesh, m.text);
    propellers (m.text);

    // A shaft housing behind each propeller.
    for (float side : { -1.0f, 1.0f })
        m.mesh.tube ({ { side * 6.0f, sternY - 6.0f, -5.0f }, { side * 6.0f, sternY + 2.0f, -5.0f } }, 1.0f, 10, metal (0x4A4640), true);

    // The ids must match those given to setBend, 2 for the hoses and 7 for the rigging, and the
    // radii repeat the tube radii 0.9 and 0.15 used there.
    m.text.channels = {
        { 2, "hose", { { "amp", 3.5f }, { "period", 11.0f }, { "wave", 0.7f }, { "bulge", 0.6f }, { "gulp", 3.5f }, { "radius", 0.9f } } },
        { 7, "line", { { "radius", 0.15f } } },
    };
    m.text.hardCapsule (0, bowY + 6.0f, -4.0f, 0, sternY - 4.0f, -4.0f, 11.0f);
    // Each envelope capsule's axis stops 4 units short of the envelope's ends, and its radius of
    // 9.5 stays just under the skin's 10.
    m.text.hardCapsule (-11.5f, -44.0f, 27.0f, -11.5f, 36.0f, 27.0f, 9.5f);
    m.text.hardCapsule (11.5f, -44.0f, 27.0f, 11.5f, 36.0f, 27.0f, 9.5f);
    return m;
}

} // namespace lumeral::meshgen
