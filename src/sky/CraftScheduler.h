#pragma once

#include "sky/CraftKinds.h"

#include <array>
#include <cstdint>

namespace lumeral::sky
{

/** One crossing: which craft flies, and the path it takes. Its values never change while it flies. */
struct CraftFlight
{
    int32_t kind = 0;           // the craft kind 0..6
    int32_t variant = 0;        // 0 .. variants - 1
    bool side = true;           // true: left to right (its "r" picture); false: right to left ("l")
    bool far = false;           // far (smaller, hazier) or near
    float duration = 18.0f;     // seconds of scheduler time from entering to leaving the view
    float startHeight = 0.6f;   // fraction of the view's height from the bottom, 0.35..0.8
    float endHeight = 0.6f;
    float arc = 0.0f;           // how far the path bows up (positive) or down in its middle
    float turn = 0.0f;          // -0.35..0.35 rad out of the picture plane (3-D craft)
    float phase = 0.0f;         // 0..1, the phase of its bobbing and rocking
};

/** Decides when a crossing starts and which craft flies it. Its clock runs only while the sky
    moves, so crossings stop while the sky is frozen. */
struct CraftScheduler
{
    uint32_t random = 0x51A7C0DEu;     // its xorshift32 state
    std::array<bool, craftKindCount> available { { true, true, true, true, true, true, true } };
    int32_t debug = 0;                 // 0 normal; 1 the debug cycle; 2..8 always kind debug - 2
    int32_t debugCount = 0;            // the position in the debug order
    int32_t lastKind = -1;             // the kind of the last finished flight
    bool flying = false;
    CraftFlight flight;                // the current or last flight
    double clock = 0.0;                // seconds, advanced only while the sky moves
    double start = 0.0;                // the clock when the current flight began
    double next = 0.0;                 // the clock at which the next flight begins
};

/** Restarts the schedule from a seed (0 counts as 0x51A7C0DE): all kinds available, nothing
    flying, the clock at 0; the first crossing 10 to 20 s of motion away, or 2 s in debug mode.
    The debug value is kept. */
void seedCraftScheduler (CraftScheduler& scheduler, uint32_t seed) noexcept;

/** Sets the debug value (anything above 8, taken unsigned, is 0); unless a flight is under way,
    the next start is 2 s away in debug mode, else 10 to 20 s. */
void setCraftDebug (CraftScheduler& scheduler, int32_t value) noexcept;

/** Advances the clock by a time step of motion (at most 1 s at a time; nothing for a step that
    is not positive or not finite), ending and starting flights. */
void advanceCraftClock (CraftScheduler& scheduler, double step) noexcept;

/** Picks the kind and the path of the next crossing, drawing from the scheduler's generator. */
CraftFlight pickNextCraft (CraftScheduler& scheduler) noexcept;

} // namespace lumeral::sky
