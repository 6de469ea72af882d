/*
 * Makes test tones and noise, sends them through a shifter in place, and measures what comes out.
 * A fit starts from the frequency given by the zero crossings, then narrows it by asking
 * repeatedly how much energy a sine of each trial frequency leaves over. The functions keep no
 * state of their own: what carries on from one call to the next is held by the shifter that the
 * caller passes in.
 */
#include "SignalAnalysis.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace shifter_test
{
namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

// Energy left after the least-squares fit of a cos + b sin + c at one frequency.
double residualEnergy (const float* x, int n, double omega, double* amplitude)
{
    double cc = 0, ss = 0, cs = 0, c1 = 0, s1 = 0, xc = 0, xs = 0, x1 = 0, xx = 0;
    for (int i = 0; i < n; ++i)
    {
        const double phase = omega * i;
        const double c = std::cos (phase);
        const double s = std::sin (phase);
        const double v = x[i];
        cc += c * c;
        ss += s * s;
        cs += c * s;
        c1 += c;
        s1 += s;
        xc += v * c;
        xs += v * s;
        x1 += v;
        xx += v * v;
    }

    // Normal equations of the three basis signals, solved by Cramer's rule.
    const double m[3][3] = { { cc, cs, c1 }, { cs, ss, s1 }, { c1, s1, static_cast<double> (n) } };
    const double b[3] = { xc, xs, x1 };
    auto det3 = [] (const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
               - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
               + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    // The three basis signals must be independent for d to be nonzero; at omega 0 the cosine
    // equals the constant and the sine vanishes.
    const double d = det3 (m);
    double theta[3];
    for (int col = 0; col < 3; ++col)
    {
        double mc[3][3];
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                mc[r][k] = k == col ? b[r] : m[r][k];
        theta[col] = det3 (mc) / d;
    }
    if (amplitude != nullptr)
        *amplitude = std::hypot (theta[0], theta[1]);
    // Holds because theta is the least-squares solution. For a pure tone the two terms nearly
    // cancel and rounding can take the difference below zero, hence the clamp.
    return std::max (0.0, xx - (theta[0] * b[0] + theta[1] * b[1] + theta[2] * b[2]));
}
} // namespace

double zeroCrossingFrequency (const float* x, int n, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int count = 0;
    for (int i = 0; i + 1 < n; ++i)
    {
        if (x[i] < 0.0f && x[i + 1] >= 0.0f)
        {
            // The line between the two samples crosses zero at this fraction: -1 then 3 gives
            // 0.25. The condition above makes the divisor negative, never zero.
            const double t = i + x[i] / (static_cast<double> (x[i]) - x[i + 1]);
            if (count == 0)
                first = t;
            last = t;
            ++count;
        }
    }
    // The crossings enclose count - 1 periods: at 48000 Hz, crossings at 10, 110 and 210 give 2 /
    // 200 * 48000 = 480 Hz. Fewer than two give 0.
    return count < 2 ? 0.0 : (count - 1) / (last - first) * sampleRate;
}

SineFit fitSine (const float* x, int n, double sampleRate)
{
    // The zero crossings land well inside the main lobe of the fit (about 1 / duration wide),
    // where the residual has a single minimum; a golden-section search finds it.
    const double guess = zeroCrossingFrequency (x, n, sampleRate);
    const double halfWidth = 0.4 * sampleRate / n;
    double lo = guess - halfWidth, hi = guess + halfWidth;
    const double golden = 0.6180339887498949;
    auto cost = [&] (double f) { return residualEnergy (x, n, twoPi * f / sampleRate, nullptr); };
    double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
    double fa = cost (a), fb = cost (b);
    for (int iteration = 0; iteration < 60; ++iteration)
    {
        // The minimum lies below b, so b becomes the upper end. The golden ratio puts the old a
        // where the new b belongs, so each round needs just one new cost.
        if (fa < fb)
        {
            hi = b;
            b = a;
            fb = fa;
            a = hi - golden * (hi - lo);
            fa = cost (a);
        }
        else
        {
            lo = a;
            a = b;
            fa = fb;
            b = lo + golden * (hi - lo);
            fb = cost (b);
        }
    }

    SineFit fit;
    fit.frequency = 0.5 * (lo + hi);
    const double residual = residualEnergy (x, n, twoPi * fit.frequency / sampleRate, &fit.amplitude);
    double energy = 0.0;
    for (int i = 0; i < n; ++i)
        energy += static_cast<double> (x[i]) * x[i];
    // The floor keeps the logarithm finite for a perfect fit. A result of -30 dB means a
    // thousandth of the energy is left over.
    fit.residueDb = 10.0 * std::log10 (std::max (residual, 1e-300) / energy);
    return fit;
}

double rms (const float* x, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += static_cast<double> (x[i]) * x[i];
    return std::sqrt (sum / n);
}

double centsBetween (double frequency, double reference)
{
    // Positive when frequency is the higher one; an octave is 1200. A measured 0 gives minus
    // infinity, so a stretch without crossings does not count as close.
    return 1200.0 * std::log2 (frequency / reference);
}

std::vector<float> sine (double frequency, double amplitude, double sampleRate, int n)
{
    std::vector<float> out (static_cast<size_t> (n));
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t> (i)] = static_cast<float> (amplitude * std::sin (twoPi * frequency * i / sampleRate));
    return out;
}

std::vector<float> whiteNoise (int n, unsigned seed, float amplitude)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-amplitude, amplitude);
    std::vector<float> out (static_cast<size_t> (n));
    for (auto& v : out)
        v = uniform (random);
    return out;
}

void shiftMono (keldaworks::space::engines::PitchShifter& shifter, std::vector<float>& signal,
                int begin, int end, int block)
{
    // A negative end means the whole rest of the signal. Calls with adjoining ranges carry on one
    // stream, as the shifter keeps its state.
    if (end < 0)
        end = static_cast<int> (signal.size());
    for (int pos = begin; pos < end; pos += block)
    {
        float* channel = signal.data() + pos;
        // Throwing stops a test from measuring untouched input as if it were output.
        if (! shifter.process (&channel, 1, std::min (block, end - pos)))
            throw std::runtime_error ("the shifter refused a block");
    }
}
} // namespace shifter_test
