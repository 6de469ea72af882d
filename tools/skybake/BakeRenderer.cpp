/*
 * Drives the sky's own renderer in a headless GL context and reads the results back as float
 * pictures with rows from the top. Cloud layers and crafts are taken from the renderer's linear
 * textures and converted to display colour here, while composites and whole frames are read as
 * bytes from an offscreen target. Each drawing method sets the bake modes it needs, renders, waits
 * for GL to finish and then reads. The constructor must have succeeded before any of them is
 * called.
 */
#include "BakeRenderer.h"

#include <algorithm>
#include <cmath>

namespace lumeral::skybake
{
using namespace juce::gl;

namespace
{
constexpr float cloudsNone = 4.0f;   // the clouds' bake mode that draws no layer
constexpr float compositeClouds = 3.0f, compositeCraft = 4.0f;

// A linear, premultiplied texture of the renderer as display colour premultiplied by its alpha,
// rows from the top: what a picture over the sky must hold to look as the live sky does.
FloatPicture readLinearTexture (GLuint texture, int left, int bottom, int width, int height)
{
    glBindTexture (GL_TEXTURE_2D, texture);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv (GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv (GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    // glGetTexImage returns the whole level, not a rectangle, so the buffer has to fit the full
    // texture; the part asked for is picked out below.
    std::vector<float> all (static_cast<std::size_t> (w) * static_cast<std::size_t> (h) * 4u);
    glPixelStorei (GL_PACK_ALIGNMENT, 4);
    glGetTexImage (GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, all.data());
    glBindTexture (GL_TEXTURE_2D, 0);

    auto out = FloatPicture::blank (width, height);
    for (int y = 0; y < height; ++y)
    {
        // GL rows count up from the bottom, so output row 0 takes the rectangle's top row.
        // Anything outside the texture is skipped and stays transparent.
        const int glRow = bottom + height - 1 - y;
        if (glRow < 0 || glRow >= h)
            continue;
        for (int x = 0; x < width; ++x)
        {
            const int glColumn = left + x;
            if (glColumn < 0 || glColumn >= w)
                continue;
            const float* in = all.data() + 4 * (static_cast<std::size_t> (glRow) * static_cast<std::size_t> (w) + static_cast<std::size_t> (glColumn));
            float* p = out.at (x, y);
            const float a = std::clamp (in[3], 0.0f, 1.0f);
            // Practically empty texels stay zero, which also keeps the division by alpha from
            // blowing up.
            if (a <= 1.0e-5f)
                continue;
            for (int c = 0; c < 3; ++c)
                p[c] = toDisplay (std::max (in[c], 0.0f) / a) * a;
            p[3] = a;
        }
    }
    return out;
}
} // namespace

FloatPicture FloatPicture::blank (int width, int height)
{
    FloatPicture p;
    p.width = width;
    p.height = height;
    p.rgba.assign (static_cast<std::size_t> (width) * static_cast<std::size_t> (height) * 4u, 0.0f);
    return p;
}

// An extended Reinhard curve followed by a 2.2 gamma. An input of 2 lands exactly on 1 (2 * 1.5 /
// 3); brighter input goes above 1 and is not clamped here.
float toDisplay (float c) noexcept
{
    c = c * (1.0f + c / 4.0f) / (1.0f + c);
    return std::pow (std::max (c, 0.0f), 1.0f / 2.2f);
}

// Each step relies on the one before: the context, then the renderer, then its craft pictures. On
// failure it stores the reason in problem and returns before ready is set.
BakeRenderer::BakeRenderer (const FileLoader& skyFiles)
{
    if (! gl.isReady())
    {
        problem = "no headless GL: " + gl.error();
        return;
    }
    sky = std::make_unique<sky::SkyGl>();
    sky->setLiveFileSource ([] { return std::string(); });
    sky->setLoader (skyFiles);
    if (! sky->build (false))
    {
        problem = "the sky's renderer does not build: " + sky->buildLog();
        return;
    }
    sky->loadPictureCraft (skyFiles);
    ready = true;
}

// Reads the bytes as they are, without the display curve, and flips the rows. The frame buffer
// binding is 0 afterwards, so a caller that wants to draw again must bind its target anew.
FloatPicture BakeRenderer::readTarget (const sky::GlOffscreenTarget& target, int left, int bottomRow, int width, int height) const
{
    std::vector<uint8_t> bytes (static_cast<std::size_t> (width) * static_cast<std::size_t> (height) * 4u);
    glBindFramebuffer (GL_FRAMEBUFFER, target.frameBuffer());
    glPixelStorei (GL_PACK_ALIGNMENT, 1);
    glReadPixels (left, bottomRow, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindFramebuffer (GL_FRAMEBUFFER, 0);
    auto out = FloatPicture::blank (width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* in = bytes.data() + 4 * (static_cast<std::size_t> (height - 1 - y) * static_cast<std::size_t> (width) + static_cast<std::size_t> (x));
            float* p = out.at (x, y);
            for (int c = 0; c < 4; ++c)
                p[c] = in[c] / 255.0f;
        }
    return out;
}

FloatPicture BakeRenderer::cloudLayer (const sky::SkyFrameValues& values, int layer, int sunMode, int width, int rows)
{
    // The clouds' pass runs at half the viewport: a viewport of twice the strip gives one texel
    // per picture pixel. The composite draws only into a one-pixel target.
    const sky::GlOffscreenTarget target (1, 1);
    target.bind();
    sky->setBakeModes ({ static_cast<float> (layer), static_cast<float> (sunMode), 0.0f, 0.0f }, { compositeClouds, 0.0f, 0.0f, 0.0f });
    sky->render (values, 0, 0, 2 * width, 2 * rows, 1.0f, nullptr);
    glFinish();
    // The texture's size is checked against the request; if the two differ, the caller gets a
    // transparent picture of the size it asked for instead of a shifted crop.
    const auto size = sky->cloudsSize();
    if (size.width != width || size.height != rows)
        return FloatPicture::blank (width, rows);
    return readLinearTexture (sky->cloudsTextureName(), 0, 0, width, rows);
}

FloatPicture BakeRenderer::composite (const sky::SkyFrameValues& values, int mode, int viewWidth, int viewHeight, int left, int top,
                                      int width, int height)
{
    const sky::GlOffscreenTarget target (width, height);
    target.clear (0.0f, 0.0f, 0.0f, 0.0f);
    sky->setBakeModes ({ cloudsNone, 0.0f, 0.0f, 0.0f }, { static_cast<float> (mode), 0.0f, 0.0f, 0.0f });
    // The viewport reaches past the target so that only the part asked for lands in it.
    sky->render (values, -left, -(viewHeight - top - height), viewWidth, viewHeight, 1.0f, nullptr);
    glFinish();
    return readTarget (target, 0, 0, width, height);
}

FloatPicture BakeRenderer::frame (const sky::SkyFrameValues& values, const sky::CraftPose* craft, int width, int height)
{
    const sky::GlOffscreenTarget target (width, height);
    target.bind();
    // Resets both bake modes, so a whole frame does not depend on which method ran before it.
    sky->setBakeModes ({}, {});
    sky->render (values, 0, 0, width, height, 1.0f, craft);
    glFinish();
    return readTarget (target, 0, 0, width, height);
}

FloatPicture BakeRenderer::craft (const sky::SkyFrameValues& values, const CraftShot& shot, int viewWidth, int viewHeight)
{
    const sky::GlOffscreenTarget target (1, 1);
    target.bind();
    sky->setBakeModes ({ cloudsNone, 0.0f, 0.0f, 0.0f }, { compositeCraft, 0.0f, 0.0f, 0.0f });
    sky->render (values, 0, 0, viewWidth, viewHeight, 1.0f, &shot.pose);
    glFinish();
    // When no craft was drawn, a default-built picture comes back rather than whatever the texture
    // held, so callers need to check for it.
    if (! sky->drewCraft())
        return {};
    // The craft's target holds its rectangle from its own first texel.
    return readLinearTexture (sky->craftTextureName(), 0, 0, shot.frame.width, shot.frame.height);
}

} // namespace lumeral::skybake
