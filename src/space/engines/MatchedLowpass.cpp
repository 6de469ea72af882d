/*
 * Solves for the one pole and two feed-forward coefficients that meet the three gain conditions.
 */
#include "space/engines/MatchedLowpass.h"

#include <algorithm>
#include <cmath>

namespace keldaworks::space::engines
{

void MatchedLowpass::design (double cutoffHz, double sampleRate) noexcept
{
    const double f = std::min (cutoffHz, 0.495 * sampleRate);
    const double ratio = 0.5 * sampleRate / f;
    const double r = 1.0 / std::sqrt (1.0 + ratio * ratio); // the analogue gain at half the rate
    const double c = std::cos (2.0 * kPi * f / sampleRate);
    const double p = (1.0 + c) / 2.0;
    const double q = 0.5 * r * r * (1.0 - c);
    const double bigA = 2.0 * (q - p) + c;
    const double bigB = q + p - 0.5;
    // Half power at the cutoff requires bigB * a^2 + bigA * a + bigB = 0. Its roots are
    // reciprocal, and the form below takes the one inside the unit circle.
    const double discriminant = std::max (0.0, bigA * bigA - 4.0 * bigB * bigB);
    const double den = std::sqrt (discriminant) - bigA;
    const double a = den > 1e-12 ? 2.0 * bigB / den : 0.0;
    const double g = (1.0 + a) * r;

    // At a quarter of the rate, a is 0.127, b0 0.689 and b1 0.184.
    b0d = (g + 1.0 - a) / 2.0;
    b1d = (1.0 - a - g) / 2.0;
    a1d = -a;
    b0f = static_cast<float> (b0d);
    b1f = static_cast<float> (b1d);
    a1f = static_cast<float> (a1d);
}

} // namespace keldaworks::space::engines
