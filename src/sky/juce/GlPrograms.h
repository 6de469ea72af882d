#pragma once

#include <juce_opengl/juce_opengl.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace lumeral::sky
{

/** Building GL programs from source texts, with the driver's log on failure: one sentence per
    failure, "vertex: ", "fragment: " or "link: " followed by the log (at most 2048 bytes). */
namespace glprograms
{

/** An attribute name and the location it is bound to before linking. */
using AttributeBinding = std::pair<const char*, GLuint>;

/** Compiles a shader; on success attaches it to `program` and flags it for deletion (it lives
    while attached). On failure the log is set and the shader deleted. */
bool compileShader (GLuint program, GLenum type, const std::string& source, std::string& log);

/** A linked program, or 0 with the log set. "aPos" and "aZero" are bound to location 0. */
GLuint linkProgram (const std::string& vertexSource, const std::string& fragmentSource, std::string& log,
                    const std::vector<AttributeBinding>& extraAttributes = {});

/** Deletes a program when it exists and zeroes the name. */
void deleteProgram (GLuint& program);
} // namespace glprograms

/** The uniforms of the sky's programs by name; each program looks all of them up once after it
    is built, and the ones it does not use stay at -1 (a no-op for glUniform). */
enum class SkyUniform
{
    // Common and palette.
    noise, sunAt, dawn, skyRose, skyDawn, sunGlow,
    // Clouds and tops.
    aspect, texel, drift, phase, bake, shape, light, planet, tintA, tintB, tintTop, voices, flash, flashTint, tops, topsOn,
    // Composite.
    clouds, origin, size, ringN, sun, time, mix, voice, craft, craftRect, craftUv,
    // Craft mesh.
    m, t, tan, window, nf, chanA, chanB, pix, sunDir, look, row,
    // Craft sprite.
    hull, glow, quad, turn, pad, target, px, noz, nozDir,
    count
};

/** One program's uniform locations, indexed by SkyUniform. */
struct UniformLocations
{
    std::array<::GLint, static_cast<std::size_t> (SkyUniform::count)> at;

    UniformLocations() { at.fill (-1); }
    ::GLint operator[] (SkyUniform u) const noexcept { return at[static_cast<std::size_t> (u)]; }

    /** Looks every name up in `program` (0 leaves all at -1). */
    void lookUp (::GLuint program);
};

} // namespace lumeral::sky
