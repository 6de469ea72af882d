/*
 * Loads a craft with its spin parts and draws them as one picture. renderCraft first turns the
 * craft's axes to the view, then fits the scale to the main mesh's widened bounds, and only then
 * sets up the raster, which the main mesh and each spin part share.
 */
#include "CraftViews.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumeral::meshpreview
{

LoadedCraft loadCraft (const std::string& stem, const std::function<std::vector<uint8_t> (const std::string&)>& load)
{
    LoadedCraft craft;
    craft.mesh = sky::parseMesh (load (stem + ".mesh"));
    craft.text = sky::parseMeshText (load (stem + ".txt"));
    for (const auto& part : craft.text.spins)
    {
        LoadedCraft::Spin spin { sky::parseMesh (load (part.file)), part };
        // A spin part that does not parse is left out, while the main mesh is kept either way with
        // its own ok flag.
        if (spin.mesh.ok)
            craft.spins.push_back (std::move (spin));
    }
    return craft;
}

RasterPicture renderCraft (const LoadedCraft& craft, const CraftView& view, int width, std::pair<float, float>* anchor,
                           float* craftPixels)
{
    // The craft's frame (nose toward -y, z up) turned to the view: x = f y, y = z, z = f x.
    const float f = view.facesRight ? -1.0f : 1.0f;
    // Stored column by column. Since f appears twice, the determinant stays +1 and facing right
    // turns the craft instead of mirroring it: with f = -1 the nose at -y lands on +x.
    const Mat3 frame { { 0, 0, f, f, 0, 0, 0, 1, 0 } };
    const Mat3 orientation = sky::multiplyMat3 (sky::rotationAboutX (view.tilt), sky::multiplyMat3 (sky::rotationAboutY (view.turn), frame));

    const auto& lo = craft.mesh.boundsMin;
    const auto& hi = craft.mesh.boundsMax;
    // The margin takes in what the bending channels may swing out.
    float reach = 2.0f;
    for (const auto& c : craft.text.channels)
        reach = std::max (reach, std::fabs (c.amp) + 2.0f);

    // Frame the eight corners of the widened bounds.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    const Vec3 centre { (lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2 };
    for (int k = 0; k < 8; ++k)
    {
        const Vec3 corner { (k & 1) ? hi[0] + reach : lo[0] - reach, (k & 2) ? hi[1] + reach : lo[1] - reach,
                            (k & 4) ? hi[2] + reach : lo[2] - reach };
        const Vec3 p = sky::applyMat3 (orientation, { corner[0] - centre[0], corner[1] - centre[1], corner[2] - centre[2] });
        minX = std::min (minX, p[0]);
        maxX = std::max (maxX, p[0]);
        minY = std::min (minY, p[1]);
        maxY = std::max (maxY, p[1]);
    }
    // A reach of at least 2 keeps this width above zero even for a flat mesh. With x from -50 to
    // 50 and a width of 400, scale is 4 and cx is 200.
    const float scale = (float) width / (maxX - minX);
    const int height = std::max (8, (int) std::ceil ((maxY - minY) * scale));
    const float cx = -minX * scale, cy = maxY * scale;

    MeshRaster raster (width, height, 3);
    raster.setView (orientation, centre, scale, cx, cy);
    raster.draw (craft.mesh, &craft.text, view.time);
    for (const auto& spin : craft.spins)
    {
        const auto& s = spin.part;
        // Dropping whole turns keeps the angle small and precise: 6.25 turns become a quarter
        // turn.
        const float angle = 6.28318531f * std::fmod (s.turnsPerSecond * view.time, 1.0f);
        raster.draw (spin.mesh, nullptr, 0.0f, sky::rotationTo (angle, { s.ax, s.ay, s.az }), { s.x, s.y, s.z });
    }
    // The band is 60 deep or 0.35 of the larger horizontal extent, whichever is more, but never
    // reaches below the mesh.
    if (anchor != nullptr)
    {
        // The body's centre: the middle of the bounds, in height the middle of the top 60 m.
        const float top = std::max (hi[2] - std::max (60.0f, 0.35f * std::max (hi[0] - lo[0], hi[1] - lo[1])), lo[2]);
        *anchor = raster.project ({ centre[0], centre[1], (top + hi[2]) / 2 });
    }
    // Leaves out the margin and the turn, so it is the craft's own extent in pixels.
    if (craftPixels != nullptr)
        *craftPixels = std::max (hi[0] - lo[0], hi[1] - lo[1]) * scale;
    return raster.picture();
}

} // namespace lumeral::meshpreview
