#pragma once

// The meters' energy sums, kept exactly as a plain loop adds them but cheaper to work out.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace keldaworks::space::engines
{

/** `sum` plus a[i]² + b[i]² for each i in turn, in double: the very result of the plain loop
    `sum += double (a[i]) * a[i] + double (b[i]) * b[i]`, whose additions into the sum are kept
    one after the other, while the squares are worked out two samples at a time. */
inline double addEnergy (double sum, const float* a, const float* b, int n) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    __m128d total = _mm_set_sd (sum);
    for (; i + 2 <= n; i += 2)
    {
        const __m128d x = _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (a + i))));
        const __m128d y = _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (b + i))));
        const __m128d energy = _mm_add_pd (_mm_mul_pd (x, x), _mm_mul_pd (y, y));
        total = _mm_add_sd (total, energy);
        total = _mm_add_sd (total, _mm_unpackhi_pd (energy, energy));
    }
    sum = _mm_cvtsd_f64 (total);
#endif
    for (; i < n; ++i)
        sum += double (a[i]) * a[i] + double (b[i]) * b[i];
    return sum;
}

} // namespace keldaworks::space::engines
