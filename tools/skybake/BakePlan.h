#pragma once

// What the bake makes, worked out before any drawing: the size of every picture, the cloud
// layers' bands and tiles, the values the tiles are baked at, where each craft picture is taken
// from its view, and the layout text that tells the picture sky all of it. Plain arithmetic on
// the craft's meshes and sprites, so the layout is the same on every machine.

#include "sky/CraftPose.h"
#include "sky/PictureLayout.h"
#include "sky/juce/CraftFraming.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace lumeral::skybake
{

using FileLoader = std::function<std::vector<uint8_t> (const std::string& fileName)>;

/** One craft picture: its name, its place in the layout, and the view it is cut from. */
struct CraftShot
{
    std::string name;            // "craft_caravan_v0_l_near"
    int kind = 0, variant = 0, side = 0, far = 0;
    sky::CraftPose pose;         // the craft as it flies in the view
    sky::CraftFrame frame;       // its rectangle in the view (rows up from the bottom)
    int width = 0, height = 0;   // the picture's colour half: the rectangle, rows padded to 16
    float anchorX = 0.0f, anchorY = 0.0f, scale = 1.0f;
};

/** The whole plan at a scale (1 for the committed set, smaller for a quick trial bake). */
struct BakePlan
{
    float scale = 1.0f;
    int groundWidth = 0, groundHeight = 0;
    int dawnWidth = 0, dawnHeight = 0;
    // The planet's picture: a crop of a ground-sized view, its centre within the crop.
    int planetWidth = 0, planetHeight = 0, planetLeft = 0, planetTop = 0;
    float planetX = 0.0f, planetY = 0.0f;
    int cloudBand = 0;                          // rows of the cloud frame
    int overlap = 0;                            // how much wider than a tile its strip is drawn
    std::array<sky::LayoutLayer, 3> layers {};  // veils, towers, bank
    std::array<float, 3> tones { { 0.0f, 0.687f, 1.0f } };
    std::array<float, 3> amounts { { 0.15f, 0.6f, 1.0f } };
    int craftViewWidth = 0, craftViewHeight = 0;
    std::vector<CraftShot> crafts;              // in the picture table's order
    int stillWidth = 0, stillHeight = 0;
};

/** The plan at `scale`; the craft's meshes, texts and sprites are read through `skyFiles`. A
    craft whose files cannot be read is left out (and the bake says so). */
BakePlan makePlan (float scale, const FileLoader& skyFiles, std::vector<std::string>& problems);

/** "layout.txt" for the plan, lines ending in CR LF. */
std::string layoutText (const BakePlan& plan);

/** A multiple of 16 at least `rows`: a double-height picture's halves then meet on a block edge. */
int blockRows (int rows) noexcept;

} // namespace lumeral::skybake
