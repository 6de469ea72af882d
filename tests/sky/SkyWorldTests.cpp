// The world model: targets, smoothing, followers, light, freeze, phases and flashes.
#include "sky/SkyTargets.h"
#include "sky/SkyWorld.h"
#include "sky/VoiceColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace lumeral::sky;

namespace
{
// Stands for a broken clock reading. It equals nothing, itself included, so a step that let it
// into a compared field would also fail the exact comparisons.
constexpr double aNaN = std::numeric_limits<double>::quiet_NaN();
// About 0.501 as a linear level. Fed for long enough it drives a follower to about 1, which is why
// the light, decay and flash tests use it as "playing loud".
const float minus6dB = (float) std::pow (10.0, -6.0 / 20.0);

/** Every field a step may move, read into one list, so whole worlds compare at once. */
std::vector<double> motionFields (const SkyWorld& w)
{
    // The comparison built on this list is exact, and only what stands here is compared. `frozen`
    // and `light` stay out because a zero step may still change them. A new field that moves with
    // time has to be added, or the zero-step and long-step tests will not notice it.
    return { w.seconds, w.drift[0], w.drift[1], w.drift[2], w.billow, w.life, w.rise, w.spin, w.motion,
             w.coverage, w.colourRise, w.roseTops, w.density, w.tone, w.mix, w.clearBand, w.bShown,
             w.tintA.r, w.tintA.g, w.tintA.b, w.tintB.r, w.tintB.g, w.tintB.b, w.tintTop.r, w.tintTop.g,
             w.tintTop.b, w.dawn.r, w.dawn.g, w.dawn.b, w.inputLevel, w.wetLevel, w.feedbackLevel,
             w.voiceBLevel, w.flash, w.flashFast, w.flashSlow, w.flashCooldown, w.scheduler.clock };
}

/** A world that has been running for a while toward other parameters with some weather. */
SkyWorld busyWorld()
{
    // Twenty steps cover 0.67 s, so the tints (0.35 s) are about 85 % of the way and the dawn (1.2
    // s) about 43 %. With values still under way, a step that should do nothing but does something
    // shows up. Nothing here varies between calls, so two busy worlds are equal field by field,
    // which the long-step test relies on.
    SkyWorld w;
    SkyParameters p;
    p.amount = 1.0f;
    p.intervalA = 7;
    p.intervalB = 19;
    p.preDelay = 150.0f;
    const Weather weather { 0.3f, 0.2f, 0.1f, 0.05f, false };
    for (int i = 0; i < 20; ++i)
        stepWorld (w, p, weather, 1.0 / 30.0);
    return w;
}

} // namespace

TEST (SkyTargets, DerivedFromTheParameters)
{
    SkyParameters p;
    p.amount = 0.95f;
    p.preDelay = 100.0f;
    p.intervalB = 5;
    p.bLevel = 0.25f;
    const SkyTargets t = deriveTargets (p);
    EXPECT_FLOAT_EQ (t.coverage, 0.95f);
    EXPECT_FLOAT_EQ (t.colourRise, 0.42f + 0.5f * 0.95f);
    // Full rose at 0.95, half at 0.725 and exactly none at 0.5: the three amounts probe the top,
    // the middle and the foot of the same ramp.
    EXPECT_FLOAT_EQ (t.roseTops, 1.0f);
    // A pre-delay of 100 gives 0.5^0.7, about 0.616.
    EXPECT_NEAR (t.clearBand, std::pow (0.5, 0.7), 1e-6);
    EXPECT_FLOAT_EQ (t.bShown, 0.25f);
    EXPECT_EQ (t.tintB, toLinear (voiceColourMuted (5)));

    p.amount = 0.725f;   // half way up the rose ramp: smoothstep (0.5) = 0.5
    EXPECT_NEAR (deriveTargets (p).roseTops, 0.5f, 1e-5f);
    p.amount = 0.5f;
    EXPECT_EQ (deriveTargets (p).roseTops, 0.0f);
}

TEST (SkyTargets, VoiceBOffShowsNothingAndTakesVoiceAsTint)
{
    // Interval 0 switches voice B off whatever its level says, so even level 1 must give `bShown`
    // 0.
    for (float level : { 0.0f, 0.5f, 1.0f })
    {
        SkyParameters p;
        // Not the default interval of 12, so a `tintB` merely left at its default colour would not
        // pass for voice A's.
        p.intervalA = 19;
        p.intervalB = 0;
        p.bLevel = level;
        const SkyTargets t = deriveTargets (p);
        EXPECT_EQ (t.bShown, 0.0f);
        EXPECT_EQ (t.tintB, t.tintA);
    }
}

