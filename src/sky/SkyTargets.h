#pragma once

#include "sky/SkyColour.h"
#include "sky/SkyParameters.h"

namespace lumeral::sky
{

/** What the world's twenty smoothed scene values move toward, made from one parameter record. */
struct SkyTargets
{
    float coverage = 0.0f;    // the amount
    float colourRise = 0.0f;  // how high voice A's colour rises on a cloud
    float roseTops = 0.0f;    // the rose heads of tall towers at high amounts
    float density = 0.0f;
    float tone = 0.0f;
    float mix = 0.0f;
    float clearBand = 0.0f;   // the clear band around the planet, from the pre-delay
    float bShown = 0.0f;      // how much of voice B shows
    SkyColour tintA;          // voice A, muted, linear
    SkyColour tintB;          // voice B (or A when B is off), muted, linear
    SkyColour tintTop;        // the rose tops, linear
    SkyColour dawn;           // the dawn's colour, display (not linear)
};

/** Clamps the record, then derives the targets. */
SkyTargets deriveTargets (const SkyParameters& parameters) noexcept;

} // namespace lumeral::sky
