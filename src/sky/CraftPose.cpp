/*
 * Derives the craft's place, tilt, haze and opacity from the scheduler's clock and flight without
 * changing either, so equal scheduler states give equal poses.
 */
#include "sky/CraftPose.h"

#include <algorithm>
#include <cmath>

namespace lumeral::sky
{

CraftPose craftPose (const CraftScheduler& s) noexcept
{
    constexpr float twoPi = 6.28318530717958647692f;

    CraftPose pose;
    pose.flying = s.flying;
    pose.flight = s.flight;
    pose.clock = s.clock;
    if (! s.flying)
        return pose;

    const CraftFlight& f = s.flight;
    const CraftKind& kind = craftKindTable[(size_t) std::clamp (f.kind, 0, craftKindCount - 1)];
    const float d = std::clamp ((float) ((s.clock - s.start) / std::max ((double) f.duration, 1.0)), 0.0f, 1.0f);
    const float clock = (float) s.clock;

    pose.size = f.far ? kind.farSize : kind.nearSize;
    // The margin starts and ends the craft outside the view: size 0.36 gives x from -0.22 to 1.22.
    const float half = pose.size / 2.0f + 0.04f;
    const float span = 2.0f * half + 1.0f;
    const float across = span * d - half;
    pose.x = f.side ? across : 1.0f - across;

    pose.y = f.startHeight + (f.endHeight - f.startHeight) * d + 4.0f * f.arc * d * (1.0f - d)
           + 0.006f * std::sin (twoPi * (clock / 6.5f + f.phase));

    // Half the path's slope angle, from the height's derivative without the bob.
    const float bank = 0.5f * std::atan (((1.0f - 2.0f * d) * 4.0f * f.arc + (f.endHeight - f.startHeight)) / span);
    pose.bank = f.side ? bank : -bank;
    pose.rock = 0.05f * std::sin (twoPi * (clock / 9.0f + f.phase));
    pose.haze = f.far ? (f.kind == 3 ? 0.55f : 0.42f) : 0.12f;
    // Seconds to the nearer end of the flight, so the craft fades over its first and last second.
    pose.fade = std::clamp (std::min (d, 1.0f - d) * f.duration, 0.0f, 1.0f);
    return pose;
}

} // namespace lumeral::sky
