#pragma once

#include "sky/juce/CraftGl.h"
#include "sky/juce/GlPrograms.h"
#include "sky/juce/GpuTimes.h"
#include "sky/juce/LiveShaderFile.h"
#include "sky/juce/ShaderSources.h"
#include "sky/juce/SkyFrameValues.h"
#include "sky/juce/SkyScene.h"

#include <juce_opengl/juce_opengl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumeral::sky
{

struct SkyWorld;

/** The OpenGL side of the live sky: its programs, the noise texture, the clouds' reduced-size
    target and the strip of cloud tops, and one frame's passes (tops, clouds, composite) into the
    frame buffer bound on entry. Used only on a thread with a GL 3.2 core context current; it
    needs no window, so an offline tool can draw with it into a frame buffer of its own. Nothing
    here is locked. The constructor and destructor make no GL call: `release` frees the GL
    objects, on the GL thread, before the context goes. */
class SkyGl
{
public:
    using GLuint = ::GLuint;
    using Loader = std::function<std::vector<uint8_t> (const std::string& fileName)>;
    using Reporter = std::function<void (const std::string& line)>;

    SkyGl();
    ~SkyGl();
    SkyGl (const SkyGl&) = delete;
    SkyGl& operator= (const SkyGl&) = delete;

    /** Builds everything from the built-in texts; `spoil` makes the clouds' shader fail on
        purpose. False with `buildLog` set (and everything released) when the clouds or composite
        program, the noise texture or the clouds target cannot be made, or the GL is older than
        3.2 with GLSL 1.50. */
    bool build (bool spoil);
    /** The same from other texts (a tool's or a test's). */
    bool build (bool spoil, const ShaderSources& sources);

    /** Deletes every GL object and forgets it; safe to call twice. */
    void release();

    /** What one frame came to. */
    enum class Frame
    {
        drawn,          // every pass ran
        skipped,        // not built, or an empty viewport: nothing done
        targetFailed    // the clouds target could not be sized: nothing drawn, `buildLog` says why
    };

    /** Draws one frame of `values` into the frame buffer bound on entry, at the viewport
        (x, y, width, height) in device pixels (rows up from the bottom); `scale` is device
        pixels per logical pixel. Leaves blending, depth, scissor and culling off, restores the
        frame buffer and the viewport. */
    Frame render (const SkyFrameValues& values, int x, int y, int width, int height, float scale,
                  const CraftPose* craftPose = nullptr);
    /** One frame of the world: its scene values and its flying craft. */
    Frame render (const SkyWorld& world, int x, int y, int width, int height, float scale);

    /** The median of the recent frames' GPU times in milliseconds, -1 without any. */
    double gpuMilliseconds() const noexcept { return gpuTimes.median(); }

    bool isBuilt() const noexcept { return skyProgram != 0; }
    const std::string& buildLog() const noexcept { return log; }

    /** The resource loader the craft reads its meshes through at build. */
    void setLoader (Loader resourceLoader) { loader = std::move (resourceLoader); }
    /** After a build: loads the sprite craft's pictures and exhausts through `pictureLoader`. */
    void loadPictureCraft (const Loader& pictureLoader) { craft.loadPictureCraft (pictureLoader); }
    /** Whether the craft kind (0..6) can be drawn here: its mesh or pictures are loaded. */
    bool craftAvailable (int kind) const noexcept { return craft.available (kind); }
    /** Whether the last frame drew a craft. */
    bool drewCraft() const noexcept { return craftDrawn.rectangle[2] > 0.0f; }
    /** The last frame's craft rectangle as fractions of the view (x, y up, width, height). */
    const std::array<float, 4>& craftRectangle() const noexcept { return craftDrawn.rectangle; }
    /** The last frame's craft texture (premultiplied, linear). */
    GLuint craftTextureName() const noexcept { return craftDrawn.texture; }
    const CraftGl& craftGl() const noexcept { return craft; }

    /** The bake modes of the clouds and composite programs (`uBake`): zero in the application.
        Clouds x: 1 the veils alone, 2 the towers alone, 3 the bank alone, 4 no cloud at all;
        clouds y: 1 the sun beneath every column, 2 the sun 1.5 to each column's left. Composite
        x: 1 the ground (dusk, sun glow, stars, the dark tone's warm haze), 2 the planet and rings
        (premultiplied, glow added), 3 the clouds, 4 the craft, each alone in display colour
        without dither. */
    void setBakeModes (const std::array<float, 4>& clouds, const std::array<float, 4>& sky) noexcept
    {
        bakeClouds = clouds;
        bakeSky = sky;
    }

    /** Where the live shader file's path comes from, asked at every build (by default the
        environment variable LUMERAL_SKY_LIVE). */
    void setLiveFileSource (std::function<std::string()> source) { liveFileSource = std::move (source); }
    /** How the live file is watched (tests hand in their own clock and files). */
    void setLiveFileAccess (LiveShaderFile::Access access) { live = LiveShaderFile (std::move (access)); }
    /** Where the one-line messages of the live reload and the craft go (standard error by default). */
    void setReporter (Reporter r) { report = std::move (r); }

    // What a build made, for the view's status, tools and tests.
    bool hasTopsPass() const noexcept { return topsFrameBuffer != 0; }
    bool hasTimerQueries() const noexcept { return timerQueries; }
    GLuint noiseTextureName() const noexcept { return noiseTexture; }
    GLuint cloudsTextureName() const noexcept { return cloudsTexture; }
    scene::TargetSize cloudsSize() const noexcept { return { cloudsWidth, cloudsHeight }; }
    GLuint cloudsProgramName() const noexcept { return cloudsProgram; }
    GLuint skyProgramName() const noexcept { return skyProgram; }
    const LiveShaderFile& liveFile() const noexcept { return live; }

    /** "renderer / vendor / version" of the current context, "?" for a string the driver lacks. */
    static std::string describeGl();

private:
    struct Viewport
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    bool buildPrograms (bool spoil, const ShaderSources& sources);
    bool makeNoiseTexture();
    bool sizeCloudTarget (int width, int height);
    void makeTopsTarget();
    void lookUpUniforms();
    void pollLiveShaders();
    void collectGpuTimes (bool wait);

    void setPalette (const UniformLocations& u) const;
    void setCloudUniforms (const UniformLocations& u, const SkyFrameValues& v, float aspect) const;
    void setCompositeUniforms (const SkyFrameValues& v, const Viewport& view) const;

    static std::string cloudsFragment (const ShaderSources& s, bool spoil);
    static std::string topsFragment (const ShaderSources& s);
    static std::string skyFragment (const ShaderSources& s);

    Loader loader;
    Reporter report;
    CraftGl craft;
    CraftGl::Drawn craftDrawn;
    std::function<std::string()> liveFileSource;
    LiveShaderFile live;

    GLuint cloudsProgram = 0, skyProgram = 0, topsProgram = 0;
    UniformLocations cloudsUniforms, skyUniforms, topsUniforms;

    GLuint vertexArray = 0, zeroBuffer = 0;
    GLuint noiseTexture = 0;
    GLuint cloudsFrameBuffer = 0, cloudsTexture = 0;
    int cloudsWidth = 0, cloudsHeight = 0;
    bool floatTargets = true;
    GLuint topsFrameBuffer = 0, topsTexture = 0;

    std::array<float, 4> bakeClouds {}, bakeSky {};
    scene::Palette palette {};

    std::array<GLuint, 4> queries {};
    std::array<bool, 4> queryPending {};
    int nextQuery = 0;
    bool timerQueries = false;
    GpuTimes gpuTimes;

    std::string log;
};

} // namespace lumeral::sky
