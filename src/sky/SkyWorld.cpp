/*
 * Advances the animated state of the sky one frame at a time. stepWorld bounds the time step and
 * the parameters, eases the scene values and level followers, then sets the light and the freeze.
 * The freeze drives motion, and motion scales the time that turns the cloud phases and the craft
 * clock, so those come to rest while the planet's spin and the running time go on. Flash detection
 * comes last because it reads this step's freeze and tints. setWorldTargets skips the easing and
 * places the world at once.
 */
#include "sky/SkyWorld.h"

#include "sky/LevelFollower.h"
#include "sky/SkyRandom.h"
#include "sky/SkyTargets.h"

#include <algorithm>
#include <cmath>

namespace lumeral::sky
{
namespace
{
constexpr uint32_t craftSeed = 0x51A7C0DEu;

void smoothColour (SkyColour& value, const SkyColour& target, float k) noexcept
{
    value.r += (target.r - value.r) * k;
    value.g += (target.g - value.g) * k;
    value.b += (target.b - value.b) * k;
}

// The upper bound keeps a long gap between two frames from making the sky leap; a negative step
// counts as 0.
double sanitiseStep (double dt) noexcept
{
    if (! std::isfinite (dt))
        return 0.0;
    return std::clamp (dt, 0.0, 0.1);
}

void smoothScene (SkyWorld& w, const SkyTargets& t, float dt) noexcept
{
    // Exponential easing gives the same result at different frame rates, since two half steps
    // leave the same remainder as one whole step. At dt = 0.1, a is about 0.25 and b about 0.08.
    const float a = 1.0f - std::exp (-dt / 0.35f);
    const float b = 1.0f - std::exp (-dt / 1.2f);
    w.coverage += (t.coverage - w.coverage) * a;
    w.colourRise += (t.colourRise - w.colourRise) * a;
    w.roseTops += (t.roseTops - w.roseTops) * a;
    w.density += (t.density - w.density) * a;
    w.tone += (t.tone - w.tone) * a;
    w.mix += (t.mix - w.mix) * a;
    w.clearBand += (t.clearBand - w.clearBand) * a;
    w.bShown += (t.bShown - w.bShown) * a;
    smoothColour (w.tintA, t.tintA, a);
    smoothColour (w.tintB, t.tintB, a);
    smoothColour (w.tintTop, t.tintTop, a);
    smoothColour (w.dawn, t.dawn, b);   // the dawn changes more slowly than the tints
}

void followMeters (SkyWorld& w, const SkyParameters& p, const Weather& weather, float dt) noexcept
{
    // A longer decay lets the levels fall more slowly: decay 4 gives 1.15. The limits take hold
    // below decay 0.2 and above 19.4.
    const float fallTime = std::clamp (0.25f * p.decay + 0.15f, 0.2f, 5.0f);
    w.inputLevel = followLevel (dt, fallTime, w.inputLevel, weather.input);
    w.wetLevel = followLevel (dt, fallTime, w.wetLevel, weather.wet);
    w.feedbackLevel = followLevel (dt, fallTime, w.feedbackLevel, weather.feedback);
    w.voiceBLevel = followLevel (dt, fallTime, w.voiceBLevel, weather.voiceB);
}

void easeMotion (SkyWorld& w, float dt) noexcept
{
    const float target = w.frozen ? 0.0f : 1.0f;
    w.motion = std::clamp (smoothToward (w.motion, target, dt, 0.6f), 0.0f, 1.0f);
    // The tail of the easing is cut to exactly 0, so the scaled time in stepWorld becomes 0 and
    // the phases stand still.
    if (w.motion < 0.0001f)
        w.motion = 0.0f;
}

// Each phase adds its rate times the scaled time instead of being computed from the running time,
// so turning a knob changes the speed from here on without a jump in position.
void turnPhases (SkyWorld& w, const SkyParameters& p, double m) noexcept
{
    w.drift[0] = wrapPhase (w.drift[0] + 0.018 * m, 256.0);
    w.drift[1] = wrapPhase (w.drift[1] + 0.03 * m, 256.0);
    w.drift[2] = wrapPhase (w.drift[2] + 0.042 * m, 256.0);
    w.billow = wrapPhase (w.billow + (0.03 + 0.12 * (double) p.mod) * m, 256.0);
    const double lifeRate = std::clamp (0.1 * std::sqrt (4.0 / (double) p.decay), 0.02, 0.3);
    w.life = wrapPhase (w.life + lifeRate * m, 256.0);
    w.rise = wrapPhase (w.rise + 0.035 / (1.0 + (double) p.bloom / 100.0) * m, 256.0);
}

/** Fires a soft lightning when a note is played over the frozen cloud: a fast follower jumping
    clear of a slow one, at most four times a second. */
void detectFlash (SkyWorld& w, const Weather& weather, float dt) noexcept
{
    const float v = meterLevel (weather.input);
    // The fast follower rises with 0.01 and falls with 0.08 while the slow one takes 0.3 both
    // ways, so a gap opens at the start of a note and closes while the note holds.
    w.flashFast = std::clamp (smoothToward (w.flashFast, v, dt, v > w.flashFast ? 0.01f : 0.08f), 0.0f, 1.0f);
    w.flashSlow = std::clamp (smoothToward (w.flashSlow, v, dt, 0.3f), 0.0f, 1.0f);
    w.flashCooldown = std::max (w.flashCooldown - dt, 0.0f);

    if (w.frozen && w.flashCooldown <= 0.0f && w.flashFast > 0.15f && w.flashFast - w.flashSlow > 0.12f)
    {
        w.flash = std::clamp (w.flashFast + 0.55f, 0.0f, 1.0f);
        w.flashX = 0.15f + 0.7f * drawSkyRandom (w.flashRandom);
        w.flashY = 0.12f + 0.26f * drawSkyRandom (w.flashRandom);
        // Voice B's tint is drawn with a chance of half of bShown, so at 1 about every second
        // flash takes it. At 0.05 or less no third random number is drawn.
        if (w.bShown > 0.05f)
            w.flashTint = drawSkyRandom (w.flashRandom) < 0.5f * w.bShown ? w.tintB : w.tintA;
        else
            w.flashTint = w.tintA;
        w.flashCooldown = 0.25f;
    }

    // This also runs in the step that fires, so a new flash has already eased by one frame when
    // the step ends.
    w.flash = std::clamp (smoothToward (w.flash, 0.0f, dt, 0.45f), 0.0f, 1.0f);
    if (w.flash < 0.0001f)
        w.flash = 0.0f;
}
} // namespace

double wrapPhase (double value, double period) noexcept
{
    double wrapped = std::fmod (value, period);
    if (wrapped < 0.0)
        wrapped += period;
    // The negated test catches NaN as well. It also catches a tiny negative value whose sum with
    // the period rounds up to the period itself.
    if (! (wrapped >= 0.0 && wrapped < period))
        return 0.0;
    return wrapped;
}

SkyWorld::SkyWorld() noexcept
{
    seedCraftScheduler (scheduler, craftSeed);
    setWorldTargets (*this, SkyParameters{});
}

void setWorldTargets (SkyWorld& w, const SkyParameters& parameters) noexcept
{
    const SkyParameters p = clampSkyParameters (parameters);
    const SkyTargets t = deriveTargets (p);
    w.coverage = t.coverage;
    w.colourRise = t.colourRise;
    w.roseTops = t.roseTops;
    w.density = t.density;
    w.tone = t.tone;
    w.mix = t.mix;
    w.clearBand = t.clearBand;
    w.bShown = t.bShown;
    w.tintA = t.tintA;
    w.tintB = t.tintB;
    w.tintTop = t.tintTop;
    w.dawn = t.dawn;
    w.frozen = p.freeze;
    // Motion goes straight to its end value, so a world placed with the latch on does not coast to
    // a stop.
    w.motion = p.freeze ? 0.0f : 1.0f;
    w.inputLevel = w.wetLevel = w.feedbackLevel = w.voiceBLevel = 0.0f;
    w.light = 1.0f;
    w.flash = 0.0f;
    w.flashTint = t.tintA;
    w.flashFast = w.flashSlow = 0.0f;
}

void stepWorld (SkyWorld& w, const SkyParameters& parameters, const Weather& weather, double rawDt) noexcept
{
    const double dt = sanitiseStep (rawDt);
    const float dtf = (float) dt;
    const SkyParameters p = clampSkyParameters (parameters);

    smoothScene (w, deriveTargets (p), dtf);
    followMeters (w, p, weather, dtf);
    // Needs the input level that followMeters has just updated. With duck 0.5 and level 0.5 the
    // light is 0.85.
    w.light = std::clamp (1.0f - 0.6f * p.duck * w.inputLevel, 0.4f, 1.0f);

    w.frozen = p.freeze || weather.frozen;
    easeMotion (w, dtf);

    const double m = (double) w.motion * dt;
    turnPhases (w, p, m);
    w.spin = wrapPhase (w.spin + dt / 900.0, 1.0);
    w.seconds = std::fmod (w.seconds + dt, 3600.0);
    advanceCraftClock (w.scheduler, m);

    detectFlash (w, weather, dtf);
}

} // namespace lumeral::sky
