#pragma once

#include <cstdint>

namespace lumeral::sky
{

/** The reverb's settings as the sky sees them, pushed by the editor whenever they change. Every
    consumer passes the record through `clampSkyParameters` before using it. */
struct SkyParameters
{
    float amount = 0.6f;       // effect amount, 0..1
    float decay = 4.0f;        // decay time, seconds, 0.1..60
    float tone = 0.687f;       // tone as a position 0..1 (see toneFromFrequency)
    float mod = 1.0f;          // modulation, 1 = 100 %, 0..2
    float density = 1.0f;      // density, 1 = 100 %, 0..1.5
    float mix = 0.35f;         // wet mix, 0..1
    float preDelay = 0.0f;     // milliseconds, 0..1000
    float bloom = 0.0f;        // milliseconds, 0..1000
    float duck = 0.0f;         // ducking, 0..1
    float bLevel = 0.5f;       // voice B level, linear gain 0..1
    int32_t intervalA = 12;    // voice A's interval, semitones (not clamped)
    int32_t intervalB = 0;     // voice B's interval, semitones, 0 = off (not clamped)
    bool freeze = false;       // the freeze latch

    friend bool operator== (const SkyParameters& a, const SkyParameters& b) noexcept;
    friend bool operator!= (const SkyParameters& a, const SkyParameters& b) noexcept { return ! (a == b); }
};

/** The fallback when `value` is NaN or infinite, else `value` clamped to [lo, hi]. */
float clampOr (float value, float lo, float hi, float fallback) noexcept;

/** Each float field clamped to its range, a NaN or infinite one replaced by the field's default;
    the intervals and the freeze latch pass unchanged. */
SkyParameters clampSkyParameters (const SkyParameters& parameters) noexcept;

/** The editor's mapping of the tone control in Hz to a position: 1500 Hz gives 0, 20 kHz gives
    1, logarithmic between; NaN or infinite gives the default 0.687. */
float toneFromFrequency (float hz) noexcept;

/** The voice B level control in dB as a linear gain: exactly 0 at -100 dB and below (and for
    NaN), 10^(dB/20) above. */
float voiceBLevelFromDecibels (float dB) noexcept;

} // namespace lumeral::sky
