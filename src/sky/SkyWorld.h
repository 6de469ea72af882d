#pragma once

#include "sky/CraftScheduler.h"
#include "sky/SkyColour.h"
#include "sky/SkyParameters.h"
#include "sky/Weather.h"

#include <array>
#include <cstdint>

namespace lumeral::sky
{

/** The animated state both skies draw from: smoothed scene values, level followers, the light,
    the freeze, flashes while frozen, slowly turning phases and the crossing craft. Plain
    arithmetic on floats; one thread per world (the one that draws it). */
struct SkyWorld
{
    SkyWorld() noexcept;

    double seconds = 0.0;                 // running time, wrapped to 0..3600
    std::array<double, 3> drift {};       // the veils', the towers' and the bank's drift, 0..256
    double billow = 0.0;                  // the clouds' billowing (MOD), 0..256
    double life = 0.0;                    // the puffs' life (DECAY), 0..256
    double rise = 0.0;                    // their rise (BLOOM), 0..256
    double spin = 0.0;                    // the planet's turn, 0..1, once every 900 s
    float motion = 1.0f;                  // 1 while the sky moves, easing to 0 while frozen
    bool frozen = false;                  // the latch or the processor's frozen flag, last step

    // The smoothed scene values, moving toward `deriveTargets` of the parameters.
    float coverage = 0.6f;
    float colourRise = 0.72f;
    float roseTops = 0.0f;
    float density = 1.0f;
    float tone = 0.687f;
    float mix = 0.35f;
    float clearBand = 0.0f;
    float bShown = 0.0f;
    SkyColour tintA;                      // linear
    SkyColour tintB;                      // linear
    SkyColour tintTop;                    // linear
    SkyColour dawn { 1.0f, 138.0f / 255.0f, 61.0f / 255.0f };   // display

    // Level followers, 0..1 on the meter scale.
    float inputLevel = 0.0f;
    float wetLevel = 0.0f;
    float feedbackLevel = 0.0f;
    float voiceBLevel = 0.0f;

    float light = 1.0f;                   // 0.4..1, lowered by ducking while the player plays

    float flash = 0.0f;                   // the current flash's strength, 0..1
    float flashX = 0.5f;                  // its place: from the left edge, up from the bottom
    float flashY = 0.4f;
    SkyColour flashTint;                  // linear, one of the tints

    CraftScheduler scheduler;

    // The flash detector.
    float flashFast = 0.0f;
    float flashSlow = 0.0f;
    float flashCooldown = 0.0f;           // seconds
    uint32_t flashRandom = 0x9E3779B9u;   // its own xorshift32 state
};

/** Places the world at the parameters at once: smoothed values at their targets, the freeze and
    the motion as the latch says, followers, light and flash reset. Time, phases, the flash's
    place, its cooldown and generator and the craft schedule keep their values. */
void setWorldTargets (SkyWorld& world, const SkyParameters& parameters) noexcept;

/** Advances the world by one frame of `dt` seconds (NaN or infinite counts as 0, the rest is
    clamped to 0..0.1 s). */
void stepWorld (SkyWorld& world, const SkyParameters& parameters, const Weather& weather, double dt) noexcept;

/** A phase taken modulo `period` into [0, period); NaN becomes 0. */
double wrapPhase (double value, double period) noexcept;

} // namespace lumeral::sky
