#include "space/engines/DecayCalibration.h"

#include <algorithm>
#include <cmath>

namespace keldaworks::space::engines
{
namespace
{
constexpr int kTones = 8;
using GainRow = double[kTones];

// Decay times of the main rows: 0.4 s x 25^(k/10).
constexpr double kDecayAxis[11] = { 0.4, 0.551891864584486, 0.7614615754863515, 1.0506111217615068,
                                    1.4495593273553913, 2.0, 2.75945932292243, 3.807307877431757,
                                    5.253055608807536, 7.247796636776956, 10.0 };

constexpr double kToneAxis[kTones] = { 1500.0, 2200.0, 3300.0, 5000.0, 7500.0, 11000.0, 16000.0, 20000.0 };

// Decay times of the short rows, geometric from 0.4 s down; the first is the main table's first row.
constexpr double kShortAxis[5] = { 0.4, 0.2899118654710782, 0.21012222435230138, 0.1522923150972703,
                                   0.11037837291689719 };

// Measured loop gains of the plate as the engine configures it, one row per decay time.
constexpr GainRow kMeasuredMain[11] = {
    { 0.0268054, 0.0269579, 0.0271003, 0.0271972, 0.0271691, 0.0252761, 0.0242598, 0.0239062 },
    { 0.0737782, 0.0740722, 0.074436, 0.0747864, 0.07488, 0.0700956, 0.067537, 0.0666475 },
    { 0.159773, 0.160214, 0.16074, 0.161246, 0.161346, 0.154845, 0.151252, 0.149984 },
    { 0.261907, 0.263705, 0.265842, 0.267771, 0.268652, 0.258984, 0.253042, 0.250846 },
    { 0.399748, 0.400837, 0.402346, 0.4036, 0.404313, 0.392223, 0.385485, 0.382984 },
    { 0.522662, 0.523327, 0.525102, 0.524782, 0.525656, 0.51464, 0.510337, 0.506993 },
    { 0.623928, 0.626216, 0.629127, 0.631952, 0.63334, 0.619499, 0.61009, 0.606422 },
    { 0.714067, 0.716059, 0.718513, 0.72104, 0.722314, 0.706795, 0.698102, 0.694166 },
    { 0.791141, 0.793215, 0.795831, 0.798367, 0.799582, 0.78732, 0.777815, 0.773728 },
    { 0.853228, 0.854818, 0.855637, 0.857402, 0.858351, 0.846548, 0.836913, 0.832672 },
    { 0.894654, 0.896179, 0.898074, 0.899591, 0.900197, 0.888312, 0.880667, 0.876746 },
};

// The rows below 0.4 s: 0.2899, 0.2101, 0.1523 and 0.1104 s.
constexpr GainRow kMeasuredShort[4] = {
    { 0.016634, 0.0168659, 0.0171229, 0.0173445, 0.0174439, 0.0163724, 0.0157959, 0.0155927 },
    { 0.005, 0.005, 0.005, 0.005, 0.005, 0.005, 0.005, 0.005 },
    { 0.005, 0.005, 0.005, 0.005, 0.005, 0.005, 0.005, 0.005 },
    { 0.005, 0.005, 0.005, 0.005, 0.005, 0.005, 0.005, 0.005 },
};

// Modes 0 to 3 were never measured: every slot of their tables holds this gain.
constexpr GainRow kPlaceholderRow = { 0.005, 0.005, 0.005, 0.005, 0.005, 0.005, 0.005, 0.005 };

/** Limits v to lo..hi; a NaN lands on lo rather than running into the integer conversions. */
double limit (double v, double lo, double hi) noexcept
{
    return v > lo ? (v < hi ? v : hi) : lo;
}

/** Where a tone sits between two columns: column j and the fraction t toward column j + 1. */
struct TonePosition
{
    int j = 0;
    double t = 0.0;

    double log10Gain (const GainRow& row) const noexcept
    {
        return (1.0 - t) * std::log10 (row[j]) + t * std::log10 (row[j + 1]);
    }

    double gain (const GainRow& row) const noexcept { return (1.0 - t) * row[j] + t * row[j + 1]; }
};

TonePosition tonePosition (double toneHz) noexcept
{
    const double f = limit (toneHz, kToneAxis[0], kToneAxis[kTones - 1]);
    TonePosition p;
    while (p.j < kTones - 2 && kToneAxis[p.j + 1] <= f)
        ++p.j;
    p.t = std::clamp (std::log (f / kToneAxis[p.j]) / std::log (kToneAxis[p.j + 1] / kToneAxis[p.j]), 0.0, 1.0);
    return p;
}

/** Log-gain x decay time, interpolated with weight f between two rows, back to a gain at decay T. */
double gainAcrossDecays (double tUpper, const GainRow& upper, double tLower, const GainRow& lower,
                         double f, double decay, const TonePosition& tone) noexcept
{
    return std::pow (10.0, ((1.0 - f) * tUpper * tone.log10Gain (upper) + f * tLower * tone.log10Gain (lower)) / decay);
}

double mainRange (bool measured, double decaySeconds, const TonePosition& tone) noexcept
{
    const double decay = limit (decaySeconds, kDecayAxis[0], kDecayAxis[10]);
    const double u = 10.0 * std::log (decay / kDecayAxis[0]) / std::log (25.0);
    const int i = std::min (9, static_cast<int> (u));
    const double f = u - i;

    const GainRow& shorter = measured ? kMeasuredMain[i] : kPlaceholderRow;
    const GainRow& longer = measured ? kMeasuredMain[i + 1] : kPlaceholderRow;
    const double gain = gainAcrossDecays (kDecayAxis[i], shorter, kDecayAxis[i + 1], longer, f, decay, tone);

    // The measured table never lets a longer decay come out below the shorter row's gain.
    return measured ? std::max (gain, tone.gain (shorter)) : gain;
}

double shortRange (double decaySeconds, const TonePosition& tone) noexcept
{
    const double decay = std::max (decaySeconds, kShortAxis[4]);
    int k = 0;
    while (k < 3 && kShortAxis[k + 1] > decay)
        ++k;

    const GainRow& upper = k == 0 ? kMeasuredMain[0] : kMeasuredShort[k - 1];
    const GainRow& lower = kMeasuredShort[k];
    const double sa = kShortAxis[k];
    const double sb = kShortAxis[k + 1];
    const double f = std::log (sa / decay) / std::log (sa / sb);
    const double gain = gainAcrossDecays (sa, upper, sb, lower, f, decay, tone);
    return std::max (gain, tone.gain (lower));
}
} // namespace

double loopGainForDecay (int mode, double decaySeconds, double toneHz) noexcept
{
    const bool measured = ! (mode >= 0 && mode <= 3);
    const TonePosition tone = tonePosition (toneHz);
    if (measured && decaySeconds < kDecayAxis[0])
        return shortRange (decaySeconds, tone);
    return mainRange (measured, decaySeconds, tone);
}

} // namespace keldaworks::space::engines
