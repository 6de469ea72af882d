/*
 * Decides when a craft flies and how. Seeding sets the generator and the first wait; a clock step
 * then ends a flight that has run its duration and sets the next wait, or starts a flight once the
 * wait is over. Chance draws on one generator state in the scheduler, so an added or reordered
 * draw changes what follows from a given seed.
 */
#include "sky/CraftScheduler.h"

#include "sky/SkyRandom.h"

#include <algorithm>
#include <cmath>

namespace lumeral::sky
{
namespace
{
constexpr uint32_t defaultSeed = 0x51A7C0DEu;

double firstWait (CraftScheduler& s) noexcept
{
    return s.debug != 0 ? 2.0 : 10.0 + 10.0 * (double) drawSkyRandom (s.random);
}

int32_t pickDebugCycleKind (CraftScheduler& s) noexcept
{
    // One round at most, so the loop ends even with nothing available.
    for (int tries = 0; tries < craftKindCount; ++tries)
    {
        const int32_t kind = craftDebugOrder[(size_t) (s.debugCount % craftKindCount)];
        ++s.debugCount;
        if (s.available[(size_t) kind])
            return kind;
    }
    return 0;
}

int32_t pickWeightedKind (CraftScheduler& s) noexcept
{
    const auto availableCount = std::count (s.available.begin(), s.available.end(), true);
    std::array<bool, craftKindCount> eligible {};
    float total = 0.0f;
    for (int kind = 0; kind < craftKindCount; ++kind)
    {
        // The last kind flown sits out unless fewer than two are available.
        eligible[(size_t) kind] = s.available[(size_t) kind] && (kind != s.lastKind || availableCount < 2);
        if (eligible[(size_t) kind])
            total += craftKindTable[(size_t) kind].weight;
    }

    // With everything eligible the total is 10.5; a draw of 0.4 gives 4.2, which falls below zero
    // after 3.0 and 1.8, so barge is picked.
    float o = drawSkyRandom (s.random) * total;
    int32_t lastEligible = -1;
    for (int kind = 0; kind < craftKindCount; ++kind)
    {
        if (! eligible[(size_t) kind])
            continue;
        lastEligible = kind;
        o -= craftKindTable[(size_t) kind].weight;
        if (o < 0.0f)
            return kind;
    }
    // Rounding can leave o at zero or above after the last kind.
    return lastEligible >= 0 ? lastEligible : 0;
}
} // namespace

void seedCraftScheduler (CraftScheduler& s, uint32_t seed) noexcept
{
    s.random = seed != 0 ? seed : defaultSeed;
    s.available.fill (true);
    s.flying = false;
    s.clock = 0.0;
    s.start = 0.0;
    s.debugCount = 0;
    s.lastKind = -1;
    // Set last, because the wait may draw from the generator just seeded; debug keeps its value.
    s.next = firstWait (s);
}

void setCraftDebug (CraftScheduler& s, int32_t value) noexcept
{
    // A negative value becomes a huge unsigned one, so one comparison refuses both ends.
    s.debug = (uint32_t) value <= 8u ? value : 0;
    if (s.flying)
        return;
    s.next = s.clock + firstWait (s);
}

void advanceCraftClock (CraftScheduler& s, double step) noexcept
{
    if (! (step > 0.0) || ! std::isfinite (step))
        return;
    s.clock += std::min (step, 1.0);

    if (s.flying)
    {
        if (s.clock - s.start < (double) s.flight.duration)
            return;
        s.lastKind = s.flight.kind;
        s.flying = false;
        // In debug, a 14 second flight is followed by a 6 second wait, a 60 second one by 1
        // second.
        s.next = s.debug != 0 ? std::max (s.clock + 1.0, s.start + 20.0)
                              : s.clock + 90.0 + 150.0 * (double) drawSkyRandom (s.random);
    }

    if (! s.flying && s.clock >= s.next)
    {
        s.flight = pickNextCraft (s);
        s.start = s.clock;
        s.flying = true;
    }
}

CraftFlight pickNextCraft (CraftScheduler& s) noexcept
{
    CraftFlight f;
    if (s.debug >= 2 && s.debug <= 8)
        f.kind = s.debug - 2;
    else if (s.debug == 1)
        f.kind = pickDebugCycleKind (s);
    else
        f.kind = pickWeightedKind (s);

    const CraftKind& kind = craftKindTable[(size_t) f.kind];
    auto r = [&s] { return drawSkyRandom (s.random); };

    f.variant = std::min ((int32_t) (r() * (float) kind.variants), kind.variants - 1);
    f.side = r() < 0.5f;
    f.far = kind.alwaysFar ? true : r() < 0.45f;
    f.duration = f.far ? 19.0f + 6.0f * r() : 14.0f + 5.0f * r();
    if (kind.mesh)
        f.duration *= 3.0f;
    f.startHeight = 0.35f + 0.45f * r();
    f.endHeight = std::clamp (f.startHeight + 0.24f * r() - 0.12f, 0.35f, 0.8f);
    if (r() < 0.5f)
    {
        const float mid = (f.startHeight + f.endHeight) / 2.0f;
        // The arc adds its full value halfway through the flight; the clamp keeps that point
        // within 0.35 to 0.8.
        f.arc = std::clamp (0.12f * r() - 0.05f, 0.35f - mid, 0.8f - mid);
    }
    else
    {
        f.arc = 0.0f;
    }
    f.turn = 0.7f * r() - 0.35f;
    f.phase = r();
    return f;
}

} // namespace lumeral::sky
