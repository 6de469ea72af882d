// The sky's inputs: parameter clamping, the editor's mappings, meter levels and voice colours.
#include "sky/LevelFollower.h"
#include "sky/SkyParameters.h"
#include "sky/VoiceColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace lumeral::sky;

namespace
{
// Feeds tables of inputs to the functions behind the sky's parameters, meter level and voice
// colours, and compares the results with values worked out beforehand. Broken floats get special
// attention: NaN and infinity must come out as a default or as zero, never as themselves. Results
// that have to be exact use EXPECT_EQ, while those from logarithms, powers and exponentials get a
// tolerance. followLevel is handed its previous level as an argument, so no test depends on one
// that ran before.
constexpr float aNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

float saturationOf (SkyColour c)
{
    // Needs a brightest channel above 0, as black would divide 0 by 0 and give NaN.
    const float hi = std::max ({ c.r, c.g, c.b }), lo = std::min ({ c.r, c.g, c.b });
    return (hi - lo) / hi;
}
} // namespace

TEST (SkyParameters, ClampingReplacesNonFiniteFieldsByTheirDefaultsAndClampsTheRest)
{
    // The pointer to member lets one loop set and read every float field; a new field needs only
    // its row of limits and default.
    struct Case { float SkyParameters::*field; float low, high, fallback; };
    const Case cases[] = {
        { &SkyParameters::amount, 0.0f, 1.0f, 0.6f },   { &SkyParameters::decay, 0.1f, 60.0f, 4.0f },
        { &SkyParameters::tone, 0.0f, 1.0f, 0.687f },   { &SkyParameters::mod, 0.0f, 2.0f, 1.0f },
        { &SkyParameters::density, 0.0f, 1.5f, 1.0f },  { &SkyParameters::mix, 0.0f, 1.0f, 0.35f },
        { &SkyParameters::preDelay, 0.0f, 1000.0f, 0.0f }, { &SkyParameters::bloom, 0.0f, 1000.0f, 0.0f },
        { &SkyParameters::duck, 0.0f, 1.0f, 0.0f },     { &SkyParameters::bLevel, 0.0f, 1.0f, 0.5f },
    };
    for (const auto& c : cases)
    {
        // Infinity takes the default and not the nearer limit: a decay of infinity gives 4, while
        // 65 gives 60. The last value, the middle of the range, must pass through unchanged.
        const struct { float in, expected; } values[] = {
            { aNaN, c.fallback }, { inf, c.fallback }, { -inf, c.fallback },
            { c.low - 5.0f, c.low }, { c.high + 5.0f, c.high }, { (c.low + c.high) / 2, (c.low + c.high) / 2 },
        };
        for (const auto& v : values)
        {
            SkyParameters p;
            // Only the field under test is changed, the others keep their defaults.
            p.*c.field = v.in;
            EXPECT_EQ (clampSkyParameters (p).*c.field, v.expected) << "default " << c.fallback << ", in " << v.in;
        }
    }
}

TEST (SkyParameters, AllNaNFloatsBehaveAsTheDefaultsAndIntervalsPassUnclamped)
{
    SkyParameters p;
    p.amount = p.decay = p.tone = p.mod = p.density = p.mix = aNaN;
    p.preDelay = p.bloom = p.duck = p.bLevel = aNaN;
    p.intervalA = 9999;
    p.intervalB = -31;
    p.freeze = true;

    SkyParameters expected;
    expected.intervalA = 9999;
    expected.intervalB = -31;
    expected.freeze = true;
    // NaN equals nothing, not even itself, so one left in a compared field would fail this.
    EXPECT_EQ (clampSkyParameters (p), expected);
}

