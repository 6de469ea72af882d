// The flying greenhouse: a glass vault with a lantern dome on a wooden deck over a boat-like
// belly, full of palms and shrubs and warm lamps, held up by four rotors on corner masts, with
// vines trailing from under the deck.
#include "CraftModel.h"
#include "CraftParts.h"

#include <algorithm>
#include <cmath>

namespace lumeral::meshgen
{
namespace
{
constexpr float pi = 3.14159265358979f;
constexpr float vaultRadius = 10.0f, vaultHalfLength = 22.0f, deckTop = 0.0f;

const Paint frameMetal = metal (0xE6E4DA);
const Paint pane = glass (0xCFEFD8);

// Angle 0 is the +x foot, pi / 2 the crown at z 10 and pi the -x foot, so 0 to pi sweeps the half
// cylinder standing on the deck.
Vec3 onVault (float angle, float y)
{
    return { vaultRadius * std::cos (angle), y, deckTop + vaultRadius * std::sin (angle) };
}

void deckAndBelly (MeshBuilder& mesh)
{
    Frame deck;
    // Box sizes are half extents, so lowering the centre by 1.25 puts the top face at deckTop and
    // the underside at -2.5.
    deck.origin = { 0, 0, deckTop - 1.25f };
    mesh.box (deck, { 13.0f, 28.0f, 1.25f }, painted (0x7B5A3C));
    Frame belly;
    // Its top stays inside the deck: only the part below shows.
    belly.origin = { 0, 0, deckTop - 6.5f };
    // It spans z -12.5 to -0.5. Although its half width of 16 exceeds the deck's 13, it is only
    // about 11.9 where it passes the deck's underside, so it does not stick out at the sides.
    mesh.ellipsoid (belly, { 16.0f, 34.0f, 6.0f }, painted (0x4E3B2E), 28, 14);
    // A railing round the deck's edge.
    std::vector<Vec3> rail;
    for (int k = 0; k <= 40; ++k)
    {
        const float a = 2 * pi * (float) k / 40.0f;
        const float c = std::cos (a), s = std::sin (a);
        // The low power squares the ellipse off into a rounded rectangle, set 0.3 m in from the
        // deck's edge. At 45 degrees each factor is 0.92 instead of 0.71. The loop runs to k 40 to
        // bring the rail round to its start.
        rail.push_back ({ 12.7f * std::copysign (std::pow (std::fabs (c), 0.25f), c), 27.7f * std::copysign (std::pow (std::fabs (s), 0.25f), s),
                          deckTop + 1.2f });
    }
    mesh.tube (rail, 0.15f, 4, frameMetal);
}

void vault (MeshBuilder& mesh)
{
    const int around = 10, along = 11;
    for (int j = 0; j < along; ++j)
    {
        // Each row is 44 / 11 = 4 m long. The end of one row and the start of the next come from
        // the same expression, so neighbouring panes share their corners without a crack.
        const float y0 = -vaultHalfLength + 2 * vaultHalfLength * (float) j / (float) along;
        const float y1 = -vaultHalfLength + 2 * vaultHalfLength * (float) (j + 1) / (float) along;
        for (int i = 0; i < around; ++i)
        {
            const float a0 = pi * (float) i / (float) around, a1 = pi * (float) (i + 1) / (float) around;
            mesh.quad (onVault (a0, y0), onVault (a1, y0), onVault (a1, y1), onVault (a0, y1), pane);
        }
    }
    // Arched ribs across, purlins along.
    for (int j = 0; j <= along; ++j)
    {
        const float y = -vaultHalfLength + 2 * vaultHalfLength * (float) j / (float) along;
        std::vector<Vec3> arch;
        // The arch has 12 chords where the glass has 10, so the two do not coincide, but they part
        // by at most 10 * (1 - cos 9 degrees) = 0.12 m, which the tube's 0.18 radius covers.
        for (int i = 0; i <= 12; ++i)
            arch.push_back (onVault (pi * (float) i / 12.0f, y) * 1.0f + Vec3 { 0, 0, 0 });
        mesh.tube (arch, 0.18f, 5, frameMetal);
    }
    for (int i = 0; i <= around; i += 2)
    {
        const float a = pi * (float) i / (float) around;
        mesh.tube ({ onVault (a, -vaultHalfLength), onVault (a, vaultHalfLength) }, 0.14f, 4, frameMetal);
    }
    // Glazed end walls.
    for (float y : { -vaultHalfLength, vaultHalfLength })
        for (int i = 0; i < around; ++i)
        {
            const Vec3 centre { 0, y, deckTop };
            const Vec3 a = onVault (pi * (float) i / (float) around, y), b = onVault (pi * (float) (i + 1) / (float) around, y);
            // Each wedge of the end wall is really a triangle. The fourth corner is moved 0.01 m
            // from the centre toward b so that no two corners of the quad coincide.
            mesh.quad (centre, a, b, lerp (centre, b, 0.001f), pane);
        }
}

void lantern (MeshBuilder& mesh)
{
    // Heights below are measured from this point at z 9.4: the dome springs at 12.4, tops out at
    // 18.4, and the lamp hangs on the finial at 21.3.
    const Vec3 base { 0, 0, deckTop + vaultRadius - 0.6f };
    // A drum of panes, then the dome on it, ribbed.
    const Frame drum = Frame::along (base, { 0, 0, 1 });
    mesh.lathe (drum, { { 0.0f, 6.0f, pane }, { 3.0f, 6.0f, pane } }, 16);
    std::vector<ProfilePoint> dome;
    for (int k = 0; k <= 8; ++k)
    {
        const float a = 0.5f * pi * (float) k / 8.0f;
        // A quarter circle that starts at the drum's upper edge, 3 m up with radius 6, and closes
        // to almost nothing at 9 m.
        dome.push_back ({ 3.0f + 6.0f * std::sin (a), 6.0f * std::cos (a), pane });
    }
    mesh.lathe (drum, dome, 16);
    for (int r = 0; r < 16; ++r)
    {
        const float a = 2 * pi * (float) r / 16.0f;
        std::vector<Vec3> rib;
        // The foot of the rib; the loop then begins at the drum's top. The radius of 6.05 keeps
        // the ribs just outside the 6 m glass.
        rib.push_back (drum.at (6.05f * std::cos (a), 6.05f * std::sin (a), 0.0f));
        for (int k = 0; k <= 8; ++k)
        {
            const float e = 0.5f * pi * (float) k / 8.0f;
            const float r0 = 6.05f * std::cos (e);
            rib.push_back (drum.at (r0 * std::cos (a), r0 * std::sin (a), 3.0f + 6.0f * std::sin (e)));
        }
        mesh.tube (rib, 0.15f, 4, frameMetal);
    }
    // A finial with a lamp.
    mesh.tube ({ drum.at (0, 0, 9.0f), drum.at (0, 0, 11.5f) }, 0.25f, 6, frameMetal);
    mesh.ellipsoid (Frame { drum.at (0, 0, 11.9f), { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } }, { 0.55f, 0.55f, 0.55f }, lamp (0xFFE9B0), 8, 5);
}

void plants (MeshBuilder& mesh)
{
    // The fixed seed gives the same plants each time. All draws come from one sequence, so adding,
    // removing or reordering one changes what follows it. The draws inside braces run left to
    // right by the language's rules, which plain function arguments would not guarantee.
    SeededRandom random (0x6EE4A5u);
    const Paint trunk = painted (0x6B4A2E);
    const Paint leaves[] = { painted (0x3F7A3A), painted (0x5C9A40), painted (0x2F6A4A), painted (0x7AA848) };
    for (int k = 0; k < 11; ++k)
    {
        // Each plant gets its own slot of 36 / 11 = 3.27 m along the deck and lands within the
        // middle 80 percent of it, so trunks are spread out rather than bunched. The first one
        // falls between y -17.7 and -15.1.
        const float y = -18.0f + 36.0f * ((float) k + random.between (0.1f, 0.9f)) / 11.0f;
        const float x = random.between (-5.5f, 5.5f);
        // Crowns stay under the glass: the vault is lower away from its middle.
        const float room = std::sqrt (vaultRadius * vaultRadius - x * x) - 3.0f;
        // In the middle room is 7 m; at x 5.5 it is 8.35 - 3 = 5.35 m, so a drawn height of 8 is
        // cut to that.
        const float height = std::min (random.between (3.0f, 9.0f), room);
        const Vec3 root { x, y, deckTop };
        const Vec3 top = root + Vec3 { random.between (-0.8f, 0.8f), random.between (-0.8f, 0.8f), height };
        mesh.tube ({ root, lerp (root, top, 0.5f) + Vec3 { 0.3f, 0, 0 }, top }, { 0.45f, 0.35f, 0.25f }, 6, trunk);
        for (int b = 0; b < 3; ++b)
        {
            Frame crown;
            crown.origin = top + Vec3 { random.between (-1.5f, 1.5f), random.between (-1.5f, 1.5f), random.between (-0.5f, 0.8f) };
            const float size = random.between (1.8f, 3.2f);
            // The colour comes from the indices, not from a draw: the three crowns of one plant
            // take three different greens, and the next plant starts one further on.
            mesh.ellipsoid (crown, { size, size * random.between (0.8f, 1.2f), size * 0.7f }, leaves[(k + b) % 4], 10, 6);
        }
    }
    // Warm lamps hanging under the vault.
    for (int k = 0; k < 6; ++k)
    {
        // Six lamps 7 m apart, from -17.5 to 17.5, so the row is centred on the vault.
        const float y = -17.5f + 7.0f * (float) k;
        mesh.ellipsoid (Frame { { 0, y, deckTop + 7.6f }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } }, { 0.5f, 0.5f, 0.6f }, lamp (0xFFD890), 8, 5);
    }
}

void rotorMasts (MeshBuilder& mesh, CraftText& text)
{
    for (float sx : { -1.0f, 1.0f })
        for (float sy : { -1.0f, 1.0f })
        {
            const Vec3 foot { sx * 12.0f, sy * 24.0f, deckTop };
            const Vec3 head { sx * 15.5f, sy * 27.5f, deckTop + 12.0f };
            mesh.tube ({ foot, head }, 0.45f, 6, frameMetal);
            // A brace from 3 m inboard of the foot to a point 60 percent up the mast, 7.2 m above
            // the deck.
            mesh.tube ({ foot + Vec3 { -sx * 3.0f, 0, 0 }, lerp (foot, head, 0.6f) }, 0.25f, 4, frameMetal);
            mesh.ellipsoid (Frame { head, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } }, { 0.9f, 0.9f, 1.3f }, metal (0x8B8F88), 10, 6);
            // The product of the signs makes diagonal rotors turn the same way and neighbours
            // opposite ways, so the four speeds sum to zero. The rotor sits 1.1 m above the mast
            // head, within the hub's 1.3 m half height.
            text.spins.push_back ({ "greenhouse_prop.mesh", head[0], head[1], head[2] + 1.1f, 0, 0, 1, sx * sy * 2.5f });
        }
}