TEST (SkyTargets, OctaveAndUnknownIntervalColours)
{
    SkyParameters p;
    const SkyTargets octave = deriveTargets (p);
    // The dawn is expected as plain channel fractions, while the tints below go through
    // `toLinear`.
    EXPECT_EQ (octave.dawn, (SkyColour { 1.0f, 138.0f / 255.0f, 61.0f / 255.0f }));
    EXPECT_EQ (octave.tintA, toLinear (voiceColourMuted (12)));
    EXPECT_EQ (octave.tintTop, toLinear (voiceColourMuted (24)));

    // Interval 4 has no voice colour: the tints turn white, and the dawn falls back to the one the
    // octave has.
    p.intervalA = 4;
    const SkyTargets unknown = deriveTargets (p);
    EXPECT_EQ (unknown.tintA, (SkyColour { 1.0f, 1.0f, 1.0f }));
    EXPECT_EQ (unknown.tintTop, (SkyColour { 1.0f, 1.0f, 1.0f }));
    EXPECT_EQ (unknown.dawn, octave.dawn);
}

TEST (SkyWorld, StartsAtTheDefaults)
{
    const SkyWorld w;
    EXPECT_EQ (w.motion, 1.0f);
    EXPECT_FALSE (w.frozen);
    EXPECT_FLOAT_EQ (w.coverage, 0.6f);
    // Follows from the default amount of 0.6: 0.42 + 0.5 x 0.6 = 0.72.
    EXPECT_FLOAT_EQ (w.colourRise, 0.72f);
    EXPECT_EQ (w.dawn, (SkyColour { 1.0f, 138.0f / 255.0f, 61.0f / 255.0f }));
    EXPECT_EQ (w.tintA, toLinear (voiceColourMuted (12)));
    EXPECT_EQ (w.flashTint, w.tintA);
    // A fixed seed makes the flashes draw the same sequence on each run, so the share of voice B's
    // colour counted in the last test repeats exactly.
    EXPECT_EQ (w.flashRandom, 0x9E3779B9u);
    EXPECT_EQ (w.light, 1.0f);
    EXPECT_FALSE (w.scheduler.flying);
    EXPECT_GE (w.scheduler.next, 10.0);
    EXPECT_LT (w.scheduler.next, 20.0);
}

TEST (SkyWorld, StepsOfZeroAndNaNMoveNothingButStillSetFreezeAndLight)
{
    // Negative steps count as 0 as well: time never runs backwards, not even for minus infinity.
    for (double dt : { 0.0, aNaN, -1.0, -std::numeric_limits<double>::infinity() })
    {
        SkyWorld w = busyWorld();
        const auto before = motionFields (w);

        SkyParameters p;
        p.freeze = true;
        p.duck = 1.0f;
        stepWorld (w, p, Weather { 1.0f, 1.0f, 1.0f, 1.0f, false }, dt);

        // Freeze is asked for here, yet `motion` is in the list and must not ease. Only the flag
        // changes, and the easing waits for a step with real length.
        EXPECT_EQ (motionFields (w), before) << "dt " << dt;
        EXPECT_TRUE (w.frozen);
        // The light comes from the follower's value, which a zero step left where it was.
        EXPECT_FLOAT_EQ (w.light, std::clamp (1.0f - 0.6f * w.inputLevel, 0.4f, 1.0f));
    }
}

TEST (SkyWorld, LongStepsActAsOneTenthOfASecond)
{
    const SkyParameters p;
    const Weather weather { 0.2f, 0.1f, 0.05f, 0.0f, false };
    // 0.1 is the control case, while 5 and 1e9 are cut down to it. Infinity must be turned to 0
    // before that cut, since in the other order it would come out as 0.1.
    for (double dt : { 0.1, 5.0, 1e9, std::numeric_limits<double>::infinity() })
    {
        // Both worlds start equal, so any difference after one step each comes from `dt` alone.
        SkyWorld reference = busyWorld(), w = busyWorld();
        stepWorld (reference, p, weather, 0.1);
        stepWorld (w, p, weather, dt);
        if (std::isinf (dt))
        {
            EXPECT_EQ (motionFields (w), motionFields (busyWorld())) << "infinity counts as 0";
        }
        else
        {
            EXPECT_EQ (motionFields (w), motionFields (reference)) << "dt " << dt;
        }
    }
}

