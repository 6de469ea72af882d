// Crossing craft: the schedule from its seed, the picking rules and the flight pose.
#include "sky/CraftPose.h"
#include "sky/CraftScheduler.h"
#include "sky/SkyRandom.h"
#include "sky/SkyWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace lumeral::sky;

namespace
{
// One flight as it stood on the frame it took off; the values are copied because the scheduler
// reuses its flight record for the next craft.
struct Crossing
{
    double start;
    int kind;
    bool side, far;
    float duration;
};

/** Runs a scheduler for `seconds` of motion in frames of `step` and lists the crossings. */
std::vector<Crossing> crossings (CraftScheduler& s, double seconds, double step = 0.1)
{
    std::vector<Crossing> list;
    // Only a change from not flying to flying is listed, so a flight already under way when the
    // call begins is left out. DebugChangeDuringAFlightWaitsForItsEnd counts on this.
    bool wasFlying = s.flying;
    for (double t = 0; t < seconds; t += step)
    {
        // Steps must stay at 1 s or less: the clock caps a longer one, and t would then run ahead
        // of it.
        advanceCraftClock (s, step);
        if (s.flying && ! wasFlying)
            list.push_back ({ s.start, s.flight.kind, s.flight.side, s.flight.far, s.flight.duration });
        wasFlying = s.flying;
    }
    return list;
}

CraftScheduler seeded (uint32_t seed, int debug = 0)
{
    CraftScheduler s;
    seedCraftScheduler (s, seed);
    // setCraftDebug plans the next start anew even for the value 0, so it is skipped here to keep
    // the start that seeding itself drew.
    if (debug != 0)
        setCraftDebug (s, debug);
    return s;
}

std::vector<int> kindsOf (const std::vector<Crossing>& list)
{
    std::vector<int> kinds;
    for (const auto& c : list)
        kinds.push_back (c.kind);
    return kinds;
}
} // namespace

TEST (CraftScheduler, TheScheduleRepeatsFromItsSeedAndSeedZeroIsTheDefault)
{
    for (uint32_t seed : { 0u, 1u, 0x51A7C0DEu, 0xDEADBEEFu })
    {
        CraftScheduler a = seeded (seed), b = seeded (seed);
        const auto first = crossings (a, 3000), second = crossings (b, 3000);
        ASSERT_FALSE (first.empty());
        ASSERT_EQ (first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i)
        {
            // Exact equality is right even for these floating point values: both runs do the same
            // arithmetic in the same order, so a single differing bit means a different schedule.
            EXPECT_EQ (first[i].start, second[i].start);
            EXPECT_EQ (first[i].kind, second[i].kind);
            EXPECT_EQ (first[i].duration, second[i].duration);
        }
    }
    CraftScheduler zero = seeded (0), standard = seeded (0x51A7C0DEu);
    EXPECT_EQ (zero.random, standard.random);
    EXPECT_EQ (zero.next, standard.next);

    CraftScheduler other = seeded (2);
    EXPECT_NE (other.next, standard.next);
}

TEST (CraftScheduler, FirstCrossingAfter10To20SecondsThenGapsOf90To240)
{
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        CraftScheduler s = seeded (seed * 7919u);
        const double first = s.next;
        EXPECT_GE (first, 10.0);
        EXPECT_LT (first, 20.0);
        const auto list = crossings (s, 4000);
        ASSERT_GE (list.size(), 2u);
        EXPECT_GE (list[0].start, first);
        // A craft takes off on the first frame at or after its planned time, so it may be late by
        // one step of 0.1 s; the last 0.01 is for rounding. A plan of 12.34 starts at about 12.4.
        EXPECT_LT (list[0].start, first + 0.11);
        for (std::size_t i = 1; i < list.size(); ++i)
        {
            // The gap runs from the end of one flight, start plus duration, to the start of the
            // next, not from start to start.
            const double gap = list[i].start - (list[i - 1].start + list[i - 1].duration);
            EXPECT_GE (gap, 90.0 - 0.11) << seed;
            EXPECT_LT (gap, 240.0 + 0.11) << seed;
        }
    }
}

