#pragma once

#include "sky/juce/SkyFrameValues.h"

#include <string>

namespace lumeral::sky
{

/** Where things stand in the sky and the colours made once a frame: the rules the renderer's
    passes share, kept apart from GL so they can be checked on their own. Screen units have the
    view's height 1 and x from 0 to the aspect ratio. */
namespace scene
{
/** The low sun behind the bank. */
inline float sunX (float aspect) noexcept { return 0.3f * aspect; }
inline constexpr float sunY = 0.1f;
/** The planet's centre and radius. */
inline float planetX (float aspect) noexcept { return 0.63f * aspect; }
inline constexpr float planetY = 0.43f;
inline constexpr float planetRadius = 0.15f;
inline constexpr float flashRadius = 0.24f;

/** The rings' normal (the spin axis), tilted 22 degrees in the picture and 17 toward the eye. */
const Rgb& ringNormal() noexcept;
/** Toward the sun from the planet: to the left, a little down and behind. */
const Rgb& sunDirection() noexcept;

/** The three palette colours, linear, from the world's dawn (a display colour) and tone. The
    orange dawn (#FF8A3D) gives them as designed; any other dawn tints them channel by channel. */
struct Palette
{
    Rgb skyRose, skyDawn, sunGlow;
};
Palette palette (const Rgb& dawn, float tone) noexcept;

/** The clouds target for a viewport: half the device resolution divided by the scale (NaN or
    infinite as 1, clamped to 1..4), at least one texel each way. */
struct TargetSize
{
    int width = 1, height = 1;
};
float cloudScale (float scale) noexcept;
TargetSize cloudTarget (int width, int height, float scale) noexcept;

/** The composite's voice glow: A's level and the wet level, at most 1. */
float voiceGlow (float wetLevel, float feedbackLevel) noexcept;
} // namespace scene

/** The GL version and shading language a context reports, and whether they carry the sky. */
struct GlVersion
{
    int major = 0, minor = 0;
    /** The first "major.minor" in a version string ("4.5 (Core Profile) Mesa", "OpenGL ES 3.2",
        "4.50"); 0.0 when there is none. */
    static GlVersion parse (const char* text) noexcept;
    bool atLeast (int wantedMajor, int wantedMinor) const noexcept
    {
        return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
    }
};

/** Empty when the strings report OpenGL 3.2 and GLSL 1.50 or newer; else one sentence saying what
    the GL gives. JUCE falls back to a legacy context without a word when it cannot make a core
    one, so the sky asks for itself. */
std::string glVersionProblem (const char* glVersion, const char* glslVersion);

} // namespace lumeral::sky
