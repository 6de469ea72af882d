#pragma once

#include <array>
#include <cstddef>

namespace lumeral::sky
{

/** The GPU times of the latest frames (up to 61, the oldest overwritten) and their median, so
    one slow frame among fast ones moves nothing. Fixed storage: recording never allocates. */
class GpuTimes
{
public:
    static constexpr std::size_t capacity = 61;

    void clear() noexcept { count = 0; next = 0; }
    void record (float milliseconds) noexcept;
    std::size_t size() const noexcept { return count; }

    /** The upper median of the times held, or -1 when none is. */
    double median() const noexcept;

private:
    std::array<float, capacity> times {};
    std::size_t count = 0;
    std::size_t next = 0;
};

/** The live sky's patience with a slow GPU: a median frame time over 25 ms for more than 5 s
    gives up; any frame at or under 25 ms (or without a measurement) starts the count again. */
class SlownessWatch
{
public:
    static constexpr double slowMs = 25.0;
    static constexpr double patience = 5.0;   // seconds

    void reset() noexcept { slowSince = -1.0; }
    /** One frame's median GPU time at frame time `time` (seconds): true when the sky should give up. */
    bool tooSlow (double medianMs, double time) noexcept;
    double since() const noexcept { return slowSince; }

private:
    double slowSince = -1.0;
};

} // namespace lumeral::sky