TEST (SkyParameters, ToneFromFrequency)
{
    // The tone is ln (hz / 1500) / ln (20000 / 1500): for 8890 Hz that is 1.780 / 2.590 = 0.687. A
    // huge finite frequency clamps to 1, but infinity gives the default.
    const struct { float hz, tone; } cases[] = {
        { 0.0f, 0.0f }, { -50.0f, 0.0f }, { 1500.0f, 0.0f }, { 20000.0f, 1.0f }, { 1e9f, 1.0f },
        { aNaN, 0.687f }, { inf, 0.687f }, { 8890.0f, 0.687f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (toneFromFrequency (c.hz), c.tone, 1e-3f) << c.hz << " Hz";
    // Logarithmic: the geometric middle of 1500 Hz and 20 kHz sits half way.
    EXPECT_NEAR (toneFromFrequency (std::sqrt (1500.0f * 20000.0f)), 0.5f, 1e-4f);
}

TEST (SkyParameters, VoiceBLevelIsExactlyZeroAtMinus100DecibelsAndBelow)
{
    // The plain conversion would give 0.00001 at -100 dB, so the exact zero needs a cut-off; just
    // above it, at -99.9 dB, the level is small but not zero.
    EXPECT_EQ (voiceBLevelFromDecibels (-100.0f), 0.0f);
    EXPECT_EQ (voiceBLevelFromDecibels (-140.0f), 0.0f);
    EXPECT_EQ (voiceBLevelFromDecibels (aNaN), 0.0f);
    EXPECT_GT (voiceBLevelFromDecibels (-99.9f), 0.0f);
    EXPECT_NEAR (voiceBLevelFromDecibels (-6.0206f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ (voiceBLevelFromDecibels (0.0f), 1.0f);
}

TEST (MeterLevel, MapsMinus54To0AndMinus6To1)
{
    // The level is (dB + 54) / 48: -30 dB gives 24 / 48 = 0.5 and 0 dB gives 54 / 48 = 1.125
    // before clamping. Infinity counts as silence, not as full level.
    const struct { float amplitude, level; } cases[] = {
        { 0.0f, 0.0f }, { -0.5f, 0.0f }, { inf, 0.0f }, { aNaN, 0.0f },
        { 1.0f, 1.0f },                                      // 1.125 clamped
        { (float) std::pow (10.0, -54.0 / 20.0), 0.0f },
        { (float) std::pow (10.0, -6.0 / 20.0), 1.0f },
        { (float) std::pow (10.0, -30.0 / 20.0), 0.5f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (meterLevel (c.amplitude), c.level, 1e-5f) << c.amplitude;
}

TEST (MeterLevel, FollowerRisesWith50MillisecondsAndFallsWithItsFallTime)
{
    const float loud = (float) std::pow (10.0, -6.0 / 20.0);   // level 1
    // The arguments are the time step, the fall time, the previous level and the new amplitude. A
    // step equal to the 50 ms rise covers 1 - 1/e, about 0.632 of the way, whatever the fall time.
    EXPECT_NEAR (followLevel (0.05f, 2.0f, 0.0f, loud), 1.0f - std::exp (-1.0f), 1e-5f);
    // Falling uses the given time: 0.05 / 2 = 0.025, so about 0.975 of the level is left.
    EXPECT_NEAR (followLevel (0.05f, 2.0f, 1.0f, 0.0f), std::exp (-0.025f), 1e-5f);
    // A fall time below a millisecond counts as one: a 1 ms step falls by 1 - 1/e.
    EXPECT_NEAR (followLevel (0.001f, 0.0f, 1.0f, 0.0f), std::exp (-1.0f), 1e-4f);
    // No time passed means no movement, even with a loud input.
    EXPECT_EQ (followLevel (0.0f, 0.3f, 0.25f, loud), 0.25f);
}

TEST (VoiceColours, TableColoursAndWhiteForUnknownIntervals)
{
    const struct { int interval; float r, g, b; } cases[] = {
        { 12, 1.0f, 138 / 255.0f, 61 / 255.0f }, { 24, 198 / 255.0f, 1.0f, 31 / 255.0f },
        { 7, 1.0f, 43 / 255.0f, 214 / 255.0f },  { 19, 0.0f, 229 / 255.0f, 1.0f },
        { 5, 46 / 255.0f, 107 / 255.0f, 1.0f },  { -12, 25 / 255.0f, 1.0f, 122 / 255.0f },
        { 0, 1.0f, 1.0f, 1.0f },                 { 3, 1.0f, 1.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        const SkyColour colour = voiceColour (c.interval);
        EXPECT_FLOAT_EQ (colour.r, c.r) << c.interval;
        EXPECT_FLOAT_EQ (colour.g, c.g) << c.interval;
        EXPECT_FLOAT_EQ (colour.b, c.b) << c.interval;
        // Intervals 0 and 3 are the unknown ones here, and the same two give white above.
        EXPECT_EQ (isKnownVoice (c.interval), ! (c.interval == 0 || c.interval == 3));
    }
}

TEST (VoiceColours, MutingCapsSaturationAtPoint35AndKeepsTheBrightestChannel)
{
    // Goes through the table itself, so a new row is tested without being listed here.
    for (const auto& row : voiceColourTable)
    {
        const SkyColour full = voiceColour (row.interval);
        const SkyColour muted = voiceColourMuted (row.interval);
        const float hi = std::max ({ full.r, full.g, full.b });
        EXPECT_FLOAT_EQ (std::max ({ muted.r, muted.g, muted.b }), hi) << row.interval;
        // Equality holds only while every row is at least 0.35 saturated to begin with; a paler
        // colour added to the table would fail here.
        EXPECT_NEAR (saturationOf (muted), 0.35f, 1e-5f) << row.interval;
        // The hue's order of channels stays.
        EXPECT_EQ (full.r <= full.g, muted.r <= muted.g) << row.interval;
        EXPECT_EQ (full.g <= full.b, muted.g <= muted.b) << row.interval;
    }
    const SkyColour fourth = voiceColourMuted (5);   // 0x2E6BFF
    EXPECT_FLOAT_EQ (fourth.b, 1.0f);
    EXPECT_NEAR (fourth.r, 1.0f - 0.35f, 1e-5f);   // the lowest channel lands at max (1 - s)
    // White has no saturation to cap, so an unknown interval stays pure white.
    EXPECT_EQ (voiceColourMuted (3), (SkyColour { 1.0f, 1.0f, 1.0f }));
}

TEST (VoiceColours, OctaveFirstGivesTheOctaveTheTwoOctaveTops)
{
    EXPECT_EQ (voiceColourOctaveFirst (12), voiceColourMuted (24));
    // The extreme integers show that the lookup copes with any interval, including those on which
    // arithmetic could overflow.
    for (int interval : { 24, 7, 19, 5, -12, 0, 3, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() })
        EXPECT_EQ (voiceColourOctaveFirst (interval), voiceColourMuted (interval)) << interval;
}

TEST (VoiceColours, ToLinearFollowsTheSrgbCurveAndClamps)
{
    // 0.04045 is where the sRGB curve changes from its straight part, c / 12.92, to the power
    // part, ((c + 0.055) / 1.055) ^ 2.4, which gives 0.214 for 0.5.
    const struct { float display, linear; } cases[] = {
        { 0.0f, 0.0f }, { 1.0f, 1.0f }, { 0.04045f, 0.04045f / 12.92f }, { 0.5f, 0.214041f },
        { -1.0f, 0.0f }, { 2.0f, 1.0f }, { 138 / 255.0f, 0.254152f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (toLinear ({ c.display, c.display, c.display }).g, c.linear, 1e-5f) << c.display;
}
