/*
 * Draws the sky with OpenGL in up to four passes: a small strip of cloud tops, the clouds into a
 * reduced-size texture, the crossing craft into its own texture, and a composite that reads the
 * last two into the caller's frame buffer. A build must succeed before a frame can be drawn, and
 * it starts by releasing whatever an earlier build left. The tops pass, the craft and the GPU
 * timers are optional: a build goes on without them, and the frame code tests for each. The passes
 * share texture units by convention, so the unit numbers in the uniform setters must match the
 * bindings made while a frame is drawn.
 */
#include "sky/juce/SkyGl.h"

#include "sky/juce/GlObjects.h"
#include "sky/juce/NoiseTexels.h"

#include "sky/SkyWorld.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lumeral::sky
{
using namespace juce::gl;
using namespace globjects;

namespace
{
// Put after the version line and before the real text, so the compile fails there and the failure
// path of build can be exercised.
constexpr const char* spoilLine = "this is not GLSL;\n";
// Compiles the clouds' text a second time as the tops program. GLSL wants the version line first,
// so this goes right after it.
constexpr const char* topsDefine = "#define SKY_TOPS_PASS\n";
constexpr const char* cloudTargetIncomplete = "the clouds' frame buffer is incomplete on this GPU";
// The size of the tops texture and also of the viewport used to fill it; the two must stay equal.
constexpr int topsColumns = 128, topsRows = 2;

// Empties the error flags left by earlier calls, so that a later glGetError speaks only for the
// calls made after this one. The limit of 16 ends the loop even when the driver keeps reporting an
// error, as it may without a usable context.
void drainGlErrors()
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
}

// Gives null both when the GL functions have not been loaded and when the driver has no such
// string, so callers must handle null.
const char* glString (GLenum name)
{
    if (glGetString == nullptr)
        return nullptr;
    return reinterpret_cast<const char*> (glGetString (name));
}

// These overloads write to the program in use at the time, so glUseProgram must come first. GL
// ignores a location of -1, which is what it reports for a uniform the linker dropped.
void uniform (GLint at, float a) { glUniform1f (at, a); }
void uniform (GLint at, float a, float b) { glUniform2f (at, a, b); }
void uniform (GLint at, float a, float b, float c) { glUniform3f (at, a, b, c); }
void uniform (GLint at, float a, float b, float c, float d) { glUniform4f (at, a, b, c, d); }
void uniform (GLint at, const Rgb& c) { glUniform3f (at, c[0], c[1], c[2]); }
void uniform (GLint at, const std::array<float, 4>& v) { glUniform4f (at, v[0], v[1], v[2], v[3]); }
} // namespace

SkyGl::SkyGl()
    : report ([] (const std::string& line) { std::fputs (line.c_str(), stderr); }),
      liveFileSource ([]
                      {
                          // getenv gives null for an unset variable, and a std::string must not be
                          // made from null.
                          const char* path = std::getenv ("LUMERAL_SKY_LIVE");
                          return std::string (path != nullptr ? path : "");
                      })
{
}

SkyGl::~SkyGl() = default;

std::string SkyGl::describeGl()
{
    const auto shown = [] (GLenum name)
    {
        // The null test comes before the std::string is made, for the same reason as in the
        // constructor.
        const char* s = glString (name);
        return std::string (s != nullptr ? s : "?");
    };
    return shown (GL_RENDERER) + " / " + shown (GL_VENDOR) + " / " + shown (GL_VERSION);
}

// The spoiling line sits in front of the shared text, so a spoiled build fails in the clouds'
// shader and never reaches the sky's.
std::string SkyGl::cloudsFragment (const ShaderSources& s, bool spoil)
{
    return ShaderSources::versionLine + std::string (spoil ? spoilLine : "") + s.common + s.clouds;
}

// Uses the same common and clouds texts as the clouds program, so both work from one cloud model;
// the define alone tells them apart.
std::string SkyGl::topsFragment (const ShaderSources& s)
{
    return ShaderSources::versionLine + std::string (topsDefine) + s.common + s.clouds;
}

