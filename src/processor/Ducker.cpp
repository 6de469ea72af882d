/*
 * Computes the wet gains from the ratios and amounts that follow writes, four samples at a time
 * with SSE2 and singly for the rest. gains takes the base-2 logarithm of a ratio, scales it by the
 * amount and raises 2 to the result. It keeps no state between calls, and a change to either
 * scalar function has to be mirrored in its lane helper.
 */
#include "processor/Ducker.h"

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace lumeral
{

#if defined(__SSE2__)
namespace
{
// Four lanes of fastLog2 and fastExp2: the same operations in the same order as the scalar
// forms, so every lane gives the bits the scalar call would.
inline __m128 log2Lanes (__m128 x) noexcept
{
    // Splits x into exponent and mantissa, so it expects positive normal floats: 8 gives exponent
    // 3 and mantissa 1, hence t = 0 and a result of 3.
    const __m128i bits = _mm_castps_si128 (x);
    __m128i exponent = _mm_sub_epi32 (_mm_and_si128 (_mm_srli_epi32 (bits, 23), _mm_set1_epi32 (0xff)), _mm_set1_epi32 (127));
    __m128 m = _mm_castsi128_ps (_mm_or_si128 (_mm_and_si128 (bits, _mm_set1_epi32 (0x007fffff)), _mm_set1_epi32 (0x3f800000)));
    // Halving mantissas above the root of 2 keeps m near 1, where the short series in t is
    // accurate.
    const __m128 above = _mm_cmpgt_ps (m, _mm_set1_ps (1.41421356f));
    m = _mm_or_ps (_mm_and_ps (above, _mm_mul_ps (m, _mm_set1_ps (0.5f))), _mm_andnot_ps (above, m));
    exponent = _mm_sub_epi32 (exponent, _mm_castps_si128 (above)); // + 1 where halved
    const __m128 one = _mm_set1_ps (1.0f);
    const __m128 t = _mm_div_ps (_mm_sub_ps (m, one), _mm_add_ps (m, one));
    const __m128 t2 = _mm_mul_ps (t, t);
    constexpr float c1 = 2.88539008f;
    __m128 p = _mm_set1_ps (c1 / 9.0f);
    p = _mm_add_ps (_mm_set1_ps (c1 / 7.0f), _mm_mul_ps (t2, p));
    p = _mm_add_ps (_mm_set1_ps (c1 / 5.0f), _mm_mul_ps (t2, p));
    p = _mm_add_ps (_mm_set1_ps (c1 / 3.0f), _mm_mul_ps (t2, p));
    p = _mm_add_ps (_mm_set1_ps (c1), _mm_mul_ps (t2, p));
    return _mm_add_ps (_mm_cvtepi32_ps (exponent), _mm_mul_ps (t, p));
}

inline __m128 exp2Lanes (__m128 y) noexcept
{
    // The conversion below truncates towards zero, so adding a half with y's own sign rounds to
    // nearest: 2.6 becomes 3 and -2.6 becomes -3.
    const __m128 nonNegative = _mm_cmpge_ps (y, _mm_setzero_ps());
    const __m128 half = _mm_or_ps (_mm_and_ps (nonNegative, _mm_set1_ps (0.5f)), _mm_andnot_ps (nonNegative, _mm_set1_ps (-0.5f)));
    const __m128 whole = _mm_cvtepi32_ps (_mm_cvttps_epi32 (_mm_add_ps (y, half)));
    const __m128 u = _mm_mul_ps (_mm_sub_ps (y, whole), _mm_set1_ps (0.693147181f));
    __m128 s = _mm_set1_ps (1.0f / 5040.0f);
    s = _mm_add_ps (_mm_set1_ps (1.0f / 720.0f), _mm_mul_ps (u, s));
    s = _mm_add_ps (_mm_set1_ps (1.0f / 120.0f), _mm_mul_ps (u, s));
    s = _mm_add_ps (_mm_set1_ps (1.0f / 24.0f), _mm_mul_ps (u, s));
    s = _mm_add_ps (_mm_set1_ps (1.0f / 6.0f), _mm_mul_ps (u, s));
    s = _mm_add_ps (_mm_set1_ps (0.5f), _mm_mul_ps (u, s));
    s = _mm_add_ps (_mm_set1_ps (1.0f), _mm_mul_ps (u, s));
    s = _mm_add_ps (_mm_set1_ps (1.0f), _mm_mul_ps (u, s));
    // The clamp holds the biased exponent within 1 to 254, so the shifted bits form a normal
    // float.
    const __m128 k = _mm_max_ps (_mm_set1_ps (-126.0f), _mm_min_ps (_mm_set1_ps (127.0f), whole));
    const __m128i bits = _mm_slli_epi32 (_mm_add_epi32 (_mm_cvttps_epi32 (k), _mm_set1_epi32 (127)), 23);
    return _mm_mul_ps (s, _mm_castsi128_ps (bits));
}
} // namespace
#endif

void Ducker::gains (const float* ratio, const float* amounts, float* gain, int n) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128 one = _mm_set1_ps (1.0f);
    for (; i + 4 <= n; i += 4)
    {
        const __m128 r = _mm_loadu_ps (ratio + i);
        const __m128 a = _mm_loadu_ps (amounts + i);
        // Not-greater-than is also true for NaN, as in gainFor's negated test.
        const __m128 idle = _mm_or_ps (_mm_cmpeq_ps (a, _mm_setzero_ps()), _mm_cmpngt_ps (r, one));
        if (_mm_movemask_ps (idle) == 0xf)
        {
            _mm_storeu_ps (gain + i, one);
            continue;
        }
        // The logarithm stops growing at a ratio of 10, which caps the depth: amount 1 gives
        // 2^(-1.2 x 3.32), about 0.063 or -24 dB.
        const __m128 wide = _mm_cmpge_ps (r, _mm_set1_ps (10.0f));
        const __m128 octaves = _mm_or_ps (_mm_and_ps (wide, _mm_set1_ps (kOctavesInADecade)), _mm_andnot_ps (wide, log2Lanes (r)));
        const __m128 g = exp2Lanes (_mm_mul_ps (_mm_mul_ps (_mm_set1_ps (-1.2f), a), octaves));
        // Idle lanes get exactly 1, whatever the helpers made of their ratio.
        _mm_storeu_ps (gain + i, _mm_or_ps (_mm_and_ps (idle, one), _mm_andnot_ps (idle, g)));
    }
#endif
    for (; i < n; ++i)
        gain[i] = gainFor (ratio[i], amounts[i]);
}

} // namespace lumeral
