#pragma once

#include "space/engines/DspMath.h"

#include <algorithm>
#include <cstdint>

namespace keldaworks::space::engines
{

/** A slow random walk in -1..1: it glides from one random value to the next along a smooth
    S-curve, each glide lasting a random 1 to 3 seconds. Restarting gives the same walk again. */
class WanderGenerator
{
public:
    void prepare (double sampleRate, std::uint32_t seedValue) noexcept
    {
        rate = sampleRate;
        seed = seedValue;
        restart();
    }

    /** Back to the seed, resting at 0; the first value after a restart is 0. */
    void restart() noexcept
    {
        state = seed;
        previous = 0.0;
        target = 0.0;
        length = 1;
        position = 1;
    }

    double next() noexcept
    {
        if (position >= length)
            beginSegment();
        const double value = valueAt (position);
        ++position;
        return value;
    }

    /** The next n values, the same as n calls of `next`; the runs between segment starts are
        free of branches, so the compiler can vectorise them. */
    void fill (double* out, int n) noexcept
    {
        int i = 0;
        while (i < n)
        {
            if (position >= length)
                beginSegment();
            const int run = std::min (n - i, length - position);
            for (int k = 0; k < run; ++k)
                out[i + k] = valueAt (position + k);
            position += run;
            i += run;
        }
    }

private:
    static constexpr double kTwoTo32 = 4294967296.0;
    static constexpr double kSegmentBaseSeconds = 1.0;
    static constexpr double kSegmentRangeSeconds = 2.0;

    double valueAt (int p) const noexcept
    {
        const double t = static_cast<double> (p) / static_cast<double> (length);
        const double shape = t * t * t * (t * (6.0 * t - 15.0) + 10.0);
        return previous + (target - previous) * shape;
    }

    void beginSegment() noexcept
    {
        previous = target;
        const std::uint32_t u1 = xorshift32 (state);
        target = 2.0 * u1 / kTwoTo32 - 1.0;
        const std::uint32_t u2 = xorshift32 (u1);
        state = u2;
        length = static_cast<int> ((u2 / kTwoTo32 * kSegmentRangeSeconds + kSegmentBaseSeconds) * rate);
        position = 0;
    }

    std::uint32_t state = 0;
    std::uint32_t seed = 0;
    double rate = 48000.0;
    double previous = 0.0;
    double target = 0.0;
    int length = 1;
    int position = 1;
};

} // namespace keldaworks::space::engines
