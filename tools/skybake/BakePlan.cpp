/*
 * Works out sizes and positions for a bake and writes them as text. makePlan scales the fixed
 * sizes, stacks the cloud layers in their frame, then builds a pose for every craft kind, variant,
 * side and distance and asks frameCraft for its rectangle. Shots that cannot be framed are
 * reported through the problems list and left out of the plan. layoutText then prints the finished
 * plan, so it must see the same plan the pictures are drawn from.
 */
#include "BakePlan.h"

#include "../meshgen/CraftText.h"

#include "sky/CraftKinds.h"
#include "sky/MeshData.h"
#include "sky/MeshText.h"
#include "sky/PictureDecoding.h"

#include <cmath>

namespace lumeral::skybake
{
namespace
{
using meshgen::formatNumber;

// The committed set, at scale 1. The cloud frame has 300 rows over the view's height; each
// layer's band ends on a block edge of its double-height pictures (a multiple of 16 rows), so
// colour and alpha never share a JPEG block.
constexpr int band1 = 300;
constexpr int groundWidth1 = 3648, groundHeight1 = 1140;   // wide enough for a 3.2 : 1 view
constexpr int dawnWidth1 = 570, dawnHeight1 = 285;
constexpr int planetWidth1 = 753, planetHeight1 = 398;     // the rings' whole ellipse and the halo, with
                                                           // empty rows round its halves' seam
constexpr int overlap1 = 160;
constexpr int craftViewWidth1 = 2720, craftViewHeight1 = 1530;   // the face at twice its design size
// Height of the craft's path point as a fraction of the view, counted up from the bottom. The pose
// and, through it, the anchor both depend on it.
constexpr float craftY = 0.55f;
struct LayerSize
{
    int rows, width;
};
// The veils from the top of the frame, the towers and the bank down to its bottom.
constexpr std::array<LayerSize, 3> layerSizes1 { { { 192, 1182 }, { 256, 1174 }, { 128, 1134 } } };

// Rounds to the nearest whole number and never goes below 1, so a tiny scale cannot produce an
// empty picture: 285 at 0.25 gives 71, and 3 at 0.1 gives 1.
int scaled (int value, float scale) noexcept
{
    return std::max (1, static_cast<int> (std::lround (static_cast<double> (value) * scale)));
}

// The sprite picture of a jet craft's variant and side, as the live sky loads it.
std::string spriteFile (int kind, int variant, int side)
{
    const std::string name = sky::craftKindTable[static_cast<std::size_t> (kind)].name;
    const std::string finish = kind == 6 ? "alu" : "black";
    const std::string sideName = std::string (variant == 1 ? "p" : "") + (side == 0 ? "l" : "r");
    return name + "_" + finish + "_" + sideName + "_400.webp";
}

// Kind, variant, side and distance all go into the name, so no two shots of a plan share one
// unless the table repeats a kind's name.
std::string shotName (int kind, int variant, int side, int far)
{
    return std::string ("craft_") + sky::craftKindTable[static_cast<std::size_t> (kind)].name + "_v" + std::to_string (variant)
           + (side == 0 ? "_l" : "_r") + (far == 1 ? "_far" : "_near");
}

// Every value is fixed or comes from the table, so the same arguments give the same pose and
// repeated bakes agree.
sky::CraftPose poseOf (int kind, int variant, int side, int far)
{
    const auto& k = sky::craftKindTable[static_cast<std::size_t> (kind)];
    sky::CraftPose pose;
    pose.flying = true;
    pose.flight.kind = kind;
    pose.flight.variant = variant;
    pose.flight.side = side == 1;
    pose.flight.far = far == 1;
    pose.flight.turn = 0.0f;   // the picture sky turns a craft only in the picture's plane
    pose.x = 0.5f;
    pose.y = craftY;
    // A fraction of the view's width; frameCraft multiplies it by that width to get the scale in
    // pixels.
    pose.size = far == 1 ? k.farSize : k.nearSize;
    pose.haze = far == 1 ? (kind == 3 ? 0.55f : 0.42f) : 0.12f;
    pose.fade = 1.0f;
    pose.clock = 4.0;   // a moment of the spinning parts and exhausts
    return pose;
}

// Fills in the shot's frame, size, anchor and scale from its pose, which must be set beforehand.
// On failure it adds a message naming the shot and returns false, leaving the shot partly filled,
// so the caller must not keep it.
bool frameCraft (CraftShot& shot, const FileLoader& files, int width, int height, std::vector<std::string>& problems)
{
    const auto& k = sky::craftKindTable[static_cast<std::size_t> (shot.kind)];
    if (k.mesh)
    {
        const auto mesh = sky::parseMesh (files (std::string (k.stem) + ".mesh"));
        if (! mesh.ok)
        {
            problems.push_back (std::string (k.stem) + ".mesh does not read: no " + shot.name);
            return false;
        }
        const auto text = sky::parseMeshText (files (std::string (k.stem) + ".txt"));
        sky::MeshBounds bounds { mesh.boundsMin, mesh.boundsMax, sky::craftframing::reachOf (text) };
        shot.frame = sky::craftframing::mesh (shot.pose, bounds, width, height);
    }
    else
    {
        const auto bytes = files (spriteFile (shot.kind, shot.variant, shot.side));
        const auto hull = sky::decodePicture (bytes.data(), bytes.size());
        if (! hull.isValid())
        {
            problems.push_back (spriteFile (shot.kind, shot.variant, shot.side) + " does not read: no " + shot.name);
            return false;
        }
        // Only the sprite's pixel size matters for the framing; the decoded picture is dropped
        // afterwards.
        shot.frame = sky::craftframing::sprite (shot.pose, static_cast<float> (hull.getWidth()), static_cast<float> (hull.getHeight()),
                                                width, height);
    }
    // A visible frame is still refused when its width differs from the width it aimed for.
    if (! shot.frame.visible() || shot.frame.width != shot.frame.targetWidth)
    {
        problems.push_back (shot.name + " does not fit its view");
        return false;
    }
    shot.width = shot.frame.width;
    // Just the height is padded: a frame of 101 rows gives a picture of 112, while shot.frame
    // keeps the unpadded rectangle.
    shot.height = blockRows (shot.frame.height);
    // The path's point in the picture (rows down from its top; padding rows go below).
    shot.anchorX = shot.pose.x * static_cast<float> (width) - static_cast<float> (shot.frame.x0);
    // The frame's y0 counts up from the view's bottom, so y0 plus height is its top edge, and the
    // difference counts down from there. With y0 = 700, height 300 and a view 1530 high, 1000 -
    // 0.55 * 1530 gives 158.5.
    shot.anchorY = static_cast<float> (shot.frame.y0 + shot.frame.height) - shot.pose.y * static_cast<float> (height);
    shot.scale = static_cast<float> (width) * shot.pose.size;
    return true;
}
} // namespace

// Adding 15 before the whole-number division rounds up: 16 stays 16, 17 becomes 32, and zero or
// negative input gives 16.
int blockRows (int rows) noexcept
{
    return (std::max (rows, 1) + 15) / 16 * 16;
}

BakePlan makePlan (float scale, const FileLoader& skyFiles, std::vector<std::string>& problems)
{
    BakePlan plan;
    plan.scale = scale;
    plan.groundWidth = scaled (groundWidth1, scale);
    plan.groundHeight = scaled (groundHeight1, scale);
    plan.dawnWidth = scaled (dawnWidth1, scale);
    plan.dawnHeight = scaled (dawnHeight1, scale);

    plan.planetWidth = scaled (planetWidth1, scale);
    plan.planetHeight = scaled (planetHeight1, scale);
    // The planet's centre in the full ground view, kept unrounded. The crop's corner is floored to
    // whole pixels and the remainder goes into planetX and planetY: at scale 1 the centre 2298.24
    // gives a left edge of 1921 and a planetX of 377.24, so no position is lost to rounding.
    const double cx = 0.63 * plan.groundWidth, cy = 0.57 * plan.groundHeight;
    plan.planetLeft = static_cast<int> (std::floor (cx - plan.planetWidth / 2.0));
    plan.planetTop = static_cast<int> (std::floor (cy - plan.planetHeight / 2.0));
    plan.planetX = static_cast<float> (cx - plan.planetLeft);
    plan.planetY = static_cast<float> (cy - plan.planetTop);

    plan.cloudBand = scaled (band1, scale);
    plan.overlap = scaled (overlap1, scale);
    for (std::size_t i = 0; i < plan.layers.size(); ++i)
    {
        // Rows are scaled, rounded up to a block, then capped so that a layer cannot outgrow the
        // frame. At scale 0.1, 256 rows become 26, then 32, and the cap brings them to the band's
        // 30.
        const int rows = std::min (blockRows (scaled (layerSizes1[i].rows, scale)), plan.cloudBand);
        auto& layer = plan.layers[i];
        layer.width = scaled (layerSizes1[i].width, scale);
        // The first layer hangs from the top and the others stand on the bottom, so they overlap:
        // at scale 1 they span rows 0 to 192, 44 to 300 and 172 to 300.
        layer.top = i == 0 ? 0 : plan.cloudBand - rows;
        layer.bottom = layer.top + rows;
    }

    plan.craftViewWidth = scaled (craftViewWidth1, scale);
    plan.craftViewHeight = scaled (craftViewHeight1, scale);
    for (int kind = 0; kind < sky::craftKindCount; ++kind)
    {
        const auto& k = sky::craftKindTable[static_cast<std::size_t> (kind)];
        for (int variant = 0; variant < k.variants; ++variant)
            for (int side = 0; side < 2; ++side)
                for (int far = k.alwaysFar ? 1 : 0; far < 2; ++far)
                {
                    CraftShot shot;
                    shot.name = shotName (kind, variant, side, far);
                    shot.kind = kind;
                    shot.variant = variant;
                    shot.side = side;
                    shot.far = far;
                    shot.pose = poseOf (kind, variant, side, far);
                    // A failed shot has already recorded its reason, so it is simply not added and
                    // the loop goes on.
                    if (frameCraft (shot, skyFiles, plan.craftViewWidth, plan.craftViewHeight, problems))
                        plan.crafts.push_back (shot);
                }
    }

    plan.stillWidth = scaled (1600, scale);
    plan.stillHeight = scaled (900, scale);
    return plan;
}

std::string layoutText (const BakePlan& plan)
{
    std::string t;
    // Line ends are written out explicitly, so the text does not depend on the platform.
    const auto line = [&t] (const std::string& s) { t += s + "\r\n"; };
    line ("# baked by tools/skybake with the live sky's own renderer: the picture sky's pictures");
    line ("# ground and dawn: width height; planet: width height of its colour half, centre x y; clouds: rows, strip overlap");
    line ("ground " + std::to_string (plan.groundWidth) + " " + std::to_string (plan.groundHeight));
    line ("dawn " + std::to_string (plan.dawnWidth) + " " + std::to_string (plan.dawnHeight));
    line ("planet " + std::to_string (plan.planetWidth) + " " + std::to_string (plan.planetHeight) + " " + formatNumber (plan.planetX) + " "
          + formatNumber (plan.planetY));
    line ("clouds " + std::to_string (plan.cloudBand) + " " + std::to_string (plan.overlap));
    // makePlan does not set the tones or amounts, so these are the plan's defaults unless a caller
    // changes them.
    line ("tones " + formatNumber (plan.tones[0]) + " " + formatNumber (plan.tones[1]) + " " + formatNumber (plan.tones[2]));
    line ("amounts " + formatNumber (plan.amounts[0]) + " " + formatNumber (plan.amounts[1]) + " " + formatNumber (plan.amounts[2]));
    // Names are matched to layers by index, so both arrays must keep the same order.
    for (std::size_t i = 0; i < plan.layers.size(); ++i)
        line (std::string ("layer ") + sky::layoutLayerNames[i] + " " + std::to_string (plan.layers[i].top) + " "
              + std::to_string (plan.layers[i].bottom) + " " + std::to_string (plan.layers[i].width));
    line ("# craft: picture kind variant side far width height anchorX anchorY scale turn");
    // The closing 0 fills the turn column named in the heading, in step with the zero turn that
    // poseOf gives every craft.
    for (const auto& c : plan.crafts)
        line ("craft " + c.name + " " + std::to_string (c.kind) + " " + std::to_string (c.variant) + " " + std::to_string (c.side) + " "
              + std::to_string (c.far) + " " + std::to_string (c.width) + " " + std::to_string (c.height) + " " + formatNumber (c.anchorX)
              + " " + formatNumber (c.anchorY) + " " + formatNumber (c.scale) + " 0");
    return t;
}

} // namespace lumeral::skybake
