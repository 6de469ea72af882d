#pragma once

#include <cmath>
#include <cstdint>

namespace keldaworks::space::engines
{

constexpr double kPi = 3.14159265358979323846;

/** Values this small are stored as exact zeros, so that silence decays to silence instead of
    to denormals and so that a line that stops being fed ends up holding nothing at all. */
constexpr double kTinyMagnitude = 1e-15;

/** The float nearest above 1e-15: for a float v, |v| < kTinyMagnitudeF holds exactly when
    |v| < 1e-15 holds in double, so the per-sample check can stay in float. */
constexpr float kTinyMagnitudeF = 0x1.203afap-50f;
static_assert (static_cast<double> (kTinyMagnitudeF) >= kTinyMagnitude
               && static_cast<double> (0x1.203af8p-50f) < kTinyMagnitude,
               "the float threshold must sit just above 1e-15");

inline float flushTiny (float v) noexcept
{
    return std::fabs (v) < kTinyMagnitudeF ? 0.0f : v;
}

inline double flushTiny (double v) noexcept
{
    return std::fabs (v) < kTinyMagnitude ? 0.0 : v;
}

/** The smallest power of two that is at least `minimum` (1 for anything below 2). */
inline int nextPowerOfTwo (long minimum) noexcept
{
    long size = 1;
    while (size < minimum)
        size <<= 1;
    return static_cast<int> (size);
}

/** The 32-bit xorshift step (shifts 13, 17, 5): cheap, and the same sequence after every reset. */
inline std::uint32_t xorshift32 (std::uint32_t x) noexcept
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

} // namespace keldaworks::space::engines
