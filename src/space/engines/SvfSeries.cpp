#include "space/engines/SvfSeries.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if KELDAWORKS_WIDE_VECTORS
#include <immintrin.h>
#endif

namespace keldaworks::space::engines
{

SvfSeries::SvfSeries (SvfSection* const* sectionsInOrder, int numSections, VectorWidth width) noexcept
    : sections (sectionsInOrder), count (std::clamp (numSections, 1, kMaxSections)), wideVectors (width == VectorWidth::wide),
      lanes {}
{
}

double SvfSeries::step (Lane& lane, double x) noexcept
{
    // SvfSection::step itself. (The states stay float here: GCC 12 has been seen to drop the
    // rounding through float when it pairs up two such updates of double variables.)
    return SvfSection::stepWith (lane.c, x, lane.s1, lane.s2);
}

void SvfSeries::run (const double* in, double* out, int n) noexcept
{
    if (n <= 0)
        return;
    for (int j = 0; j < count; ++j)
    {
        lanes[j].c = sections[j]->coefficients();
        sections[j]->states (0, lanes[j].s1, lanes[j].s2);
    }

    if (wideVectors && count >= 3 && n >= count)
        runWide (in, out, n);
    else
        runSteps (in, out, n);

    for (int j = 0; j < count; ++j)
        sections[j]->setStates (0, lanes[j].s1, lanes[j].s2);
}

void SvfSeries::runSteps (const double* in, double* out, int n) noexcept
{
    // The plain form: sections two at a time, and a last one alone.
    const double* from = in;
    int j = 0;
    for (; j + 1 < count; j += 2)
    {
        runPair (j, from, out, n);
        from = out;
    }
    if (j < count)
        for (int i = 0; i < n; ++i)
            out[i] = step (lanes[j], from[i]);
}

void SvfSeries::runPair (int first, const double* in, double* out, int n) noexcept
{
    Lane& a = lanes[first];
    Lane& b = lanes[first + 1];
#if defined(__SSE2__)
    if (n >= 2)
    {
        // Section a in lane 0 takes sample t, section b in lane 1 takes sample t - 1: a's first
        // sample and b's last are stepped alone.
        const __m128d a1 = _mm_set_pd (b.c.a1, a.c.a1), a2 = _mm_set_pd (b.c.a2, a.c.a2), a3 = _mm_set_pd (b.c.a3, a.c.a3);
        const __m128d m0 = _mm_set_pd (b.c.m0, a.c.m0), m1 = _mm_set_pd (b.c.m1, a.c.m1), m2 = _mm_set_pd (b.c.m2, a.c.m2);
        const __m128d two = _mm_set1_pd (2.0);
        const double first0 = step (a, in[0]);
        __m128d s1 = _mm_set_pd (b.s1, a.s1), s2 = _mm_set_pd (b.s2, a.s2);
        __m128d y = _mm_set_sd (first0); // lane 0: a's output of the step before
        for (int t = 1; t < n; ++t)
        {
            const __m128d x = _mm_unpacklo_pd (_mm_load_sd (in + t), y);
            const __m128d d = _mm_sub_pd (x, s2);
            const __m128d band = _mm_add_pd (_mm_mul_pd (a1, s1), _mm_mul_pd (a2, d));
            const __m128d low = _mm_add_pd (_mm_add_pd (s2, _mm_mul_pd (a2, s1)), _mm_mul_pd (a3, d));
            s1 = _mm_cvtps_pd (_mm_cvtpd_ps (_mm_sub_pd (_mm_mul_pd (two, band), s1)));
            s2 = _mm_cvtps_pd (_mm_cvtpd_ps (_mm_sub_pd (_mm_mul_pd (two, low), s2)));
            y = _mm_add_pd (_mm_add_pd (_mm_mul_pd (m0, x), _mm_mul_pd (m1, band)), _mm_mul_pd (m2, low));
            _mm_storeh_pd (out + t - 1, y);
        }
        a.s1 = static_cast<float> (_mm_cvtsd_f64 (s1));
        a.s2 = static_cast<float> (_mm_cvtsd_f64 (s2));
        b.s1 = static_cast<float> (_mm_cvtsd_f64 (_mm_unpackhi_pd (s1, s1)));
        b.s2 = static_cast<float> (_mm_cvtsd_f64 (_mm_unpackhi_pd (s2, s2)));
        out[n - 1] = step (b, _mm_cvtsd_f64 (y));
        return;
    }
#endif
    for (int i = 0; i < n; ++i)
        out[i] = step (b, step (a, in[i]));
}

#if KELDAWORKS_WIDE_VECTORS
namespace
{
/** The steps at which every lane of a wavefront of `K` sections has a sample (t from K - 1 to
    n - 1), on AVX2 lanes: `coefficients` holds a1, a2, a3, m0, m1 and m2 of each lane, `carry`
    each lane's last output, which comes back updated with the states. */
template <int K>
KELDAWORKS_WIDE_TARGET void runWideSteady (const double (*coefficients)[4], double* s1Io, double* s2Io, double* carryIo,
                                          const double* in, double* out, int n) noexcept
{
    const __m256d a1 = _mm256_loadu_pd (coefficients[0]), a2 = _mm256_loadu_pd (coefficients[1]);
    const __m256d a3 = _mm256_loadu_pd (coefficients[2]), m0 = _mm256_loadu_pd (coefficients[3]);
    const __m256d m1 = _mm256_loadu_pd (coefficients[4]), m2 = _mm256_loadu_pd (coefficients[5]);
    const __m256d two = _mm256_set1_pd (2.0);
    __m256d s1 = _mm256_loadu_pd (s1Io), s2 = _mm256_loadu_pd (s2Io), y = _mm256_loadu_pd (carryIo);
    for (int t = K - 1; t < n; ++t)
    {
        // Each lane's input is the output of the lane below at the step before; lane 0 takes
        // the new sample.
        const __m256d x = _mm256_blend_pd (_mm256_permute4x64_pd (y, _MM_SHUFFLE (2, 1, 0, 0)), _mm256_broadcast_sd (in + t), 1);
        const __m256d d = _mm256_sub_pd (x, s2);
        const __m256d band = _mm256_add_pd (_mm256_mul_pd (a1, s1), _mm256_mul_pd (a2, d));
        const __m256d low = _mm256_add_pd (_mm256_add_pd (s2, _mm256_mul_pd (a2, s1)), _mm256_mul_pd (a3, d));
        s1 = _mm256_cvtps_pd (_mm256_cvtpd_ps (_mm256_sub_pd (_mm256_mul_pd (two, band), s1)));
        s2 = _mm256_cvtps_pd (_mm256_cvtpd_ps (_mm256_sub_pd (_mm256_mul_pd (two, low), s2)));
        y = _mm256_add_pd (_mm256_add_pd (_mm256_mul_pd (m0, x), _mm256_mul_pd (m1, band)), _mm256_mul_pd (m2, low));
        const __m128d upper = _mm256_extractf128_pd (y, 1);
        if (K == 3)
            _mm_store_sd (out + t - 2, upper);
        else
            _mm_storeh_pd (out + t - 3, upper);
    }
    _mm256_storeu_pd (s1Io, s1);
    _mm256_storeu_pd (s2Io, s2);
    _mm256_storeu_pd (carryIo, y);
}
} // namespace
#endif

void SvfSeries::runWide (const double* in, double* out, int n) noexcept
{
#if KELDAWORKS_WIDE_VECTORS
    // The wavefront's edges, where some lanes have no sample yet or none left, are stepped
    // one section at a time: lane j works on sample t - j, its input the last output of lane
    // j - 1, so each step runs the lanes from the last down.
    const int k = count;
    double carry[kMaxSections] {};
    const auto edgeStep = [&] (int t) {
        for (int j = std::min (t, k - 1); j >= 0 && t - j < n; --j)
        {
            carry[j] = step (lanes[j], j == 0 ? in[t] : carry[j - 1]);
            if (j == k - 1)
                out[t - j] = carry[j];
        }
    };
    for (int t = 0; t < k - 1; ++t)
        edgeStep (t);

    double coefficients[6][kMaxSections] {}; // a lane without a section computes nothing of use
    double s1[kMaxSections] {}, s2[kMaxSections] {};
    for (int j = 0; j < k; ++j)
    {
        const SvfSection::Coefficients& c = lanes[j].c;
        const double values[6] = { c.a1, c.a2, c.a3, c.m0, c.m1, c.m2 };
        for (int v = 0; v < 6; ++v)
            coefficients[v][j] = values[v];
        s1[j] = lanes[j].s1;
        s2[j] = lanes[j].s2;
    }
    if (k == 3)
        runWideSteady<3> (coefficients, s1, s2, carry, in, out, n);
    else
        runWideSteady<4> (coefficients, s1, s2, carry, in, out, n);
    for (int j = 0; j < k; ++j)
    {
        lanes[j].s1 = static_cast<float> (s1[j]);
        lanes[j].s2 = static_cast<float> (s2[j]);
    }

    for (int t = n; t < n + k - 1; ++t)
        edgeStep (t);
#else
    runSteps (in, out, n);
#endif
}

} // namespace keldaworks::space::engines