TEST (CraftScheduler, KindsFollowTheirWeightsAndNeverRepeatBackToBack)
{
    std::array<int, craftKindCount> counts {};
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        CraftScheduler s = seeded (seed);
        const auto list = crossings (s, 20000, 0.5);
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            ++counts[(std::size_t) list[i].kind];
            if (i > 0)
            {
                // This holds while two or more kinds are available; with a single kind the rule
                // gives way, as the next test shows.
                ASSERT_NE (list[i].kind, list[i - 1].kind);
            }
            if (list[i].kind == 3)
            {
                EXPECT_TRUE (list[i].far) << "the city always flies far";
            }
            const bool mesh = craftKindTable[(size_t) list[i].kind].mesh;
            // Mesh kinds fly three times as long, so the factor is taken out before the ranges are
            // checked. A far mesh craft of 66 s has a base of 22 s, inside 19 to 25.
            const float base = list[i].duration / (mesh ? 3.0f : 1.0f);
            EXPECT_GE (base, list[i].far ? 19.0f : 14.0f);
            EXPECT_LE (base, list[i].far ? 25.0f : 19.0f);
        }
    }
    int total = 0;
    for (int c : counts)
        total += c;
    // The caravan (3.0) flies far more often than the city (0.7); every kind comes up.
    for (int c : counts)
        EXPECT_GT (c, 0);
    // The weights alone give a ratio of about 4.3, but the ban on repeats holds the commonest kind
    // back, so only a factor of two is asked for.
    EXPECT_GT (counts[0], 2 * counts[3]);
    // The runs cover 30 x 20000 = 600000 s. Even the longest cycle, a 240 s gap and a 75 s flight,
    // fits about 1900 times, so 1000 leaves room.
    EXPECT_GT (total, 1000);
}

TEST (CraftScheduler, OneAvailableKindFliesEveryTimeAndTwoAlternate)
{
    for (int kind = 0; kind < craftKindCount; ++kind)
    {
        CraftScheduler s = seeded (99);
        s.available.fill (false);
        s.available[(size_t) kind] = true;
        const auto kinds = kindsOf (crossings (s, 3000, 0.5));
        ASSERT_GE (kinds.size(), 5u);
        for (int k : kinds)
            EXPECT_EQ (k, kind);
    }

    CraftScheduler s = seeded (5);
    s.available.fill (false);
    s.available[2] = s.available[5] = true;
    const auto kinds = kindsOf (crossings (s, 3000, 0.5));
    ASSERT_GE (kinds.size(), 5u);
    // With two kinds the ban on repeats leaves one choice each time, so they must alternate
    // strictly; which of them comes first is left open.
    for (std::size_t i = 1; i < kinds.size(); ++i)
        EXPECT_EQ (kinds[i], kinds[i - 1] == 2 ? 5 : 2);

    CraftScheduler none = seeded (5);
    none.available.fill (false);
    const auto fallback = kindsOf (crossings (none, 500, 0.5));
    ASSERT_FALSE (fallback.empty());
    // With nothing available the pick falls back to kind 0 instead of stalling the schedule or
    // returning an index outside the table.
    EXPECT_EQ (fallback[0], 0);
}

TEST (CraftScheduler, ClockStepsAreCappedAndBadStepsDoNothing)
{
    // A step is capped at 1 s, and a zero, negative or non-finite step leaves the clock where it
    // was. A NaN let through would stay in the clock for good.
    const struct { double step, clock; } cases[] = {
        { 5.0, 1.0 }, { 1.0, 1.0 }, { 0.25, 0.25 }, { 0.0, 0.0 }, { -1.0, 0.0 },
        { std::numeric_limits<double>::quiet_NaN(), 0.0 }, { std::numeric_limits<double>::infinity(), 0.0 },
    };
    for (const auto& c : cases)
    {
        CraftScheduler s = seeded (3);
        const uint32_t random = s.random;
        advanceCraftClock (s, c.step);
        EXPECT_EQ (s.clock, c.clock) << c.step;
        // No step here reaches the first crossing, which is at least 10 s away, so nothing may be
        // drawn; a stray draw would shift every later flight of the seed.
        EXPECT_EQ (s.random, random) << c.step;
    }
}

