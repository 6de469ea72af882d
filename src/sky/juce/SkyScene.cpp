/*
 * Works out the sky's fixed directions, the dawn's palette, the size of the clouds target and the
 * voice glow as plain numbers, and judges from two version strings whether the GL can carry the
 * sky. Nothing here calls GL. The two direction vectors are made on first use and handed out by
 * reference for the rest of the run; the other functions depend on their arguments alone. The
 * cloud target's size goes through cloudScale first, and glVersionProblem parses both strings
 * before it compares them.
 */
#include "sky/juce/SkyScene.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace lumeral::sky
{
namespace scene
{
namespace
{
// Divides by the length, so a zero vector has no valid result here; the one caller passes a fixed,
// nonzero vector.
Rgb normalised (Rgb v) noexcept
{
    const float length = std::sqrt (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return { v[0] / length, v[1] / length, v[2] / length };
}

float clamp01 (float v) noexcept
{
    return std::clamp (v, 0.0f, 1.0f);
}

// The channel weights of the orange dawn (#FF8A3D), as the shaders' dawn paint uses them.
constexpr Rgb orange { 1.0f, 0.5412f, 0.2392f };
} // namespace

const Rgb& ringNormal() noexcept
{
    static const Rgb n = []
    {
        const double tilt = 22.0 * M_PI / 180.0, lean = 17.0 * M_PI / 180.0;
        // Already of unit length, about (-0.358, 0.887, 0.292), because the squares of these
        // products sum to 1; it therefore needs no call to normalised.
        return Rgb { static_cast<float> (-std::sin (tilt) * std::cos (lean)), static_cast<float> (std::cos (tilt) * std::cos (lean)),
                     static_cast<float> (std::sin (lean)) };
    }();
    return n;
}

const Rgb& sunDirection() noexcept
{
    static const Rgb d = normalised ({ -0.78f, -0.18f, -0.55f });
    return d;
}

Palette palette (const Rgb& dawn, float tone) noexcept
{
    constexpr Rgb rose { 0.62f, 0.30f, 0.42f };
    constexpr Rgb dawnLow { 0.86f, 0.38f, 0.17f }, dawnHigh { 1.0f, 0.54f, 0.24f };
    constexpr Rgb glowLow { 0.95f, 0.42f, 0.16f }, glowHigh { 1.0f, 0.58f, 0.28f };
    const float t = tone;
    Palette p {};
    for (int c = 0; c < 3; ++c)
    {
        // The orange dawn gives 1 in each channel, which leaves the colours below as written. A
        // blue of 1.0 gives about 4.2, so the tinted products are clamped before the power.
        const float tint = dawn[c] / orange[c];
        // Two fifths of the rose stay whatever the dawn, so a dawn lacking a channel cannot take
        // it out of the upper sky.
        p.skyRose[c] = std::pow (rose[c] * 0.4f + clamp01 (rose[c] * tint) * 0.6f, 2.2f);
        p.skyDawn[c] = std::pow (clamp01 (((1.0f - t) * dawnLow[c] + t * dawnHigh[c]) * tint), 2.2f);
        p.sunGlow[c] = std::pow (clamp01 (((1.0f - t) * glowLow[c] + t * glowHigh[c]) * tint), 2.2f);
    }
    return p;
}

float cloudScale (float scale) noexcept
{
    // Tested before the clamp because a NaN compares false with both bounds and would pass through
    // std::clamp.
    return std::isfinite (scale) ? std::clamp (scale, 1.0f, 4.0f) : 1.0f;
}

TargetSize cloudTarget (int width, int height, float scale) noexcept
{
    const double s = cloudScale (scale);
    // Rounds up: 1001 pixels at scale 1 give 501 texels, at scale 4 they give 126, and 0 pixels
    // still give 1.
    const auto side = [s] (int pixels) { return std::max (1, static_cast<int> (std::ceil (pixels / (2.0 * s)))); };
    return { side (width), side (height) };
}

float voiceGlow (float wetLevel, float feedbackLevel) noexcept
{
    return std::min (1.0f, 0.4f * wetLevel + 0.6f * feedbackLevel);
}
} // namespace scene

GlVersion GlVersion::parse (const char* text) noexcept
{
    if (text == nullptr)
        return {};
    for (const char* p = text; *p != 0; ++p)
    {
        if (! std::isdigit (static_cast<unsigned char> (*p)))
            continue;
        int major = 0;
        const char* q = p;
        while (std::isdigit (static_cast<unsigned char> (*q)))
            major = major * 10 + (*q++ - '0');
        if (*q != '.' || ! std::isdigit (static_cast<unsigned char> (q[1])))
        {
            // Steps to the last digit of this run so that the loop goes on behind it; in "build 31
            // 4.6" the 31 is passed over and 4.6 is found.
            p = q - 1;
            continue;
        }
        ++q;
        int minor = 0, digits = 0;
        // Two digits of a shading language ("1.50") count as 50, one digit of a GL version as it is.
        while (std::isdigit (static_cast<unsigned char> (*q)) && digits < 2)
        {
            minor = minor * 10 + (*q++ - '0');
            ++digits;
        }
        return { major, minor };
    }
    return {};
}

std::string glVersionProblem (const char* glVersion, const char* glslVersion)
{
    const auto gl = GlVersion::parse (glVersion);
    const auto glsl = GlVersion::parse (glslVersion);
    // The shading language's minor version has two digits ("1.50"), so 1.5 reads as 1.50 too.
    const int glslMinor = glsl.minor < 10 ? glsl.minor * 10 : glsl.minor;
    // A missing string parses as 0.0 and fails here, so null ends in the message and not in a
    // pass.
    if (gl.atLeast (3, 2) && (glsl.major > 1 || (glsl.major == 1 && glslMinor >= 50)))
        return {};
    const auto shown = [] (const char* s) { return std::string (s != nullptr && *s != 0 ? s : "none"); };
    return "this GL is too old for it (OpenGL " + shown (glVersion) + ", GLSL " + shown (glslVersion)
           + "; it needs OpenGL 3.2 with GLSL 1.50)";
}

} // namespace lumeral::sky