TEST (SkyWorld, SmoothsTintsWith350MillisecondsAndTheDawnWith1200)
{
    SkyWorld w;
    SkyParameters p;
    p.amount = 0.0f;
    p.intervalA = 5;
    const SkyTargets t = deriveTargets (p);
    const SkyColour dawn0 = w.dawn;
    const SkyColour tint0 = w.tintA;
    stepWorld (w, p, {}, 0.1);

    // One step closes 1 - e^(-dt / time) of the gap: about 0.249 for the tints and the coverage,
    // and 0.080 for the dawn. Coverage therefore goes from 0.6 to about 0.451 on its way to 0.
    const float a = 1.0f - std::exp (-0.1f / 0.35f), b = 1.0f - std::exp (-0.1f / 1.2f);
    EXPECT_NEAR (w.coverage, 0.6f - 0.6f * a, 1e-6f);
    EXPECT_NEAR (w.tintA.b, tint0.b + (t.tintA.b - tint0.b) * a, 1e-6f);
    EXPECT_NEAR (w.dawn.r, dawn0.r + (t.dawn.r - dawn0.r) * b, 1e-6f);
    EXPECT_NEAR (w.dawn.b, dawn0.b + (t.dawn.b - dawn0.b) * b, 1e-6f);
}

TEST (SkyWorld, LightDimsWithDuckingWhileThePlayerPlays)
{
    const struct { float duck, input; } cases[] = { { 0.0f, 1.0f }, { 1.0f, 0.0f }, { 0.5f, 1.0f }, { 1.0f, 1.0f } };
    for (const auto& c : cases)
    {
        SkyWorld w;
        SkyParameters p;
        p.duck = c.duck;
        for (int i = 0; i < 60; ++i)
            stepWorld (w, p, Weather { c.input * minus6dB, 0, 0, 0, false }, 1.0 / 30.0);
        // Ducking and input multiply, so either one at 0 leaves the light at 1. Half ducking under
        // full input gives 1 - 0.6 x 0.5 = 0.7.
        const float expected = std::clamp (1.0f - 0.6f * c.duck * w.inputLevel, 0.4f, 1.0f);
        EXPECT_FLOAT_EQ (w.light, expected) << c.duck << " " << c.input;
        if (c.duck == 1.0f && c.input == 1.0f)
        {
            // The expectation above is computed from the follower itself and would hold even if
            // that never rose. This one also proves that it got to about 1 within the two seconds.
            EXPECT_NEAR (w.light, 0.4f, 1e-3f);
        }
    }
}

TEST (SkyWorld, FollowersFallSlowerForLongerDecays)
{
    float afterShortDecay = 0, afterLongDecay = 0;
    for (float decay : { 0.1f, 60.0f })
    {
        SkyWorld w;
        SkyParameters p;
        p.decay = decay;
        // One second of loud input brings the followers to about 1, so the silence that follows
        // starts from a known height.
        for (int i = 0; i < 30; ++i)
            stepWorld (w, p, Weather { minus6dB, minus6dB, minus6dB, minus6dB, false }, 1.0 / 30.0);
        for (int i = 0; i < 15; ++i)
            stepWorld (w, p, Weather {}, 1.0 / 30.0);
        (decay < 1.0f ? afterShortDecay : afterLongDecay) = w.wetLevel;
        // Followers that were fed the same levels must agree to the last bit, so each pair shares
        // its rise and fall times.
        EXPECT_EQ (w.inputLevel, w.wetLevel);
        EXPECT_EQ (w.feedbackLevel, w.voiceBLevel);
    }
    // Half a second of silence: fall time 0.2 s leaves e^-2.5, 5 s leaves e^-0.1 (of ~1).
    EXPECT_NEAR (afterShortDecay, std::exp (-2.5f), 0.01f);
    EXPECT_NEAR (afterLongDecay, std::exp (-0.1f), 0.01f);
}

