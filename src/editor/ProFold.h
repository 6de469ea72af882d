#pragma once

/** The PRO panel's fold: whether it is open or opening, and how far (0 folded, 1 open), moving
    linearly in time over 180 ms for a whole fold; a click part-way turns it back from where it
    is. Times are milliseconds from any clock the owner chooses. */
namespace lumeral
{

struct ProFold
{
    static constexpr double fullFoldMs = 180.0;

    bool proOpen = false;       // the target: open (true) or folded
    float foldProgress = 0.0f;  // 0 folded .. 1 open
    float foldFrom = 0.0f;      // the progress when the last toggle happened
    double foldStartMs = 0.0;   // when it happened

    float target() const noexcept { return proOpen ? 1.0f : 0.0f; }
    bool isMoving() const noexcept { return foldProgress != target(); }

    /** Turns the fold toward the other end, from where it is now. */
    void toggle (double nowMs) noexcept;

    /** Moves the progress to where it is at `nowMs`; whether it moved. */
    bool step (double nowMs) noexcept;
};

} // namespace lumeral