void vines (MeshBuilder& mesh)
{
    // A generator of its own, so changes to the plants leave the vines as they are.
    SeededRandom random (0x71E5u);
    for (int k = 0; k < 12; ++k)
    {
        const Vec3 root { random.between (-9.0f, 9.0f), random.between (-20.0f, 20.0f), deckTop - 10.5f };
        const float drop = random.between (9.0f, 26.0f);
        // Scaled to stay clearly under 1, because channel and phase share one number: channel 1
        // must not reach 2.
        const float phase = random.next() * 0.99f;
        const Vec3 lean { random.between (-2, 2), random.between (1, 4), 0 };
        mesh.setBend ({ 1, phase, {} });
        const auto strand = hangingStrand (root, drop, lean, 12);
        mesh.tube (strand, 0.2f, 5, painted (0x2E5A2A));
        // A few leaves along the vine, each swinging with its place on it.
        for (int l = 1; l < 4; ++l)
        {
            const float s = (float) l / 4.0f;
            // One weight for the whole leaf moves it as a piece, by the share its height on the
            // vine calls for. The lambda copies s, so it does not depend on the loop's variable
            // staying alive.
            mesh.setBend ({ 1, phase, [s] (const Vec3&, float) { return s; } });
            Frame leaf;
            // The lean grows with the square of s, so the vine drops steeply and drifts further
            // out lower down. With a drop of 20 and a lean of (1, 2, 0), the leaf at s 0.5 hangs
            // 10 m down, shifted by (0.25, 0.5), plus 0.5 m sideways off the stem.
            leaf.origin = root + Vec3 { 0, 0, -drop * s } + lean * (s * s) + Vec3 { 0.5f, 0, 0 };
            mesh.ellipsoid (leaf, { 0.9f, 0.5f, 0.6f }, painted (0x3F7A3A), 6, 4);
        }
    }
    // Otherwise the last leaf's weight would stay set for whatever is added next.
    mesh.clearBend();
}
} // namespace

