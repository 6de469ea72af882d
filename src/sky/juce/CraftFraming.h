#pragma once

#include "sky/CraftPose.h"
#include "sky/MeshText.h"
#include "sky/Rotation3.h"

namespace lumeral::sky
{

/** Where a flying craft lands on the screen: for a mesh the camera, its orientation and place,
    for a sprite its quad; for both the rectangle of view pixels it is drawn into. Plain
    arithmetic, apart from GL, so the framing can be checked on its own. */
struct CraftFrame
{
    // The rectangle in view pixels (rows up from the bottom) and the width its target needs so
    // the whole craft fits while the rectangle is clipped at the view's edge.
    int x0 = 0, y0 = 0, width = 0, height = 0;
    int targetWidth = 0;
    bool visible() const noexcept { return width > 0 && height > 0; }

    // Mesh kinds: the turn, the craft's origin in view space (metres), the depth range.
    Mat3 orientation = identityMat3;
    Vec3 translation {};
    float nearZ = 0.5f, farZ = 1.0f;

    // Sprite kinds: the quad's centre in view pixels, its half size and its turn.
    float centreX = 0.0f, centreY = 0.0f, halfWidth = 0.0f, halfHeight = 0.0f, turn = 0.0f;
};

/** A mesh's extent in metres and the margin its bending parts may reach beyond it. */
struct MeshBounds
{
    Vec3 min {}, max {};
    float reach = 2.0f;
};

namespace craftframing
{
/** The quad reaches this far past the picture, as fractions of it per side. */
inline constexpr float padX = 0.24f, padY = 0.12f;

/** How far a mesh's bending parts may leave its bounds: 2 m beyond its largest channel
    amplitude, at least 2 m. */
float reachOf (const MeshText& text) noexcept;

/** The orientation of a mesh craft: bank, rock (with the camera's slight look down) and turn
    applied to its own frame (nose toward -y, z up) mapped into the view. */
Mat3 orientation (const CraftPose& pose) noexcept;

/** A mesh craft in a view of width x height pixels. */
CraftFrame mesh (const CraftPose& pose, const MeshBounds& bounds, int width, int height) noexcept;

/** A sprite craft from a picture of pictureWidth x pictureHeight pixels. */
CraftFrame sprite (const CraftPose& pose, float pictureWidth, float pictureHeight, int width, int height) noexcept;
} // namespace craftframing

} // namespace lumeral::sky
