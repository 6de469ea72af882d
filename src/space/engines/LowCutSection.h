#pragma once

#include "space/engines/DelayRing.h"
#include "space/engines/DspMath.h"
#include "space/engines/SvfSection.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

    /** `n` samples while the slope is settled, the same as n calls of `tickSettled`, with every
        filter state held in locals. Each output goes to `alongside (i, y)` as soon as it is
        there, so that a caller's own work per sample can run side by side with the filters'
        recursions instead of after them. */
    template <typename Alongside>
    void runSettled (const float* x, int n, Alongside&& alongside) noexcept
    {
        Running r = takeStates();
#if defined(__SSE2__)
        // The 12 dB section and the first 24 dB one take the same input: they run side by
        // side in the two lanes of a vector, each lane doing exactly what SvfSection::step does.
        const SvfPair pair (twelve.coefficients(), twentyFourA.coefficients(), r);
        __m128d s1 = pair.states1, s2 = pair.states2; // the integrators' states of both
        for (int i = 0; i < n; ++i)
        {
            const float q = delayed (x[i], r);
            const __m128d out = pair.step (q, s1, s2);
            Outputs y;
            y.bySlope[out12] = static_cast<float> (_mm_cvtsd_f64 (out));
            y.bySlope[out24] = static_cast<float> (twentyFourB.step (_mm_cvtsd_f64 (_mm_unpackhi_pd (out, out)), r.second1, r.second2));
            y.bySlope[out6] = sixStep (q, r);
            alongside (i, y.bySlope[outputOfMode]);
        }
        pair.keep (s1, s2, r);
#else
        for (int i = 0; i < n; ++i)
        {
            const Outputs y = step (x[i], r);
            alongside (i, y.bySlope[outputOfMode]);
        }
#endif
        putStates (r);
    }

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

    /** Everything the filters change from sample to sample. */
    struct Running
    {
        std::uint32_t write;
        float twelve1, twelve2, first1, first2, second1, second2; // the sections' states
        float sixIn, sixOut;
    };

    Running takeStates() const noexcept
    {
        Running r;
        r.write = write;
        twelve.states (0, r.twelve1, r.twelve2);
        twentyFourA.states (0, r.first1, r.first2);
        twentyFourB.states (0, r.second1, r.second2);
        r.sixIn = sixLastIn;
        r.sixOut = sixLastOut;
        return r;
    }

    void putStates (const Running& r) noexcept
    {
        write = r.write;
        twelve.setStates (0, r.twelve1, r.twelve2);
        twentyFourA.setStates (0, r.first1, r.first2);
        twentyFourB.setStates (0, r.second1, r.second2);
        sixLastIn = r.sixIn;
        sixLastOut = r.sixOut;
    }

    /** Puts x into the pre-delay and returns what comes out of it. */
    float delayed (float x, Running& r) noexcept
    {
        const float q = ring[r.write - static_cast<std::uint32_t> (preDelay)];
        ring[r.write] = x;
        ++r.write;
        return q;
    }

    float sixStep (float q, Running& r) const noexcept
    {
        const double six = sixGain * (static_cast<double> (q) - r.sixIn) + sixPole * static_cast<double> (r.sixOut);
        r.sixIn = q;
        r.sixOut = flushTiny (static_cast<float> (six));
        return r.sixOut;
    }

    Outputs step (float x, Running& r) noexcept
    {
        const float q = delayed (x, r);
        Outputs y;
        y.bySlope[out12] = static_cast<float> (twelve.step (q, r.twelve1, r.twelve2));
        y.bySlope[out24] = static_cast<float> (twentyFourB.step (twentyFourA.step (q, r.first1, r.first2), r.second1, r.second2));
        y.bySlope[out6] = sixStep (q, r);
        return y;
    }

#if defined(__SSE2__)
    /** The 12 dB section in lane 0 and the first 24 dB section in lane 1, stepped together. */
    struct SvfPair
    {
        SvfPair (const SvfSection::Coefficients& low, const SvfSection::Coefficients& high, const Running& r) noexcept
            : a1 (_mm_set_pd (high.a1, low.a1)), a2 (_mm_set_pd (high.a2, low.a2)), a3 (_mm_set_pd (high.a3, low.a3)),
              m0 (_mm_set_pd (high.m0, low.m0)), m1 (_mm_set_pd (high.m1, low.m1)), m2 (_mm_set_pd (high.m2, low.m2)),
              states1 (_mm_set_pd (r.first1, r.twelve1)), states2 (_mm_set_pd (r.first2, r.twelve2))
        {
        }

        /** SvfSection::step in both lanes; the states are doubles that hold float values. */
        __m128d step (float input, __m128d& s1, __m128d& s2) const noexcept
        {
            const __m128d x = _mm_set1_pd (input);
            const __m128d d = _mm_sub_pd (x, s2);
            const __m128d band = _mm_add_pd (_mm_mul_pd (a1, s1), _mm_mul_pd (a2, d));
            const __m128d low = _mm_add_pd (_mm_add_pd (s2, _mm_mul_pd (a2, s1)), _mm_mul_pd (a3, d));
            const __m128d two = _mm_set1_pd (2.0);
            const __m128d out = _mm_add_pd (_mm_add_pd (_mm_mul_pd (m0, x), _mm_mul_pd (m1, band)), _mm_mul_pd (m2, low));
            s1 = _mm_cvtps_pd (_mm_cvtpd_ps (_mm_sub_pd (_mm_mul_pd (two, band), s1)));
            s2 = _mm_cvtps_pd (_mm_cvtpd_ps (_mm_sub_pd (_mm_mul_pd (two, low), s2)));
            return out;
        }

        void keep (__m128d s1, __m128d s2, Running& r) const noexcept
        {
            r.twelve1 = static_cast<float> (_mm_cvtsd_f64 (s1));
            r.first1 = static_cast<float> (_mm_cvtsd_f64 (_mm_unpackhi_pd (s1, s1)));
            r.twelve2 = static_cast<float> (_mm_cvtsd_f64 (s2));
            r.first2 = static_cast<float> (_mm_cvtsd_f64 (_mm_unpackhi_pd (s2, s2)));
        }

        __m128d a1, a2, a3, m0, m1, m2;
        __m128d states1, states2;
    };
#endif

    Outputs runFilters (float x) noexcept
    {
        Running r = takeStates();
        const Outputs y = step (x, r);
        putStates (r);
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