CraftModel buildGreenhouse()
{
    CraftModel m;
    m.stem = "greenhouse";
    m.text.description = {
        "greenhouse: a flying greenhouse. A 44 m glass vault with ribbed white frames and a lantern",
        "dome on a wooden deck over a boat-like belly, full of palms and shrubs and warm lamps.",
        "Four two-bladed rotors on corner masts hold it up; vines with leaves trail from under the",
        "deck on channel 1.",
    };
    deckAndBelly (m.mesh);
    vault (m.mesh);
    lantern (m.mesh);
    plants (m.mesh);
    rotorMasts (m.mesh, m.text);
    vines (m.mesh);
    // The radius key repeats the vines' tube radius of 0.2 and has to follow it.
    m.text.channels = { { 1, "hang", { { "amp", 1.6f }, { "period", 6.0f }, { "wave", 0.5f }, { "radius", 0.2f } } } };
    // A capsule along the vault and a sphere round the lantern, reaching z 20.5 and so covering
    // the dome's top at 18.4. Neither names a channel, so both stand still.
    m.text.hardCapsule (0, -24.0f, 2.0f, 0, 24.0f, 2.0f, 11.0f);
    m.text.hardSphere (0, 0, deckTop + 14.0f, 6.5f);
    return m;
}

} // namespace lumeral::meshgen
