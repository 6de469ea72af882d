/*
 * Moves a fold between its two ends on the owner's clock: toggle records where and when the turn
 * began, and step interpolates from there until the progress equals the target.
 */
#include "editor/ProFold.h"

#include <cmath>

namespace lumeral
{

void ProFold::toggle (double nowMs) noexcept
{
    proOpen = ! proOpen;
    foldFrom = foldProgress;
    foldStartMs = nowMs;
}

bool ProFold::step (double nowMs) noexcept
{
    const float t = target();
    if (foldProgress == t)
        return false;

    // A turn at progress 0.25 back to 0 spans 45 ms, so the speed stays constant; a zero span ends
    // at once.
    const double span = std::abs ((double) t - (double) foldFrom) * fullFoldMs;
    const double u = span > 0.0 ? (nowMs - foldStartMs) / span : 1.0;
    if (u >= 1.0 || ! std::isfinite (u))
        foldProgress = t;
    else
        foldProgress = foldFrom + (t - foldFrom) * (float) std::max (0.0, u);
    return true;
}

} // namespace lumeral
