#pragma once

// The live sky's renderer on a headless GL context, asked for the pieces the picture sky is made
// of: a cloud layer alone, the ground, the planet, the whole sky, the crossing craft. Every result
// comes back as display colour, premultiplied by its alpha, rows from the top.

#include "BakePlan.h"

#include "sky/juce/HeadlessGl.h"
#include "sky/juce/SkyFrameValues.h"
#include "sky/juce/SkyGl.h"

#include <memory>
#include <string>
#include <vector>

namespace lumeral::skybake
{

/** Pixels as floats, four to a pixel (red, green, blue, alpha), 0..1, rows from the top. */
struct FloatPicture
{
    int width = 0, height = 0;
    std::vector<float> rgba;

    float* at (int x, int y) noexcept { return rgba.data() + 4 * (static_cast<std::size_t> (y) * static_cast<std::size_t> (width) + static_cast<std::size_t> (x)); }
    const float* at (int x, int y) const noexcept
    {
        return rgba.data() + 4 * (static_cast<std::size_t> (y) * static_cast<std::size_t> (width) + static_cast<std::size_t> (x));
    }
    static FloatPicture blank (int width, int height);
};

/** The sky's display curve on the CPU: the shoulder for the bright, then 1 / 2.2. */
float toDisplay (float linear) noexcept;

class BakeRenderer
{
public:
    /** Makes the context and builds the renderer, its craft read through `skyFiles`. */
    explicit BakeRenderer (const FileLoader& skyFiles);
    bool isReady() const noexcept { return ready; }
    const std::string& error() const noexcept { return problem; }
    std::string renderer() const { return gl.renderer(); }

    /** One cloud layer alone (1 veils, 2 towers, 3 bank) with the sun moved as `sunMode` says
        (1 beneath every column, 2 1.5 to its left): a strip `width` pixels wide and `rows` high,
        one pixel a texel of the clouds' own pass. */
    FloatPicture cloudLayer (const sky::SkyFrameValues& values, int layer, int sunMode, int width, int rows);

    /** The composite alone in one of its modes (0 the whole sky, 1 the ground, 2 the planet), with
        no clouds, for a view of viewWidth x viewHeight of which the part from (left, top) of
        `width` x `height` is drawn and read. */
    FloatPicture composite (const sky::SkyFrameValues& values, int mode, int viewWidth, int viewHeight, int left, int top, int width,
                            int height);

    /** The whole sky as the application draws it, clouds and craft included. */
    FloatPicture frame (const sky::SkyFrameValues& values, const sky::CraftPose* craft, int width, int height);

    /** The craft of `shot` alone, cut from its view to its rectangle. */
    FloatPicture craft (const sky::SkyFrameValues& values, const CraftShot& shot, int viewWidth, int viewHeight);

private:
    FloatPicture readTarget (const sky::GlOffscreenTarget& target, int left, int bottomRow, int width, int height) const;

    sky::HeadlessGl gl;
    std::unique_ptr<sky::SkyGl> sky;
    bool ready = false;
    std::string problem;
};

} // namespace lumeral::skybake
