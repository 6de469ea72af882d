#pragma once

#include "space/engines/DelayRing.h"
#include "space/engines/DspMath.h"
#include "space/engines/SvfSection.h"

#include <cstdint>

namespace keldaworks::space::engines
{

/** The plate's front end: a short pre-delay, then a high-pass of 6, 12 or 24 dB per octave.
    All three slopes run all the time, so a slope change can crossfade (3 ms) between two
    filters that are already settled on the signal instead of switching into a cold one. */
class LowCutSection
{
public:
    /** Allocates the pre-delay ring (100 ms) and clears everything; the cutoff is designed by
        the first `setCutoff` afterwards. Only for prepare. */
    void prepare (double sampleRate);

    /** 0 to 100 ms, and always at least one sample. */
    void setPreDelay (double milliseconds) noexcept;

    /** Designs the filters when the cutoff differs from the one in force. */
    void setCutoff (double hz) noexcept;

    /** 6, 12 or 24 dB per octave; anything else counts as 12. With `jump` the new slope takes
        over at once, otherwise the outputs crossfade. */
    void setSlope (int dbPerOctave, bool jump) noexcept;

    bool isSettled() const noexcept { return settled; }

    /** One sample while the slope is settled. */
    float tickSettled (float x) noexcept
    {
        const Outputs y = runFilters (x);
        return y.bySlope[outputOfMode];
    }

    /** One sample of the crossfade between slopes; it ends the crossfade once it is done. */
    float tickGliding (float x) noexcept;

    /** Housekeeping for the filters' states, every 64 samples. */
    void flush() noexcept;

    /** Clears the ring and every filter memory and puts the slope in place; settings stay. */
    void reset() noexcept;

    int preDelaySamples() const noexcept { return preDelay; }

private:
    enum Mode { off = 0, sixDb = 1, twelveDb = 2, twentyFourDb = 3 };
    enum Output { out12 = 0, out6 = 1, out24 = 2 };

    struct Outputs
    {
        float bySlope[3];
    };

    Outputs runFilters (float x) noexcept
    {
        const float q = ring[write - static_cast<std::uint32_t> (preDelay)];
        ring[write] = x;
        ++write;

        Outputs y;
        y.bySlope[out12] = static_cast<float> (twelve.tick (0, q));
        y.bySlope[out24] = static_cast<float> (twentyFourB.tick (0, twentyFourA.tick (0, q)));
        const double six = sixGain * (static_cast<double> (q) - sixLastIn) + sixPole * static_cast<double> (sixLastOut);
        sixLastIn = q;
        sixLastOut = flushTiny (static_cast<float> (six));
        y.bySlope[out6] = sixLastOut;
        return y;
    }

    void jumpToMode() noexcept;
    static int outputFor (int mode) noexcept;

    DelayRing ring;
    std::uint32_t write = 0;
    int preDelay = 1;
    double rate = 48000.0;
    double cutoffInForce = -1.0;

    SvfSection twelve;
    SvfSection twentyFourA;
    SvfSection twentyFourB;
    double sixPole = 0.0; // a of the one-pole high-pass
    double sixGain = 0.0; // (a + 1) / 2
    float sixLastIn = 0.0f;
    float sixLastOut = 0.0f;

    float weights[4] = { 0.0f, 0.0f, 1.0f, 0.0f };
    double glide = 0.0;
    int mode = twelveDb;
    int outputOfMode = out12;
    bool settled = true;
};

} // namespace keldaworks::space::engines
