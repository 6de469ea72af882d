#pragma once

#include <cmath>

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

/** `value`, or `last` when it is not finite: a bad parameter keeps the last good one. */
template <typename T>
inline T keepIfFinite (T value, T last) noexcept
{
    return std::isfinite (value) ? value : last;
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

} // namespace keldaworks::space::engines
