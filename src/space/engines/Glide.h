#pragma once

#include <cmath>
#include <cstdint>

namespace keldaworks::space::engines
{

/** One step of a one-pole glide towards `target`. The glide lands exactly on its target when a
    step no longer changes the value (float resolution) or leaves less than `snapDistance`, so a
    glide always ends and never crawls through subnormal differences. */
inline float glideStep (float current, float target, float coefficient, float snapDistance) noexcept
{
    const float next = current + (target - current) * coefficient;
    if (next == current || std::fabs (target - next) < snapDistance)
        return target;
    return next;
}

/** `value` clamped to [lo, hi], or `fallback` when it is not finite (std::clamp would let a NaN
    through). */
template <typename T>
inline T clampFinite (T value, T lo, T hi, T fallback) noexcept
{
    if (! std::isfinite (value))
        return fallback;
    return value < lo ? lo : (value > hi ? hi : value);
}

/** The xorshift32 generator (shifts 13, 17, 5): fixed seeds make every run repeat exactly. */
inline std::uint32_t xorshift32 (std::uint32_t& state) noexcept
{
    std::uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

} // namespace keldaworks::space::engines
