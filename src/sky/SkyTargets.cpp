/*
 * Turns one parameter record into the scene values that SkyWorld eases toward, keeping no state of
 * its own.
 */
#include "sky/SkyTargets.h"

#include "sky/VoiceColours.h"

#include <algorithm>
#include <cmath>

namespace lumeral::sky
{

SkyTargets deriveTargets (const SkyParameters& raw) noexcept
{
    const SkyParameters p = clampSkyParameters (raw);
    SkyTargets t;
    t.coverage = p.amount;
    t.colourRise = 0.42f + 0.5f * p.amount;
    // Smoothstep over amounts 0.5 to 0.95: an amount of 0.725 gives d = 0.5 and roseTops 0.5.
    const float d = std::clamp ((p.amount - 0.5f) / 0.45f, 0.0f, 1.0f);
    t.roseTops = d * d * (3.0f - 2.0f * d);
    t.density = p.density;
    t.tone = p.tone;
    t.mix = p.mix;
    // The exponent below 1 lifts short delays: 20 of 200 gives about 0.2, not 0.1.
    t.clearBand = (float) std::pow ((double) std::clamp (p.preDelay / 200.0f, 0.0f, 1.0f), 0.7);
    const bool voiceBOn = p.intervalB != 0;
    t.bShown = voiceBOn ? p.bLevel : 0.0f;
    t.tintA = toLinear (voiceColourMuted (p.intervalA));
    t.tintB = voiceBOn ? toLinear (voiceColourMuted (p.intervalB)) : t.tintA;
    t.tintTop = toLinear (voiceColourOctaveFirst (p.intervalA));
    t.dawn = dawnColour (p.intervalA);
    return t;
}

} // namespace lumeral::sky
