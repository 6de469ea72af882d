/*
 * Computes the coefficients that stepWith runs on and tends the integrator states; designs use the
 * rate stored by prepare, so a new rate needs a new design.
 */
#include "space/engines/SvfSection.h"

#include "space/engines/DspMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace keldaworks::space::engines
{

void SvfSection::prepare (double sampleRate, int channels) noexcept
{
    rate = sampleRate;
    numChannels = std::clamp (channels, 1, kMaxChannels);
    clear();
}

void SvfSection::design (double cutoffHz, double k) noexcept
{
    // The tangent prewarps the cutoff so the trapezoidal form meets it exactly; at a quarter of
    // the rate g is 1, and it grows without bound toward half.
    const double g = std::tan (kPi * cutoffHz / rate);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

void SvfSection::designHighPass (double cutoffHz, double k) noexcept
{
    design (cutoffHz, k);
    // High-pass is what remains of the input after k x band and low are subtracted.
    m0 = 1.0;
    m1 = -k;
    m2 = -1.0;
}

void SvfSection::designLowPass (double cutoffHz, double k) noexcept
{
    design (cutoffHz, k);
    m0 = 0.0;
    m1 = 0.0;
    m2 = 1.0;
}

void SvfSection::flush() noexcept
{
    for (int c = 0; c < numChannels; ++c)
    {
        // Each state feeds the other, so one non-finite value would persist in both.
        if (! std::isfinite (ic1[c]) || ! std::isfinite (ic2[c]))
        {
            ic1[c] = 0.0f;
            ic2[c] = 0.0f;
        }
        ic1[c] = flushTiny (ic1[c]);
        ic2[c] = flushTiny (ic2[c]);
    }
}

void SvfSection::clear() noexcept
{
    std::fill (std::begin (ic1), std::end (ic1), 0.0f);
    std::fill (std::begin (ic2), std::end (ic2), 0.0f);
}

} // namespace keldaworks::space::engines
