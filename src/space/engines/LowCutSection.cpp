/*
 * Sets up a pre-delay and parallel high-passes, and blends their outputs while the slope changes.
 * Prepare first, then set a cutoff, because the filters are only designed there. A slope change
 * either snaps the blend weights or marks them unsettled, and the gliding tick then moves them
 * sample by sample until they arrive. Until then the caller must use that tick, since the settled
 * path reads the new slope's output alone.
 */
#include "space/engines/LowCutSection.h"

#include <algorithm>
#include <cmath>

namespace keldaworks::space::engines
{
namespace
{
constexpr double kButterworth2 = 1.4142271248762552;
constexpr double kButterworth4First = 1.8477590655217213;
constexpr double kButterworth4Second = 0.7653668441552379;
constexpr double kSlopeGlideSeconds = 0.003;
// A full swing takes about 9.2 time constants of 3 ms, or 28 ms, to come this close.
constexpr float kSettledWithin = 1e-4f;
} // namespace

void LowCutSection::prepare (double sampleRate)
{
    rate = sampleRate;
    ring.allocate (static_cast<long> (std::ceil (sampleRate * 0.1)) + 10);
    twelve.prepare (sampleRate, 1);
    twentyFourA.prepare (sampleRate, 1);
    twentyFourB.prepare (sampleRate, 1);
    // Makes the next cutoff count as new, so an unchanged one is redesigned for the new rate.
    cutoffInForce = -1.0;
    preDelay = 1;
    mode = twelveDb;
    outputOfMode = outputFor (mode);
    glide = 1.0 - std::exp (-1.0 / (sampleRate * kSlopeGlideSeconds));
    reset();
}

void LowCutSection::setPreDelay (double milliseconds) noexcept
{
    const double ms = std::clamp (milliseconds, 0.0, 100.0);
    // The ring is read before it is written, so a delay of 0 would return its oldest sample.
    preDelay = std::max (1, static_cast<int> (std::lround (ms * 0.001 * rate)));
}

void LowCutSection::setCutoff (double hz) noexcept
{
    if (hz == cutoffInForce)
        return;
    cutoffInForce = hz;

    const double f = std::min (std::max (hz, 1.0), 0.49 * rate);
    twelve.designHighPass (f, kButterworth2);
    twentyFourA.designHighPass (f, kButterworth4First);
    twentyFourB.designHighPass (f, kButterworth4Second);

    // The one-pole gets the same 1 Hz floor as the others: at 0 Hz its pole would sit on the
    // unit circle and below it outside, and nothing ever clears this filter's memory.
    const double t = std::tan (kPi * std::min (std::max (hz, 1.0), 0.45 * rate) / rate);
    sixPole = (1.0 - t) / (1.0 + t);
    // Gives a gain of 1 at half the sample rate. For a cutoff at a quarter of the rate, t is 1,
    // the pole 0 and this 0.5.
    sixGain = (sixPole + 1.0) / 2.0;
}

int LowCutSection::outputFor (int m) noexcept
{
    return m == sixDb ? out6 : m == twentyFourDb ? out24 : out12;
}

void LowCutSection::setSlope (int dbPerOctave, bool jump) noexcept
{
    const int wanted = dbPerOctave == 6 ? sixDb : dbPerOctave == 24 ? twentyFourDb : twelveDb;
    if (wanted == mode && ! jump)
        return;
    mode = wanted;
    outputOfMode = outputFor (mode);
    if (jump)
        jumpToMode();
    else
        settled = false;
}

float LowCutSection::tickGliding (float x) noexcept
{
    const Outputs y = runFilters (x);
    if (settled)
        return y.bySlope[outputOfMode];

    bool arrived = true;
    for (int m = 0; m < 4; ++m)
    {
        const double aim = m == mode ? 1.0 : 0.0;
        // Each weight closes the same share of its gap, so the sum stays 1 up to rounding, even
        // when the slope changes mid-glide.
        weights[m] = static_cast<float> (weights[m] + (aim - weights[m]) * glide);
        arrived = arrived && std::fabs (weights[m] - static_cast<float> (aim)) <= kSettledWithin;
    }
    // "Off" has no filter of its own and, like the 12 dB slope, weighs the 12 dB output.
    const float out = weights[off] * y.bySlope[out12] + weights[sixDb] * y.bySlope[out6]
                      + weights[twelveDb] * y.bySlope[out12] + weights[twentyFourDb] * y.bySlope[out24];
    if (arrived)
        jumpToMode();
    return out;
}

void LowCutSection::jumpToMode() noexcept
{
    for (int m = 0; m < 4; ++m)
        weights[m] = m == mode ? 1.0f : 0.0f;
    settled = true;
}

// The one-pole is left out because it flushes its own output at every sample.
void LowCutSection::flush() noexcept
{
    twelve.flush();
    twentyFourA.flush();
    twentyFourB.flush();
}

void LowCutSection::reset() noexcept
{
    ring.clear();
    write = 0;
    twelve.clear();
    twentyFourA.clear();
    twentyFourB.clear();
    sixLastIn = 0.0f;
    sixLastOut = 0.0f;
    jumpToMode();
}

} // namespace keldaworks::space::engines
