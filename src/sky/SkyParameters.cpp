/*
 * Compares settings records, brings their float fields into range and converts two editor controls
 * to the sky's scales.
 */
#include "sky/SkyParameters.h"

#include <algorithm>
#include <cmath>

namespace lumeral::sky
{

bool operator== (const SkyParameters& a, const SkyParameters& b) noexcept
{
    // Compared exactly, so a NaN field makes a record unequal even to itself. A new field must be
    // added here, or a change to it alone goes unnoticed.
    return a.amount == b.amount && a.decay == b.decay && a.tone == b.tone && a.mod == b.mod
        && a.density == b.density && a.mix == b.mix && a.preDelay == b.preDelay && a.bloom == b.bloom
        && a.duck == b.duck && a.bLevel == b.bLevel && a.intervalA == b.intervalA
        && a.intervalB == b.intervalB && a.freeze == b.freeze;
}

float clampOr (float value, float lo, float hi, float fallback) noexcept
{
    // std::clamp would let NaN through, so it is caught first.
    if (! std::isfinite (value))
        return fallback;
    return std::clamp (value, lo, hi);
}

SkyParameters clampSkyParameters (const SkyParameters& in) noexcept
{
    const SkyParameters defaults;
    SkyParameters out = in;
    out.amount = clampOr (in.amount, 0.0f, 1.0f, defaults.amount);
    out.decay = clampOr (in.decay, 0.1f, 60.0f, defaults.decay);
    out.tone = clampOr (in.tone, 0.0f, 1.0f, defaults.tone);
    out.mod = clampOr (in.mod, 0.0f, 2.0f, defaults.mod);
    out.density = clampOr (in.density, 0.0f, 1.5f, defaults.density);
    out.mix = clampOr (in.mix, 0.0f, 1.0f, defaults.mix);
    out.preDelay = clampOr (in.preDelay, 0.0f, 1000.0f, defaults.preDelay);
    out.bloom = clampOr (in.bloom, 0.0f, 1000.0f, defaults.bloom);
    out.duck = clampOr (in.duck, 0.0f, 1.0f, defaults.duck);
    out.bLevel = clampOr (in.bLevel, 0.0f, 1.0f, defaults.bLevel);
    return out;
}

float toneFromFrequency (float hz) noexcept
{
    if (! std::isfinite (hz))
        return SkyParameters{}.tone;
    // 13.333333 is 20000 / 1500, so 4000 Hz gives ln 2.667 / ln 13.333, about 0.38. The floor of 1
    // Hz keeps the logarithm defined.
    const double position = std::log (std::max (1.0, (double) hz) / 1500.0) / std::log (13.333333);
    return std::clamp ((float) position, 0.0f, 1.0f);
}

float voiceBLevelFromDecibels (float dB) noexcept
{
    // The negated test also catches NaN. Above the limit, -6 dB gives about 0.5 and +6 dB about 2;
    // the cap at 1 is left to clampSkyParameters.
    if (! (dB > -100.0f))
        return 0.0f;
    return (float) std::pow (10.0, (double) dB / 20.0);
}

} // namespace lumeral::sky
