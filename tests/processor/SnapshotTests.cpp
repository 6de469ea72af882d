/*
 * Checks how toSnapshot turns the flat array of plain parameter values into the typed Snapshot.
 * Each test starts from the default array, overwrites single entries by index and looks at the
 * matching fields. Choices, output and freeze get rules of their own, while decay and pre-delay
 * are shown to pass through untouched.
 */
#include "processor/Snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lumeral::params;

namespace
{
// The order is the parameter order that toSnapshot reads: 1 is the interval, 2 decay, 5 output, 6
// pre-delay, 11 voice B and 14 freeze. A new or moved parameter shifts the indices used below.
std::array<float, kParameterCount> defaultsPlain()
{
    return { 0.6f, 0.0f, 4.0f, 8890.0f, 35.0f, 0.0f, 0.0f, 0.0f, 100.0f, 100.0f, 200.0f, 0.0f, -6.0f, 0.0f, 0.0f };
}
} // namespace

// One raw value goes into both choices, which map the same item differently: 2.5 rounds to item 3,
// giving interval 19 and voice B 7. -0.5 rounds to -1 and is clamped to item 0. Values that are
// not finite or do not fit a 32-bit integer fall back to item 0, so 3.0e9 gives the first item but
// 2.0e9 the last.
TEST (Snapshot, ChoiceValuesRoundToTheirItemAndClamp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float raw;
        int interval;
        int voiceb;
    };
    const Case cases[] = {
        { 0.0f, 12, 0 },     { 1.0f, 7, -12 },     { 2.5f, 19, 7 },  // halves away from zero
        { 2.49f, 5, 5 },     { 7.0f, -12, 19 },    { -1.0f, 12, 0 },
        { -0.5f, 12, 0 },    { 4.6f, -12, 19 },    { nan, 12, 0 },
        { inf, 12, 0 },      { -inf, 12, 0 },      { 3.0e9f, 12, 0 }, // beyond any 32-bit integer
        { 2.0e9f, -12, 19 }, // large, but an integer: clamped to the last item
    };
    for (const auto& c : cases)
    {
        auto plain = defaultsPlain();
        plain[1] = c.raw;
        plain[11] = c.raw;
        const auto s = toSnapshot (plain);
        EXPECT_EQ (s.interval, c.interval) << "raw " << c.raw;
        EXPECT_EQ (s.voiceb, c.voiceb) << "raw " << c.raw;
    }
}

// Magnitudes below 0.001 become zero, while 0.001 itself is kept.
TEST (Snapshot, OutputNearZeroReadsAsExactlyZero)
{
    const std::pair<float, float> cases[] = {
        { 0.0004f, 0.0f }, { -0.0009f, 0.0f }, { 0.001f, 0.001f }, { -3.0f, -3.0f }, { 12.0f, 12.0f },
    };
    for (const auto& [raw, expected] : cases)
    {
        auto plain = defaultsPlain();
        plain[5] = raw;
        const auto s = toSnapshot (plain);
        EXPECT_EQ (s.output, expected) << "raw " << raw;
        // Negative zero compares equal to zero, so the sign needs its own check: -0.0009 must give
        // plain +0.
        EXPECT_FALSE (std::signbit (s.output) && expected == 0.0f);
    }
}

TEST (Snapshot, FreezeFromHalfAndBypassLeftOff)
{
    auto plain = defaultsPlain();
    plain[14] = 0.4999f;
    EXPECT_FALSE (toSnapshot (plain).freeze);
    plain[14] = 0.5f;
    EXPECT_TRUE (toSnapshot (plain).freeze);
    // The array has no entry for bypass, so toSnapshot leaves it off; the processor fills it in.
    EXPECT_FALSE (toSnapshot (plain).bypass);
}

// Keeps two lists of defaults in step: a default changed in the Snapshot members must be changed
// in the array too.
TEST (Snapshot, DefaultsOfThePlainValuesEqualTheMemberDefaults)
{
    const auto s = toSnapshot (defaultsPlain());
    const Snapshot d;
    EXPECT_EQ (s.amount, d.amount);
    EXPECT_EQ (s.interval, d.interval);
    EXPECT_EQ (s.decay, d.decay);
    EXPECT_EQ (s.tone, d.tone);
    EXPECT_EQ (s.mix, d.mix);
    EXPECT_EQ (s.lowcut, d.lowcut);
    EXPECT_EQ (s.voiceb, d.voiceb);
    EXPECT_EQ (s.voiceblevel, d.voiceblevel);
}

TEST (Snapshot, OtherFieldsPassUnchangedEvenWhenNotFinite)
{
    // Sanitising is the engine host's job: the snapshot carries what the parameters hold.
    auto plain = defaultsPlain();
    plain[2] = std::numeric_limits<float>::quiet_NaN();
    plain[6] = 1234.0f;
    const auto s = toSnapshot (plain);
    EXPECT_TRUE (std::isnan (s.decay));
    EXPECT_EQ (s.predelay, 1234.0f);
}
