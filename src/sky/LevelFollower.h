#pragma once

namespace lumeral::sky
{

/** A linear amplitude on the sky's meter scale: -54 dBFS reads 0, -6 dBFS reads 1, clamped;
    NaN, infinite or not positive reads 0. */
float meterLevel (float amplitude) noexcept;

/** One step of a level follower toward `meterLevel (amplitude)`: rising with 0.05 s, falling with
    `fallTime` (never below 1 ms), the result clamped to 0..1. */
float followLevel (float dt, float fallTime, float current, float amplitude) noexcept;

/** value moved toward target by (1 - exp (-dt / timeConstant)): the sky's one smoothing law. */
float smoothToward (float value, float target, float dt, float timeConstant) noexcept;

} // namespace lumeral::sky