TEST (CraftScheduler, DebugValues)
{
    // A next of -1 marks the rows that fall back to the normal first wait. Values 1 to 8 are kept,
    // 1 for the cycle and 2 to 8 for kinds 0 to 6; others count as 0.
    const struct { int value, debug; double next; } cases[] = {
        { 0, 0, -1 }, { 1, 1, 2.0 }, { 2, 2, 2.0 }, { 8, 8, 2.0 }, { 9, 0, -1 }, { -1, 0, -1 }, { 1000, 0, -1 },
    };
    for (const auto& c : cases)
    {
        CraftScheduler s = seeded (11);
        // Half a second passes first, to show that the new start is counted from the present clock
        // and not from zero: 0.5 + 2.0 = 2.5.
        advanceCraftClock (s, 0.5);
        setCraftDebug (s, c.value);
        EXPECT_EQ (s.debug, c.debug) << c.value;
        if (c.next > 0)
        {
            EXPECT_DOUBLE_EQ (s.next, 0.5 + c.next);
        }
        else
        {
            EXPECT_TRUE (s.next >= 10.5 && s.next < 20.5) << s.next;
        }
    }

    // Every fixed debug kind flies that kind, available or not, 2 s in and every 20 s after.
    for (int kind = 0; kind < craftKindCount; ++kind)
    {
        CraftScheduler s = seeded (7, kind + 2);
        s.available.fill (false);
        const auto list = crossings (s, 600, 0.25);
        ASSERT_GE (list.size(), 3u);
        EXPECT_NEAR (list[0].start, 2.0, 1e-9);
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            EXPECT_EQ (list[i].kind, kind);
            if (i > 0)
            {
                // The later of two times wins: 20 s after the last start, or 1 s after the last
                // end. A 15 s flight gives 20 s, while a mesh flight of 42 s gives 43 s. The
                // tolerance is one step of 0.25 s and rounding.
                EXPECT_NEAR (list[i].start, std::max (list[i - 1].start + 20.0, list[i - 1].start + list[i - 1].duration + 1.0), 0.26);
            }
        }
    }
}

TEST (CraftScheduler, DebugCycleRunsTheOrderOverTheAvailableKinds)
{
    CraftScheduler cycle = seeded (1, 1);
    const auto kinds = kindsOf (crossings (cycle, 1500, 0.25));
    ASSERT_GE (kinds.size(), 10u);
    const int order[] = { 0, 4, 1, 5, 2, 6, 3 };
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ (kinds[i], order[i % 7]) << i;

    CraftScheduler sprites = seeded (1, 1);
    for (int kind = 0; kind < 4; ++kind)
        sprites.available[(size_t) kind] = false;
    const auto spriteKinds = kindsOf (crossings (sprites, 400, 0.25));
    ASSERT_GE (spriteKinds.size(), 6u);
    // Without kinds 0 to 3 the order 0, 4, 1, 5, 2, 6, 3 shrinks to 4, 5, 6: missing kinds are
    // passed over and cost no turn.
    for (std::size_t i = 0; i < spriteKinds.size(); ++i)
        EXPECT_EQ (spriteKinds[i], 4 + (int) (i % 3)) << i;
}

TEST (CraftScheduler, DebugChangeDuringAFlightWaitsForItsEnd)
{
    CraftScheduler s = seeded (21, 2);
    // Run only to get into the flight, which starts at 2.0 s; the list is not needed.
    crossings (s, 2.5, 0.25);
    ASSERT_TRUE (s.flying);
    const double next = s.next;
    const CraftFlight flight = s.flight;
    setCraftDebug (s, 0);
    EXPECT_EQ (s.debug, 0);
    // The debug value changes at once, but the flight and the planned start stay, so a craft in
    // view neither jumps nor vanishes.
    EXPECT_EQ (s.next, next);
    EXPECT_EQ (s.flight.duration, flight.duration);

    const auto list = crossings (s, 1000, 0.25);
    ASSERT_FALSE (list.empty());
    // The flight under way is not in the list, so its end is worked out by hand as 2.0 plus its
    // duration. The 0.3 covers one frame of 0.25 s.
    EXPECT_GE (list[0].start - (2.0 + flight.duration), 90.0 - 0.3) << "the normal rule after the flight";
}

