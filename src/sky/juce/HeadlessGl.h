#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_opengl/juce_opengl.h>

#include <memory>
#include <string>

namespace lumeral::sky
{

/** An OpenGL 3.2 core context with no window and no X server (EGL on Mesa's surfaceless
    platform), made current on the calling thread with JUCE's GL function table loaded: what the
    sky's tests and the offline bake draw with. Library `lumeral_headless_gl`; the application
    never links it. */
class HeadlessGl
{
public:
    HeadlessGl();
    ~HeadlessGl();
    HeadlessGl (const HeadlessGl&) = delete;
    HeadlessGl& operator= (const HeadlessGl&) = delete;

    /** True when the context exists and is current on the thread that made it. */
    bool isReady() const noexcept { return ready; }
    /** Why it is not ready. */
    const std::string& error() const noexcept { return problem; }
    /** The driver's renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)"). */
    std::string renderer() const;

    /** Makes the context current again on this thread (after another context was). */
    bool makeCurrent();

private:
    struct Egl;
    std::unique_ptr<Egl> egl;
    bool ready = false;
    std::string problem;
};

/** A frame buffer with an RGBA8 colour texture of its own, to draw into and read back. */
class GlOffscreenTarget
{
public:
    GlOffscreenTarget (int width, int height);
    ~GlOffscreenTarget();
    GlOffscreenTarget (const GlOffscreenTarget&) = delete;
    GlOffscreenTarget& operator= (const GlOffscreenTarget&) = delete;

    bool isComplete() const noexcept { return complete; }
    int width() const noexcept { return w; }
    int height() const noexcept { return h; }
    ::GLuint frameBuffer() const noexcept { return fbo; }

    /** Binds the frame buffer and sets the viewport to the whole of it. */
    void bind() const;
    /** Fills it with one colour (0..1 channels). */
    void clear (float r, float g, float b, float a) const;

    /** What it holds, top row first, as an ARGB image (alpha as drawn). */
    juce::Image read() const;
    /** Writes what it holds as a PNG file. */
    bool writePng (const juce::File& file) const;

private:
    int w = 0, h = 0;
    ::GLuint fbo = 0, texture = 0;
    bool complete = false;
};

} // namespace lumeral::sky