TEST (SkyWorld, PhasesTurnAtTheirRates)
{
    SkyWorld w;
    SkyParameters p;
    p.mod = 2.0f;
    p.decay = 1.0f;
    p.bloom = 100.0f;
    // 0.1 s is the longest step the world accepts. Ten steps of a whole second would be cut down
    // and add up to one second only.
    for (int i = 0; i < 100; ++i)
        stepWorld (w, p, {}, 0.1);   // ten seconds of motion
    EXPECT_NEAR (w.drift[0], 0.18, 1e-9);
    EXPECT_NEAR (w.drift[1], 0.30, 1e-9);
    EXPECT_NEAR (w.drift[2], 0.42, 1e-9);
    // With `mod` at 2 the rate is 0.03 + 0.24 = 0.27 a second, so 2.7 after ten seconds.
    EXPECT_NEAR (w.billow, (0.03 + 0.24) * 10.0, 1e-6);
    EXPECT_NEAR (w.life, 0.2 * 10.0, 1e-6);   // 0.1 x sqrt (4 / 1)
    EXPECT_NEAR (w.rise, 0.0175 * 10.0, 1e-9);
    // One full turn takes 900 seconds.
    EXPECT_NEAR (w.spin, 10.0 / 900.0, 1e-9);
    EXPECT_NEAR (w.seconds, 10.0, 1e-9);
    EXPECT_NEAR (w.scheduler.clock, 10.0, 1e-9);
}