TEST (CraftScheduler, TheCityDrawsNoNumberForFar)
{
    // From one generator state, the city takes variant, side, duration, start height ... from
    // draws 0, 1, 2, 3; the caravan draws far in between, so its later values run one behind.
    constexpr uint32_t state = 777u;
    std::vector<float> draws;
    // The draws are replayed on a copy of the state, so the expected values come from the
    // generator itself and not from copied numbers.
    uint32_t replay = state;
    for (int i = 0; i < 6; ++i)
        draws.push_back (drawSkyRandom (replay));

    // A debug value of kind + 2 fixes the kind, so no draw is spent on choosing it and draw 0 is
    // already the variant.
    CraftScheduler city = seeded (1, 3 + 2), caravan = seeded (1, 0 + 2);
    // The state is set after seeding and the debug call, since both leave a state of their own.
    city.random = caravan.random = state;
    const CraftFlight c = pickNextCraft (city);
    const CraftFlight v = pickNextCraft (caravan);

    EXPECT_TRUE (c.far);
    // A draw of 0.5 gives 3 x (19 + 3) = 66 s.
    EXPECT_FLOAT_EQ (c.duration, 3.0f * (19.0f + 6.0f * draws[2]));
    EXPECT_FLOAT_EQ (c.startHeight, 0.35f + 0.45f * draws[3]);
    EXPECT_EQ (v.far, draws[2] < 0.45f);
    EXPECT_FLOAT_EQ (v.duration, 3.0f * (v.far ? 19.0f + 6.0f * draws[3] : 14.0f + 5.0f * draws[3]));
    EXPECT_FLOAT_EQ (v.startHeight, 0.35f + 0.45f * draws[4]);
    EXPECT_EQ (c.side, draws[1] < 0.5f);
}

TEST (CraftScheduler, FlightValuesStayInTheirRanges)
{
    CraftScheduler s = seeded (4242);
    for (int i = 0; i < 5000; ++i)
    {
        const CraftFlight f = pickNextCraft (s);
        ASSERT_GE (f.kind, 0);
        ASSERT_LT (f.kind, craftKindCount);
        EXPECT_GE (f.variant, 0);
        EXPECT_LT (f.variant, craftKindTable[(size_t) f.kind].variants);
        EXPECT_GE (f.startHeight, 0.35f);
        EXPECT_LE (f.startHeight, 0.8f);
        EXPECT_GE (f.endHeight, 0.35f);
        EXPECT_LE (f.endHeight, 0.8f);
        // Halfway the craft is at the mean of its two heights plus the arc, so the arc must be
        // limited too: with both ends at 0.8 it may not be positive.
        const float mid = (f.startHeight + f.endHeight) / 2.0f + f.arc;
        EXPECT_GE (mid, 0.35f - 1e-6f);
        EXPECT_LE (mid, 0.8f + 1e-6f);
        EXPECT_GE (f.turn, -0.35f);
        EXPECT_LT (f.turn, 0.35f);
        EXPECT_GE (f.phase, 0.0f);
        EXPECT_LT (f.phase, 1.0f);
    }
}

TEST (CraftScheduler, QV100FliesBothVariants)
{
    CraftScheduler s = seeded (8, 6 + 2);
    // The variant is used as an index, so this array must have as many slots as kind 6 has
    // variants.
    int seen[2] = { 0, 0 };
    for (int i = 0; i < 200; ++i)
        ++seen[pickNextCraft (s).variant];
    EXPECT_GT (seen[0], 50);
    EXPECT_GT (seen[1], 50);
}

TEST (CraftPose, RestingPoseWhenNothingFlies)
{
    const CraftScheduler s = seeded (1);
    const CraftPose pose = craftPose (s);
    EXPECT_FALSE (pose.flying);
    EXPECT_EQ (pose.x, 0.5f);
    EXPECT_EQ (pose.y, 0.5f);
    EXPECT_EQ (pose.size, 0.3f);
    EXPECT_EQ (pose.fade, 1.0f);
    EXPECT_EQ (pose.bank, 0.0f);
}

