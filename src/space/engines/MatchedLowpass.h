#pragma once

#include "space/engines/DspMath.h"

namespace keldaworks::space::engines
{

/** A first-order low-pass matched to the analogue one: gain 1 at 0 Hz, 1/sqrt(2) at the cutoff
    and the analogue filter's gain at half the sample rate, which keeps its corner in place
    where a plain one-pole would sag. Designed in double, run in float. */
class MatchedLowpass
{
public:
    /** Cutoffs above 0.495 x the sample rate are taken as that. */
    void design (double cutoffHz, double sampleRate) noexcept;

    float tick (float x) noexcept
    {
        const float y = b0f * x + z1;
        // The second state of the biquad form stays 0 with this filter's zero b2 and a2.
        z1 = flushTiny (b1f * x - a1f * y);
        return y;
    }

    void clear() noexcept { z1 = 0.0f; }

    double b0() const noexcept { return b0d; }
    double b1() const noexcept { return b1d; }
    double a1() const noexcept { return a1d; }

private:
    double b0d = 1.0, b1d = 0.0, a1d = 0.0;
    float b0f = 1.0f, b1f = 0.0f, a1f = 0.0f;
    float z1 = 0.0f;
};

} // namespace keldaworks::space::engines
