#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace keldaworks::space::engines
{

/** Base-2 logarithm of a positive normal float, within a few float steps: the exponent from the
    bits, and the mantissa (brought to [sqrt(1/2), sqrt(2))) through the atanh series, which
    converges fast that close to 1. Cheaper than the library call in a per-sample path. */
inline float fastLog2 (float x) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    int exponent = (int) ((bits >> 23) & 0xffu) - 127;
    bits = (bits & 0x007fffffu) | 0x3f800000u;
    float m;
    std::memcpy (&m, &bits, sizeof m);
    if (m > 1.41421356f)
    {
        m *= 0.5f;
        ++exponent;
    }
    const float t = (m - 1.0f) / (m + 1.0f);
    const float t2 = t * t;
    constexpr float c1 = 2.88539008f; // 2 / ln 2
    constexpr float c3 = c1 / 3.0f, c5 = c1 / 5.0f, c7 = c1 / 7.0f, c9 = c1 / 9.0f;
    return (float) exponent + t * (c1 + t2 * (c3 + t2 * (c5 + t2 * (c7 + t2 * c9))));
}

/** 2 to the power y for y in about -126..127, within a few float steps: the whole part goes into
    the exponent bits, the rest (within half an octave) through a short series. */
inline float fastExp2 (float y) noexcept
{
    // Rounded to the nearest whole number by truncation, which needs no rounding-mode call.
    const float whole = (float) (int) (y + (y >= 0.0f ? 0.5f : -0.5f));
    const float u = (y - whole) * 0.693147181f; // within +-0.35
    const float series = 1.0f + u * (1.0f + u * (0.5f + u * (1.0f / 6.0f + u * (1.0f / 24.0f + u * (1.0f / 120.0f + u * (1.0f / 720.0f + u * (1.0f / 5040.0f)))))));
    int k = (int) whole;
    k = k < -126 ? -126 : (k > 127 ? 127 : k);
    const std::uint32_t bits = (std::uint32_t) (k + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return series * scale;
}

} // namespace keldaworks::space::engines
