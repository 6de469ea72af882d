/*
 * Turns a linear amplitude into a 0..1 meter reading and eases a shown level toward it, quickly
 * when rising and at the caller's pace when falling.
 */
#include "sky/LevelFollower.h"

#include <algorithm>
#include <cmath>

namespace lumeral::sky
{

float meterLevel (float amplitude) noexcept
{
    if (! std::isfinite (amplitude) || amplitude <= 0.0f)
        return 0.0f;
    // An amplitude of 0.1 is -20 dB and reads (-20 + 54) / 48, about 0.71.
    const double dB = 20.0 * std::log10 ((double) amplitude);
    return std::clamp ((float) ((dB + 54.0) / 48.0), 0.0f, 1.0f);
}

float smoothToward (float value, float target, float dt, float timeConstant) noexcept
{
    return value + (target - value) * (1.0f - std::exp (-dt / timeConstant));
}

float followLevel (float dt, float fallTime, float current, float amplitude) noexcept
{
    const float target = meterLevel (amplitude);
    const float timeConstant = std::max (target > current ? 0.05f : fallTime, 0.001f);
    return std::clamp (smoothToward (current, target, dt, timeConstant), 0.0f, 1.0f);
}

} // namespace lumeral::sky