TEST (CraftPose, EntersAndLeavesWhollyOutsideTheViewAndFadesOverASecond)
{
    struct Case { int kind; bool side, far; float duration; };
    // The cases cover both sides, near and far, and one flight of 0.5 s, shorter than the least
    // time a crossing may take.
    const Case cases[] = { { 0, true, false, 50 }, { 0, false, true, 70 }, { 3, true, true, 60 },
                           { 4, false, false, 15 }, { 6, true, true, 0.5f } };
    for (const auto& c : cases)
    {
        CraftScheduler s = seeded (1);
        s.flying = true;
        s.start = 100.0;
        s.flight.kind = c.kind;
        s.flight.side = c.side;
        s.flight.far = c.far;
        s.flight.duration = c.duration;
        s.flight.startHeight = 0.5f;
        s.flight.endHeight = 0.7f;
        s.flight.arc = 0.05f;
        const CraftKind& kind = craftKindTable[(size_t) c.kind];
        const float size = c.far ? kind.farSize : kind.nearSize;
        // The path starts and ends half a craft plus 0.04 outside the view. For a size of 0.3 that
        // is 0.19, so x runs from -0.19 to 1.19 or back.
        const float half = size / 2 + 0.04f;

        s.clock = 100.0;
        CraftPose pose = craftPose (s);
        EXPECT_EQ (pose.size, size);
        EXPECT_NEAR (pose.x, c.side ? -half : 1.0f + half, 1e-6f);
        EXPECT_GT (std::fabs (pose.x - 0.5f), 0.5f + size / 2) << "wholly out of view";
        EXPECT_EQ (pose.fade, 0.0f);
        // The bobbing follows the scheduler's clock, not the time since take-off; otherwise the
        // sine would be 0 here.
        EXPECT_NEAR (pose.y, 0.5f + 0.006f * std::sin (6.2831853f * (100.0f / 6.5f)), 1e-5f);
        EXPECT_EQ (pose.haze, c.far ? (c.kind == 3 ? 0.55f : 0.42f) : 0.12f);

        // A flight is never divided by less than 1 s, so the 0.5 s case still takes a full second
        // to cross.
        const double divisor = std::max (c.duration, 1.0f);
        s.clock = 100.0 + divisor;
        pose = craftPose (s);
        EXPECT_NEAR (pose.x, c.side ? 1.0f + half : -half, 1e-5f);
        EXPECT_EQ (pose.fade, 0.0f);

        // Fading in and out takes a second each, so a shorter flight has no moment at full fade to
        // check.
        if (c.duration >= 2.0f)
        {
            s.clock = 100.0 + 1.0;
            EXPECT_NEAR (craftPose (s).fade, 1.0f, 1e-4f);
            s.clock = 100.0 + 0.5;
            EXPECT_NEAR (craftPose (s).fade, 0.5f, 1e-4f);
            s.clock = 100.0 + c.duration / 2;
            pose = craftPose (s);
            EXPECT_EQ (pose.fade, 1.0f);
            EXPECT_NEAR (pose.x, 0.5f, 1e-5f);
            // In the middle the slope is only the height change: half its angle, mirrored by side.
            const float bank = 0.5f * std::atan (0.2f / (2 * half + 1));
            // The angle is 0.2, the rise from 0.5 to 0.7, over the whole path. For a size of 0.3
            // the path is 1.38 long and the bank about 0.072.
            EXPECT_NEAR (pose.bank, c.side ? bank : -bank, 1e-6f);
        }
    }
}

TEST (CraftPose, WorldFliesTheCraftWithMotionAndHoldsItWhileFrozen)
{
    SkyWorld w;
    setCraftDebug (w.scheduler, 0 + 2);
    // Three seconds, enough to pass the debug start at 2 s.
    for (int i = 0; i < 90; ++i)
        stepWorld (w, {}, {}, 1.0 / 30.0);
    ASSERT_TRUE (w.scheduler.flying);
    const CraftPose moving = craftPose (w.scheduler);

    SkyParameters frozen;
    frozen.freeze = true;
    // Over 13 s for the motion to come to rest. Kind 0 flies for at least 42 s, so it is still on
    // its way afterwards.
    for (int i = 0; i < 400; ++i)
        stepWorld (w, frozen, {}, 1.0 / 30.0);
    const CraftPose held = craftPose (w.scheduler);
    for (int i = 0; i < 30; ++i)
        stepWorld (w, frozen, {}, 1.0 / 30.0);
    const CraftPose still = craftPose (w.scheduler);
    // The craft moves on a little after the freeze, so the motion runs out instead of stopping
    // dead; the exact equality below then shows that it reaches a full stop.
    EXPECT_NE (held.x, moving.x);
    EXPECT_EQ (still.x, held.x);
    EXPECT_EQ (still.fade, held.fade);
}

TEST (CraftKinds, DebugSwitchText)
{
    // Names must match to the letter, case and spaces included, and give kind + 2. Other text
    // means the cycle; "00" does too, so the text is compared and not read as a number.
    const struct { const char* text; int debug; } cases[] = {
        { nullptr, 0 }, { "", 0 }, { "0", 0 }, { "caravan", 2 }, { "barge", 3 }, { "city", 5 }, { "qv100", 8 },
        { "Caravan", 1 }, { "caravan ", 1 }, { "00", 1 }, { "1", 1 }, { "anything", 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readCraftDebug (c.text), c.debug) << (c.text ? c.text : "unset");
    // Each value selects the kind whose name it came from.
    for (int kind = 0; kind < craftKindCount; ++kind)
    {
        CraftScheduler s = seeded (3, readCraftDebug (craftKindTable[(size_t) kind].name));
        EXPECT_EQ (pickNextCraft (s).kind, kind);
    }
}
