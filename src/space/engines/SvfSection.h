#pragma once

namespace keldaworks::space::engines
{

/** One second-order state-variable section in trapezoidal form, for up to 16 channels.
    Coefficients and arithmetic are double; the two integrator states per channel are kept as
    float. The caller limits the cutoff to what its design allows before handing it over. */
class SvfSection
{
public:
    static constexpr int kMaxChannels = 16;

    /** Takes the sample rate and the channel count (1 to 16) and clears the states. */
    void prepare (double sampleRate, int channels) noexcept;

    /** A high-pass for cutoff (Hz) and damping k: 1.4142271248762552 is second-order
        Butterworth; the two sections of a fourth-order one use 1.8477590655217213 and
        0.7653668441552379. */
    void designHighPass (double cutoffHz, double k) noexcept;
    void designLowPass (double cutoffHz, double k) noexcept;

    /** One sample of channel c. */
    double tick (int c, double x) noexcept { return step (x, ic1[c], ic2[c]); }

    /** One sample from the integrator states `state1` and `state2`, which it updates: a caller
        running many samples takes a channel's states into locals (`states`), steps those, and
        puts them back (`setStates`), so that they can stay in registers meanwhile. */
    double step (double x, float& state1, float& state2) const noexcept
    {
        return stepWith ({ a1, a2, a3, m0, m1, m2 }, x, state1, state2);
    }

    /** The design, for code that runs several sections side by side with the same steps. */
    struct Coefficients
    {
        double a1, a2, a3, m0, m1, m2;
    };
    Coefficients coefficients() const noexcept { return { a1, a2, a3, m0, m1, m2 }; }

    /** `step` with a design held by the caller. */
    static double stepWith (const Coefficients& c, double x, float& state1, float& state2) noexcept
    {
        const double s1 = state1;
        const double s2 = state2;
        const double d = x - s2;
        const double band = c.a1 * s1 + c.a2 * d;
        const double low = s2 + c.a2 * s1 + c.a3 * d;
        state1 = static_cast<float> (2.0 * band - s1);
        state2 = static_cast<float> (2.0 * low - s2);
        return c.m0 * x + c.m1 * band + c.m2 * low;
    }

    void states (int c, float& state1, float& state2) const noexcept
    {
        state1 = ic1[c];
        state2 = ic2[c];
    }

    void setStates (int c, float state1, float state2) noexcept
    {
        ic1[c] = state1;
        ic2[c] = state2;
    }

    /** Housekeeping: a channel whose states went non-finite starts again from zero, and
        states too small to matter become exact zeros. */
    void flush() noexcept;

    void clear() noexcept;

    double sampleRate() const noexcept { return rate; }
    int channels() const noexcept { return numChannels; }

private:
    void design (double cutoffHz, double k) noexcept;

    double rate = 48000.0;
    int numChannels = 1;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double m0 = 0.0, m1 = 0.0, m2 = 0.0;
    float ic1[kMaxChannels] {};
    float ic2[kMaxChannels] {};
};

} // namespace keldaworks::space::engines
