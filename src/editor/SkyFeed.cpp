/*
 * Two stateless conversions fill the sky's input structs field by field. Some settings are divided
 * by 100, so 35 becomes 0.35; tone and the voice B level go through the sky's own conversions, and
 * the rest pass unscaled.
 */
#include "editor/SkyFeed.h"

namespace lumeral
{

sky::SkyParameters skyParametersFrom (const params::Snapshot& s) noexcept
{
    sky::SkyParameters p;
    p.amount = s.amount;
    p.decay = s.decay;
    p.tone = sky::toneFromFrequency (s.tone);
    p.mod = s.mod / 100.0f;
    p.density = s.density / 100.0f;
    p.mix = s.mix / 100.0f;
    p.preDelay = s.predelay;
    p.bloom = s.bloom;
    p.duck = s.duck / 100.0f;
    p.bLevel = sky::voiceBLevelFromDecibels (s.voiceblevel);
    p.intervalA = s.interval;
    p.intervalB = s.voiceb;
    p.freeze = s.freeze;
    return p;
}

sky::Weather weatherFrom (const PublishedMeters& meters) noexcept
{
    sky::Weather w;
    w.input = meters.inputLevel;
    w.wet = meters.wetLevel;
    w.feedback = meters.climbLevel;
    w.voiceB = meters.voiceBLevel;
    w.frozen = meters.frozen;
    return w;
}

} // namespace lumeral