std::string SkyGl::skyFragment (const ShaderSources& s)
{
    return ShaderSources::versionLine + s.common + s.composite;
}

bool SkyGl::build (bool spoil)
{
    return build (spoil, ShaderSources::builtIn());
}

// Runs in the order programs, vertex state, noise, clouds target, then the optional parts. Each
// required step that fails releases everything made so far and leaves its reason in the log, which
// release does not touch. After a failure skyProgram is 0, so isBuilt is false and render skips.
bool SkyGl::build (bool spoil, const ShaderSources& sources)
{
    release();
    log.clear();

    if (auto problem = glVersionProblem (glString (GL_VERSION), glString (GL_SHADING_LANGUAGE_VERSION)); ! problem.empty())
    {
        log = problem;
        return false;
    }
    if (! buildPrograms (spoil, sources))
    {
        release();
        return false;
    }
    lookUpUniforms();

    // A core profile context draws nothing without a bound vertex array, so one is made even
    // though the passes carry no real vertex data.
    glGenVertexArrays (1, &vertexArray);
    glGenBuffers (1, &zeroBuffer);
    if (vertexArray == 0 || zeroBuffer == 0)
    {
        log = "no vertex array could be made on this GPU";
        release();
        return false;
    }
    glBindVertexArray (vertexArray);
    glBindBuffer (GL_ARRAY_BUFFER, zeroBuffer);
    // Attribute 0 reads one float per vertex. The passes here draw three vertices, so 12 of these
    // 16 bytes are read.
    const float zeros[4] = {};
    glBufferData (GL_ARRAY_BUFFER, sizeof (zeros), zeros, GL_STATIC_DRAW);
    glEnableVertexAttribArray (0);
    glVertexAttribPointer (0, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The vertex array has already recorded which buffer attribute 0 reads, so unbinding both
    // leaves that link in place.
    glBindVertexArray (0);
    glBindBuffer (GL_ARRAY_BUFFER, 0);

    if (! makeNoiseTexture())
    {
        release();
        return false;
    }

    // An earlier build may have fallen back to RGBA8, so each build tries float again. The 16 by
    // 16 trial settles the format before the first frame, which then resizes the target to its
    // real size.
    floatTargets = true;
    if (! sizeCloudTarget (16, 16))
    {
        release();
        log = cloudTargetIncomplete;
        return false;
    }

    // A failure here does not fail the build: topsFrameBuffer stays 0 and the clouds are told to
    // do without the strip.
    if (topsProgram != 0)
        makeTopsTarget();

    // The sky runs without craft when their programs do not build.
    if (std::string craftLog; ! craft.buildPrograms (sources, craftLog))
        report ("sky: no craft here, a shader would not build: " + craftLog + "\n");

    // The entry points are null where the driver lacks timer queries. The flag also tells release
    // whether there are query names to delete.
    timerQueries = glGenQueries != nullptr && glGetQueryObjectui64v != nullptr;
    if (timerQueries)
    {
        glGenQueries (static_cast<GLsizei> (queries.size()), queries.data());
        queryPending.fill (false);
    }
    gpuTimes.clear();

    craft.loadMeshes (loader);
    // The path is asked for again at each build, so a changed source takes effect at the next one.
    live.reset (liveFileSource ? liveFileSource() : std::string());
    return true;
}

// Stops at the first required program that fails and leaves any already linked for build to
// release. A tops program that fails is left at 0 and the result is still true.
bool SkyGl::buildPrograms (bool spoil, const ShaderSources& sources)
{
    const std::string vertexText = ShaderSources::versionLine + sources.vertex;
    std::string programLog;

    cloudsProgram = glprograms::linkProgram (vertexText, cloudsFragment (sources, spoil), programLog);
    if (cloudsProgram == 0)
    {
        log = "the clouds' shader: " + programLog;
        return false;
    }
    skyProgram = glprograms::linkProgram (vertexText, skyFragment (sources), programLog);
    if (skyProgram == 0)
    {
        log = "the sky's shader: " + programLog;
        return false;
    }
    // Without the tops pass the clouds work their tops out per pixel: slower, the same picture.
    topsProgram = glprograms::linkProgram (vertexText, topsFragment (sources), programLog);
    return true;
}

// Uniform locations belong to one linked program, so this must run again whenever a program is
// replaced: after a build, after a live reload and after release.
void SkyGl::lookUpUniforms()
{
    cloudsUniforms.lookUp (cloudsProgram);
    skyUniforms.lookUp (skyProgram);
    topsUniforms.lookUp (topsProgram);
}

bool SkyGl::makeNoiseTexture()
{
    const auto texels = noise::texels();
    // Errors left by the caller would otherwise make the check at the end reject a good texture.
    drainGlErrors();
    glGenTextures (1, &noiseTexture);
    if (noiseTexture == 0)
    {
        log = "the noise texture could not be made on this GPU";
        return false;
    }
    glBindTexture (GL_TEXTURE_2D, noiseTexture);
    // Rows are read as tightly packed, whatever alignment the context was left with.
    glPixelStorei (GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, noise::size, noise::size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The default minifying filter needs mipmaps, and without them the texture would count as
    // incomplete. Nearest returns the stored texels unblended, and the repeat modes below let
    // coordinates outside 0..1 tile.
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture (GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR)
    {
        log = "the noise texture could not be made on this GPU";
        return false;
    }
    return true;
}

// Returns at once when the size is unchanged, so calling it every frame costs little. Otherwise it
// redefines the same texture at the new size, trying RGBA16F first and RGBA8 second. Once it has
// fallen back, floatTargets stays false until the next build. The frame buffer bound on entry is
// bound again on both outcomes.
bool SkyGl::sizeCloudTarget (int width, int height)
{
    if (cloudsFrameBuffer != 0 && cloudsWidth == width && cloudsHeight == height)
        return true;

    // render calls this while the caller's frame buffer is bound and reads that binding
    // afterwards, so it has to be put back.
    const GLuint before = boundFrameBuffer();
    if (cloudsTexture == 0)
        glGenTextures (1, &cloudsTexture);
    if (cloudsFrameBuffer == 0)
        glGenFramebuffers (1, &cloudsFrameBuffer);

    bool complete = false;
    for (int attempt = 0; attempt < 2 && ! complete && cloudsTexture != 0 && cloudsFrameBuffer != 0; ++attempt)
    {
        // Drained on each attempt, so an error from the float attempt does not condemn the RGBA8
        // one.
        drainGlErrors();
        glBindTexture (GL_TEXTURE_2D, cloudsTexture);
        if (floatTargets)
            glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
        else
            glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // A size the GPU cannot hold leaves the old image in place: that is no success.
        const bool defined = glGetError() == GL_NO_ERROR;
        // The composite enlarges this reduced-size image, so it is sampled with linear filtering,
        // and clamping keeps the opposite edge from bleeding in.
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture (GL_TEXTURE_2D, 0);
        glBindFramebuffer (GL_FRAMEBUFFER, cloudsFrameBuffer);
        glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cloudsTexture, 0);
        // Both tests are needed: after a refused size the old image is still attached and the
        // frame buffer can report itself complete.
        complete = defined && glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // With float refused, the loop goes round once more with RGBA8. The other branch ends it,
        // either complete or with RGBA8 refused too.
        if (! complete && floatTargets)
            floatTargets = false;   // RGBA8 for the clouds and the craft from now on
        else
            break;
    }
    glBindFramebuffer (GL_FRAMEBUFFER, before);

    if (! complete)
    {
        // A size of 0 cannot match a later request, so the next frame tries again instead of
        // taking the early return.
        cloudsWidth = cloudsHeight = 0;
        log = cloudTargetIncomplete;
        return false;
    }
    cloudsWidth = width;
    cloudsHeight = height;
    return true;
}

// Makes the strip in one 32-bit float channel. It reports nothing on failure, since the sky can do
// without it: both names are deleted, and topsFrameBuffer at 0 is what render and setCloudUniforms
// read as having no strip.
void SkyGl::makeTopsTarget()
{
    const GLuint before = boundFrameBuffer();
    drainGlErrors();
    glGenTextures (1, &topsTexture);
    glGenFramebuffers (1, &topsFrameBuffer);
    bool complete = false;
    if (topsTexture != 0 && topsFrameBuffer != 0)
    {
        glBindTexture (GL_TEXTURE_2D, topsTexture);
        glTexImage2D (GL_TEXTURE_2D, 0, GL_R32F, topsColumns, topsRows, 0, GL_RED, GL_FLOAT, nullptr);
        // Nearest keeps neighbouring columns and the two rows from being blended together.
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture (GL_TEXTURE_2D, 0);
        const bool defined = glGetError() == GL_NO_ERROR;
        glBindFramebuffer (GL_FRAMEBUFFER, topsFrameBuffer);
        glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, topsTexture, 0);
        complete = defined && glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer (GL_FRAMEBUFFER, before);
    if (! complete)
    {
        deleteFrameBuffer (topsFrameBuffer);
        deleteTexture (topsTexture);
    }
}

// Handles a half-made build too, since names still at 0 are skipped or harmless to delete. Needs
// the context current, because it makes GL calls.
void SkyGl::release()
{
    craft.release();
    // Forgets the last craft's rectangle and texture name, so drewCraft turns false and no deleted
    // texture is handed out.
    craftDrawn = {};
    glprograms::deleteProgram (cloudsProgram);
    glprograms::deleteProgram (skyProgram);
    glprograms::deleteProgram (topsProgram);
    lookUpUniforms();
    if (vertexArray != 0)
        glDeleteVertexArrays (1, &vertexArray);
    if (zeroBuffer != 0)
        glDeleteBuffers (1, &zeroBuffer);
    vertexArray = zeroBuffer = 0;
    deleteTexture (noiseTexture);
    deleteFrameBuffer (cloudsFrameBuffer);
    deleteTexture (cloudsTexture);
    deleteFrameBuffer (topsFrameBuffer);
    deleteTexture (topsTexture);
    // The early return in sizeCloudTarget compares these, so they must not outlive the target.
    cloudsWidth = cloudsHeight = 0;
    // The names exist only if build generated them, so the flag is tested here and cleared last.
    if (timerQueries)
        glDeleteQueries (static_cast<GLsizei> (queries.size()), queries.data());
    queries.fill (0);
    queryPending.fill (false);
    timerQueries = false;
}

// Moves finished query results into gpuTimes and frees their slots. Without `wait`, a result that
// is not ready is left for a later frame, because asking for it would stall the CPU until the GPU
// got there.
void SkyGl::collectGpuTimes (bool wait)
{
    if (! timerQueries)
        return;
    for (std::size_t i = 0; i < queries.size(); ++i)
    {
        if (! queryPending[i])
            continue;
        if (! wait)
        {
            GLint available = 0;
            glGetQueryObjectiv (queries[i], GL_QUERY_RESULT_AVAILABLE, &available);
            if (available != 1)
                continue;
        }
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v (queries[i], GL_QUERY_RESULT, &nanoseconds);
        queryPending[i] = false;
        // Nanoseconds to milliseconds: 4,000,000 becomes 4.0.
        gpuTimes.record (static_cast<float> (static_cast<double> (nanoseconds) * 0.000001));
    }
}

// Reads the palette member, which render must have worked out for this frame before any uniforms
// are set.
void SkyGl::setPalette (const UniformLocations& u) const
{
    uniform (u[SkyUniform::skyRose], palette.skyRose);
    uniform (u[SkyUniform::skyDawn], palette.skyDawn);
    uniform (u[SkyUniform::sunGlow], palette.sunGlow);
}

// Needs the clouds program in use and the target already sized, because the texel height comes
// from cloudsHeight.
void SkyGl::setCloudUniforms (const UniformLocations& u, const SkyFrameValues& v, float aspect) const
{
    // Sampler uniforms take texture unit numbers: render binds the noise to unit 1 and the tops to
    // unit 2.
    glUniform1i (u[SkyUniform::noise], 1);
    glUniform1i (u[SkyUniform::tops], 2);
    uniform (u[SkyUniform::topsOn], topsFrameBuffer != 0 ? 1.0f : 0.0f);
    uniform (u[SkyUniform::aspect], aspect);
    // One texel as a share of the target's height: 1/360 for a target 360 high. The max guards
    // against dividing by 0.
    uniform (u[SkyUniform::texel], 1.0f / static_cast<float> (std::max (cloudsHeight, 1)));
    uniform (u[SkyUniform::sunAt], scene::sunX (aspect), scene::sunY);
    uniform (u[SkyUniform::drift], v.drift[0], v.drift[1], v.drift[2]);
    uniform (u[SkyUniform::phase], v.billow, v.life, v.rise);
    uniform (u[SkyUniform::shape], v.density, v.coverage, v.colourRise, v.clearBand);
    uniform (u[SkyUniform::light], v.tone, v.mix, v.light, v.wetLevel);
    uniform (u[SkyUniform::planet], scene::planetX (aspect), scene::planetY, scene::planetRadius);
    uniform (u[SkyUniform::tintA], v.tintA);
    uniform (u[SkyUniform::tintB], v.tintB);
    uniform (u[SkyUniform::tintTop], v.tintTop);
    uniform (u[SkyUniform::dawn], v.dawn);
    uniform (u[SkyUniform::voices], v.feedbackLevel, v.voiceBLevel, v.bShown, v.roseTops);
    // Multiplying by the aspect turns a share of the width into units of the view's height: 0.5 in
    // a 1600 by 900 view becomes about 0.89.
    uniform (u[SkyUniform::flash], v.flash, v.flashX * aspect, v.flashY, scene::flashRadius);
    uniform (u[SkyUniform::flashTint], v.flashTint);
    uniform (u[SkyUniform::bake], bakeClouds);
    setPalette (u);
}

// Must follow the craft pass, whose rectangle and texture coordinates it passes on. The height is
// above 0 here because render turns away empty viewports.
void SkyGl::setCompositeUniforms (const SkyFrameValues& v, const Viewport& at) const
{
    const auto& u = skyUniforms;
    const float aspect = static_cast<float> (at.width) / static_cast<float> (at.height);
    glUniform1i (u[SkyUniform::clouds], 0);
    glUniform1i (u[SkyUniform::noise], 1);
    // Unit 2 held the tops during the clouds pass; by now render has bound the craft's texture
    // there.
    glUniform1i (u[SkyUniform::craft], 2);
    uniform (u[SkyUniform::origin], static_cast<float> (at.x), static_cast<float> (at.y));
    uniform (u[SkyUniform::size], static_cast<float> (at.width), static_cast<float> (at.height));
    uniform (u[SkyUniform::aspect], aspect);
    uniform (u[SkyUniform::sunAt], scene::sunX (aspect), scene::sunY);
    uniform (u[SkyUniform::planet], scene::planetX (aspect), scene::planetY, scene::planetRadius);
    uniform (u[SkyUniform::ringN], scene::ringNormal());
    uniform (u[SkyUniform::sun], scene::sunDirection());
    uniform (u[SkyUniform::time], static_cast<float> (v.seconds), v.spin, v.inputLevel, v.tone);
    uniform (u[SkyUniform::mix], v.mix);
    uniform (u[SkyUniform::voice], v.tintA[0], v.tintA[1], v.tintA[2], scene::voiceGlow (v.wetLevel, v.feedbackLevel));
    uniform (u[SkyUniform::dawn], v.dawn);
    uniform (u[SkyUniform::craftRect], craftDrawn.rectangle);
    uniform (u[SkyUniform::craftUv], craftDrawn.uv[0], craftDrawn.uv[1]);
    uniform (u[SkyUniform::bake], bakeSky);
    setPalette (u);
}

SkyGl::Frame SkyGl::render (const SkyWorld& world, int x, int y, int width, int height, float scale)
{
    const auto pose = craftPose (world.scheduler);
    return render (frameValuesOf (world), x, y, width, height, scale, &pose);
}

// Draws the passes in the order they depend on each other: tops before the clouds that sample
// them, clouds and craft before the composite. The caller's frame buffer and viewport are read
// before the first pass changes them.
SkyGl::Frame SkyGl::render (const SkyFrameValues& values, int x, int y, int width, int height, float scale,
                            const CraftPose* craftPose)
{
    if (skyProgram == 0 || width <= 0 || height <= 0)
        return Frame::skipped;

    // Done before any pass, so that one frame does not mix programs from before and after a
    // reload.
    pollLiveShaders();

    const auto target = scene::cloudTarget (width, height, scale);
    if (! sizeCloudTarget (target.width, target.height))
        return Frame::targetFailed;

    // Kept in a member because the clouds, the craft and the composite all take their colours from
    // it.
    palette = scene::palette (values.dawn, values.tone);
    const float aspect = static_cast<float> (width) / static_cast<float> (height);

    const GLuint frameBufferBefore = boundFrameBuffer();
    GLint viewportBefore[4] = {};
    glGetIntegerv (GL_VIEWPORT, viewportBefore);

    // Collecting first may free the slot wanted next. GPU results arrive frames late, hence the
    // ring of four; if the slot is still pending, this frame goes untimed rather than waiting.
    collectGpuTimes (false);
    bool timing = false;
    if (timerQueries && ! queryPending[static_cast<std::size_t> (nextQuery)])
    {
        glBeginQuery (GL_TIME_ELAPSED, queries[static_cast<std::size_t> (nextQuery)]);
        timing = true;
    }

    // The caller may have left any of these on, and each could keep a pass from writing its whole
    // target as is.
    glDisable (GL_BLEND);
    glDisable (GL_DEPTH_TEST);
    glDisable (GL_SCISSOR_TEST);
    glDisable (GL_CULL_FACE);
    glBindVertexArray (vertexArray);

    glActiveTexture (GL_TEXTURE1);
    glBindTexture (GL_TEXTURE_2D, noiseTexture);

    if (topsFrameBuffer != 0)
    {
        glBindFramebuffer (GL_FRAMEBUFFER, topsFrameBuffer);
        glViewport (0, 0, topsColumns, topsRows);
        glUseProgram (topsProgram);
        // The tops program gets just the noise and the values for drift, phase and shape; these
        // must equal what setCloudUniforms sends, or the strip would not fit the clouds.
        const auto& u = topsUniforms;
        glUniform1i (u[SkyUniform::noise], 1);
        uniform (u[SkyUniform::drift], values.drift[0], values.drift[1], values.drift[2]);
        uniform (u[SkyUniform::phase], values.billow, values.life, values.rise);
        uniform (u[SkyUniform::shape], values.density, values.coverage, values.colourRise, values.clearBand);
        glDrawArrays (GL_TRIANGLES, 0, 3);
    }

    // The clouds: every texel is written, so the target is not cleared.
    glBindFramebuffer (GL_FRAMEBUFFER, cloudsFrameBuffer);
    glViewport (0, 0, cloudsWidth, cloudsHeight);
    glUseProgram (cloudsProgram);
    glActiveTexture (GL_TEXTURE2);
    // This is texture 0 when there is no strip, and topsOn is then sent as 0.
    glBindTexture (GL_TEXTURE_2D, topsTexture);
    setCloudUniforms (cloudsUniforms, values, aspect);
    glDrawArrays (GL_TRIANGLES, 0, 3);

    // The crossing craft, into a target of its own.
    craftDrawn = {};
    // The record was cleared just above, so a frame without a craft reports none and the composite
    // gets an empty rectangle. With no pose at all, the craft's own target is released too.
    if (craftPose != nullptr)
        craft.draw (*craftPose, { values.tone, values.dawn, palette, floatTargets }, width, height, vertexArray, craftDrawn);
    else
        craft.releaseTarget();

    // The composite, into the frame buffer bound on entry.
    glBindVertexArray (vertexArray);
    // Bindings, viewport and program are set afresh, as the craft pass ran in between.
    glBindFramebuffer (GL_FRAMEBUFFER, frameBufferBefore);
    glViewport (x, y, width, height);
    glUseProgram (skyProgram);
    glActiveTexture (GL_TEXTURE1);
    glBindTexture (GL_TEXTURE_2D, noiseTexture);
    glActiveTexture (GL_TEXTURE0);
    glBindTexture (GL_TEXTURE_2D, cloudsTexture);
    glActiveTexture (GL_TEXTURE2);
    glBindTexture (GL_TEXTURE_2D, craftDrawn.texture);
    setCompositeUniforms (values, { x, y, width, height });
    glDrawArrays (GL_TRIANGLES, 0, 3);
    glBindTexture (GL_TEXTURE_2D, 0);

    // Ended only if begun, since GL raises an error for an unmatched end. The index runs 0, 1, 2,
    // 3, 0 and stays put on untimed frames, so slots are used in turn.
    if (timing)
    {
        glEndQuery (GL_TIME_ELAPSED);
        queryPending[static_cast<std::size_t> (nextQuery)] = true;
        nextQuery = (nextQuery + 1) % static_cast<int> (queries.size());
    }

    // Leaves nothing of the sky bound for the caller's own drawing. Unit 2 was emptied after the
    // composite; unit 0 goes last and so stays active, as is the GL default.
    glBindVertexArray (0);
    glUseProgram (0);
    glActiveTexture (GL_TEXTURE1);
    glBindTexture (GL_TEXTURE_2D, 0);
    glActiveTexture (GL_TEXTURE0);
    glBindTexture (GL_TEXTURE_2D, 0);
    glViewport (viewportBefore[0], viewportBefore[1], viewportBefore[2], viewportBefore[3]);
    return Frame::drawn;
}

// Swaps in shaders from the watched file while the sky runs. The new clouds and sky programs must
// both link before either old one is deleted, so a typing error in the file leaves the picture
// running and is reported.
void SkyGl::pollLiveShaders()
{
    auto text = live.poll();
    if (! text)
    {
        // No text usually means there is nothing new and passes silently; a refused file is
        // reported.
        if (live.lastReadRefused())
            report ("sky live: " + live.path() + " is not a regular file of at most "
                    + std::to_string (LiveShaderFile::maxBytes) + " bytes; not read\n");
        return;
    }
    const auto found = readLiveShaderTexts (*text);
    if (! found.skyComplete)
    {
        report ("sky live: the four shaders are not all in " + live.path() + "\n");
        return;
    }
    const auto& s = found.sources;
    const std::string vertexText = ShaderSources::versionLine + s.vertex;
    std::string programLog;

    GLuint newClouds = glprograms::linkProgram (vertexText, cloudsFragment (s, false), programLog);
    if (newClouds == 0)
    {
        report ("sky live: the clouds' shader, kept the last one: " + programLog + "\n");
        return;
    }
    GLuint newSky = glprograms::linkProgram (vertexText, skyFragment (s), programLog);
    if (newSky == 0)
    {
        // The new clouds program linked but will not be used, so it is deleted here or it would
        // leak.
        glprograms::deleteProgram (newClouds);
        report ("sky live: the sky's shader, kept the last one: " + programLog + "\n");
        return;
    }
    glprograms::deleteProgram (cloudsProgram);
    glprograms::deleteProgram (skyProgram);
    cloudsProgram = newClouds;
    skyProgram = newSky;

    // Only a build makes the strip's target, so a reload replaces an existing tops program but
    // does not add one.
    if (topsProgram != 0)
    {
        if (GLuint newTops = glprograms::linkProgram (vertexText, topsFragment (s), programLog); newTops != 0)
        {
            glprograms::deleteProgram (topsProgram);
            topsProgram = newTops;
        }
    }

    // The craft's texts are optional in the file; without a complete set the craft keep the
    // programs they have.
    if (craft.hasPrograms() && found.craftComplete)
        if (std::string craftLog; ! craft.replacePrograms (s, craftLog))
            report ("sky live: the craft's shaders, kept the last ones: " + craftLog + "\n");

    // The new programs may place their uniforms elsewhere, so the old locations must not be used
    // for the next draw.
    lookUpUniforms();
    report ("sky live: shaders from " + live.path() + "\n");
}

} // namespace lumeral::sky