TEST (SkyWorld, PhaseWrapping)
{
    // The result lies in [0, period), and anything not finite becomes 0. The tiny negative is the
    // edge case: -1e-20 + 256 rounds to 256 itself, which is outside the range, so it has to come
    // back as 0.
    const struct { double in, period, out; } cases[] = {
        { 257.5, 256, 1.5 }, { -0.5, 256, 255.5 }, { 512.0, 256, 0.0 }, { aNaN, 256, 0.0 },
        { std::numeric_limits<double>::infinity(), 256, 0.0 }, { -1e-20, 256, 0.0 }, { 1.25, 1, 0.25 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (wrapPhase (c.in, c.period), c.out) << c.in;

    SkyWorld w;
    // Each phase starts just below its own period and crosses it in one step: `drift[1]` reaches
    // 256.002 and wraps to 0.002, `spin` passes 1, and `seconds` goes from 3600.09 to 0.09.
    w.drift[1] = 255.999;
    w.spin = 0.99999;
    w.seconds = 3599.99;
    stepWorld (w, {}, {}, 0.1);
    EXPECT_LT (w.drift[1], 1.0);
    EXPECT_LT (w.spin, 0.001);
    EXPECT_NEAR (w.seconds, 0.09, 1e-6);
}

TEST (SkyWorld, FreezeStopsMotionPhasesAndTheCraftClockButNotTimeOrSpin)
{
    SkyWorld w;
    SkyParameters p;
    p.freeze = true;
    int framesToStill = 0;
    // The bound of 1000 frames ends the loop should the motion never arrive at 0.
    while (w.motion > 0.0f && framesToStill < 1000)
    {
        stepWorld (w, p, {}, 1.0 / 30.0);
        ++framesToStill;
    }
    // An exponential alone only comes near 0, so the last 0.0001 is snapped. The exact comparisons
    // below need a true 0, as any remainder would still creep into the phases.
    EXPECT_EQ (w.motion, 0.0f);
    // exp (-t / 0.6) < 0.0001 after about 5.5 s.
    EXPECT_NEAR (framesToStill / 30.0, 0.6 * std::log (10000.0), 0.1);

    const auto drift = w.drift;
    const double billow = w.billow, life = w.life, rise = w.rise, clock = w.scheduler.clock;
    const double seconds = w.seconds, spin = w.spin;
    for (int i = 0; i < 30; ++i)
        stepWorld (w, p, {}, 1.0 / 30.0);
    EXPECT_EQ (w.drift, drift);
    EXPECT_EQ (w.billow, billow);
    EXPECT_EQ (w.life, life);
    EXPECT_EQ (w.rise, rise);
    EXPECT_EQ (w.scheduler.clock, clock);
    EXPECT_NEAR (w.seconds, seconds + 1.0, 1e-9);
    EXPECT_NEAR (w.spin, spin + 1.0 / 900.0, 1e-9);

    // The processor's frozen flag alone freezes the sky as well, and letting go eases back.
    SkyWorld v;
    stepWorld (v, {}, Weather { 0, 0, 0, 0, true }, 0.1);
    EXPECT_TRUE (v.frozen);
    EXPECT_LT (v.motion, 1.0f);
    stepWorld (v, {}, {}, 0.1);
    EXPECT_FALSE (v.frozen);
}

TEST (SkyWorld, SetWorldTargetsSnapsAndKeepsTimeAndSchedule)
{
    // Starts from a busy world so that a value reset by mistake differs from the one noted here.
    SkyWorld w = busyWorld();
    const double seconds = w.seconds, billow = w.billow, clock = w.scheduler.clock;
    const uint32_t flashRandom = w.flashRandom;
    SkyParameters p;
    p.intervalA = -12;
    p.freeze = true;
    p.amount = 0.2f;
    setWorldTargets (w, p);

    const SkyTargets t = deriveTargets (p);
    // Exact equality, since the values are set and not eased. `motion` likewise goes straight to 0
    // instead of taking about 5.5 s.
    EXPECT_EQ (w.coverage, 0.2f);
    EXPECT_EQ (w.tintA, t.tintA);
    EXPECT_EQ (w.dawn, t.dawn);
    EXPECT_EQ (w.flashTint, t.tintA);
    EXPECT_TRUE (w.frozen);
    EXPECT_EQ (w.motion, 0.0f);
    EXPECT_EQ (w.inputLevel, 0.0f);
    EXPECT_EQ (w.light, 1.0f);
    EXPECT_EQ (w.seconds, seconds);
    EXPECT_EQ (w.billow, billow);
    EXPECT_EQ (w.scheduler.clock, clock);
    // The random state carries on, so setting new targets does not replay the same flashes.
    EXPECT_EQ (w.flashRandom, flashRandom);
}

TEST (SkyWorld, NoFlashWhileTheSkyMovesHoweverLoud)
{
    SkyWorld w;
    for (int i = 0; i < 300; ++i)
    {
        const float level = (i / 10) % 2 == 0 ? 1.0f : 0.0f;   // loud bursts every third of a second
        stepWorld (w, {}, Weather { level, level, 0, 0, false }, 1.0 / 30.0);
        ASSERT_EQ (w.flash, 0.0f) << "frame " << i;
    }
}

TEST (SkyWorld, FrozenFlashesAtMostFourASecondUntilTheSlowFollowerCatchesUp)
{
    SkyWorld w;
    SkyParameters p;
    p.freeze = true;
    // Puts the world at full standstill with its followers at 0, so the first loud frame is
    // already an onset.
    setWorldTargets (w, p);

    std::vector<int> fired;
    float previous = 0.0f;
    for (int frame = 1; frame <= 60; ++frame)
    {
        const uint32_t randomBefore = w.flashRandom;
        stepWorld (w, p, Weather { minus6dB, 0, 0, 0, false }, 1.0 / 30.0);
        // A flash draws random numbers for its place and colour, so a changed state marks the
        // frame in which one fired.
        if (w.flashRandom != randomBefore)
        {
            fired.push_back (frame);
            // Strength clamped to 1 (fast + 0.55 > 1), then faded by the same step.
            EXPECT_NEAR (w.flash, std::exp (-1.0f / 30.0f / 0.45f), 1e-5f);
            EXPECT_GE (w.flashX, 0.15f);
            EXPECT_LT (w.flashX, 0.85f);
            EXPECT_GE (w.flashY, 0.12f);
            EXPECT_LT (w.flashY, 0.38f);
        }
        else if (frame > 1)
        {
            EXPECT_NEAR (w.flash, previous * std::exp (-1.0f / 30.0f / 0.45f), 1e-5f);
        }
        previous = w.flash;
    }
    // A cooldown of 0.25 s spans eight frames at 30 per second; the slow follower (0.3 s) comes
    // within 0.12 of the fast one after about 0.64 s.
    EXPECT_EQ (fired, (std::vector<int> { 1, 9, 17 }));
}

TEST (SkyWorld, FlashTakesVoiceBColourAsOftenAsVoiceBShows)
{
    SkyWorld w;
    SkyParameters p;
    p.freeze = true;
    p.intervalB = 19;
    p.bLevel = 1.0f;
    setWorldTargets (w, p);
    // With equal tints every flash would count as voice B's and the share below would mean
    // nothing.
    ASSERT_NE (w.tintA, w.tintB);

    int flashes = 0, inB = 0;
    // 200 seconds hold 150 notes. Each is loud for four frames, less than the cooldown, so one
    // note cannot set off a second flash while it sounds.
    for (int frame = 0; frame < 6000; ++frame)
    {
        const float level = (frame % 40) < 4 ? minus6dB : 0.0f;   // a note every 1.33 s
        const uint32_t before = w.flashRandom;
        stepWorld (w, p, Weather { level, 0, 0, 0, false }, 1.0 / 30.0);
        if (w.flashRandom == before)
            continue;
        ++flashes;
        ASSERT_TRUE (w.flashTint == w.tintA || w.flashTint == w.tintB);
        inB += w.flashTint == w.tintB ? 1 : 0;
    }
    ASSERT_GT (flashes, 100);
    EXPECT_NEAR ((double) inB / flashes, 0.5, 0.12);   // r3 < 0.5 x bShown, bShown 1
}
