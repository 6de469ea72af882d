/*
 * Works out where a craft lands on the screen and fills a CraftFrame with it, by plain arithmetic
 * that keeps no state. Both mesh and sprite place the craft from its pose, gather its outer
 * corners in an Extent and let placeRectangle turn that into the clipped pixel rectangle. The
 * view's half height is a quarter of the distance, a figure CraftGl::drawMesh repeats for the
 * shader and that has to stay the same in both.
 */
#include "sky/juce/CraftFraming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lumeral::sky::craftframing
{
namespace
{
struct Extent
{
    // The limits start the wrong way round, so the first point added sets all four.
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();

    void add (float x, float y) noexcept
    {
        minX = std::min (minX, x);
        minY = std::min (minY, y);
        maxX = std::max (maxX, x);
        maxY = std::max (maxY, y);
    }
};

// The pixels the extent covers, two more on each side, clipped to the view.
void placeRectangle (CraftFrame& f, const Extent& e, int width, int height) noexcept
{
    const int x0 = std::max (static_cast<int> (std::floor (e.minX)) - 2, 0);
    const int y0 = std::max (static_cast<int> (std::floor (e.minY)) - 2, 0);
    const int x1 = std::min (static_cast<int> (std::ceil (e.maxX)) + 2, width);
    const int y1 = std::min (static_cast<int> (std::ceil (e.maxY)) + 2, height);
    f.x0 = x0;
    f.y0 = y0;
    f.width = x1 - x0;
    f.height = y1 - y0;
    // Taken from the unclipped width, so the target keeps its size while a craft crosses the edge:
    // for x from -50 to 100 in a view 800 wide, width is 102 but targetWidth is 154.
    f.targetWidth = std::max (f.width, std::min (static_cast<int> (std::ceil (e.maxX - e.minX)) + 4, width));
}
} // namespace

float reachOf (const MeshText& text) noexcept
{
    float reach = 2.0f;
    for (const auto& ch : text.channels)
        reach = std::max (reach, std::abs (ch.amp) + 2.0f);
    return reach;
}

Mat3 orientation (const CraftPose& pose) noexcept
{
    // The sign turns two axes at once, which makes a half turn and not a mirror image, so
    // triangles keep their winding.
    const float f = pose.flight.side ? -1.0f : 1.0f;
    // The craft's x onto the view's z, its y onto the view's x, its z up.
    const Mat3 frame { { 0.0f, 0.0f, f, f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f } };
    return multiplyMat3 (rotationAboutZ (pose.bank),
                         multiplyMat3 (rotationAboutX (pose.rock - 0.16f), multiplyMat3 (rotationAboutY (pose.flight.turn), frame)));
}

CraftFrame mesh (const CraftPose& pose, const MeshBounds& b, int width, int height) noexcept
{
    CraftFrame f;
    const float a = static_cast<float> (width) / static_cast<float> (height);
    const float extent = std::max (b.max[1] - b.min[1], b.max[0] - b.min[0]);
    // Only the top part of a tall mesh counts for its centre, so long hanging parts do not push
    // the body upward.
    const float top = std::max (b.max[2] - std::max (60.0f, 0.35f * extent), b.min[2]);
    // At distance d the view is d x a / 2 wide. With a = 2, size 0.1 and extent 10 the distance is
    // 100, where 10 is a tenth of the view.
    const float distance = extent / std::max (2.0f * pose.size * a / 4.0f, 0.02f);

    f.orientation = orientation (pose);
    const Vec3 centre { (b.min[0] + b.max[0]) / 2.0f, (b.min[1] + b.max[1]) / 2.0f, (top + b.max[2]) / 2.0f };
    const Vec3 turned = applyMat3 (f.orientation, centre);
    f.translation = { (2.0f * pose.x - 1.0f) * a / 4.0f * distance - turned[0], (2.0f * pose.y - 1.0f) / 4.0f * distance - turned[1],
                      -distance - turned[2] };

    const Vec3 lo { b.min[0] - b.reach, b.min[1] - b.reach, b.min[2] - b.reach };
    const Vec3 hi { b.max[0] + b.reach, b.max[1] + b.reach, b.max[2] + b.reach };
    const float radius = 0.6f * std::sqrt ((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1])
                                           + (hi[2] - lo[2]) * (hi[2] - lo[2]));
    f.nearZ = std::max (distance - radius, 0.5f);
    f.farZ = distance + radius;

    Extent e;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vec3 c { (corner & 1) ? hi[0] : lo[0], (corner & 2) ? hi[1] : lo[1], (corner & 4) ? hi[2] : lo[2] };
        const Vec3 r = applyMat3 (f.orientation, c);
        const float x = r[0] + f.translation[0], y = r[1] + f.translation[1], z = r[2] + f.translation[2];
        // A corner at or behind the eye would divide by zero or swap sides, so its depth stops at
        // the near plane.
        const float depth = std::max (-z, f.nearZ);
        e.add ((x / (depth * a / 4.0f) / 2.0f + 0.5f) * static_cast<float> (width),
               (y / (depth / 4.0f) / 2.0f + 0.5f) * static_cast<float> (height));
    }
    placeRectangle (f, e, width, height);
    return f;
}

CraftFrame sprite (const CraftPose& pose, float pictureWidth, float pictureHeight, int width, int height) noexcept
{
    CraftFrame f;
    const float scale = static_cast<float> (width) * pose.size / pictureWidth;
    f.halfWidth = pictureWidth / 2.0f * scale;
    f.halfHeight = pictureHeight / 2.0f * scale;
    f.centreX = pose.x * static_cast<float> (width);
    f.centreY = pose.y * static_cast<float> (height);
    f.turn = pose.rock / 2.0f + pose.bank;
    const float c = std::cos (f.turn), s = std::sin (f.turn);
    Extent e;
    for (const float sx : { -1.0f, 1.0f })
        for (const float sy : { -1.0f, 1.0f })
        {
            // The pads are fractions of the whole picture, which is two half sizes, hence the 2:
            // 1.48 half widths across.
            const float qx = sx * (1.0f + 2.0f * padX) * f.halfWidth, qy = sy * (1.0f + 2.0f * padY) * f.halfHeight;
            e.add (f.centreX + c * qx - s * qy, f.centreY + s * qx + c * qy);
        }
    placeRectangle (f, e, width, height);
    return f;
}

} // namespace lumeral::sky::craftframing
