#pragma once

#include "space/engines/DspMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace keldaworks::space::engines
{

/** Four floats that take part in arithmetic together: each lane does exactly what the same
    expression does on a single float (IEEE single precision, no fused operations), so a loop
    written once for `float` and for `Float4` gives the same values to the bit whichever width
    runs it. Stage loops of the DSP use it to work on four consecutive samples at once. */
struct Float4
{
#if defined(__SSE2__)
    __m128 v;
#else
    float v[4];
#endif
};

/** How many samples one value of the type carries. */
template <typename V>
constexpr int laneCount = 1;
template <>
constexpr int laneCount<Float4> = 4;

template <typename V>
V loadLanes (const float* p) noexcept;
template <>
inline float loadLanes<float> (const float* p) noexcept { return *p; }

inline void storeLanes (float* p, float x) noexcept { *p = x; }

template <typename V>
V splatLanes (float x) noexcept;
template <>
inline float splatLanes<float> (float x) noexcept { return x; }

#if defined(__SSE2__)
template <>
inline Float4 loadLanes<Float4> (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
inline void storeLanes (float* p, Float4 x) noexcept { _mm_storeu_ps (p, x.v); }
template <>
inline Float4 splatLanes<Float4> (float x) noexcept { return { _mm_set1_ps (x) }; }

inline Float4 operator+ (Float4 a, Float4 b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
inline Float4 operator- (Float4 a, Float4 b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
inline Float4 operator* (Float4 a, Float4 b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }

/** flushTiny lane by lane: |v| < the threshold gives 0, anything else (NaN too) passes. */
inline Float4 flushTiny (Float4 x) noexcept
{
    const __m128 magnitude = _mm_and_ps (x.v, _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff)));
    const __m128 tiny = _mm_cmplt_ps (magnitude, _mm_set1_ps (kTinyMagnitudeF));
    return { _mm_andnot_ps (tiny, x.v) };
}
#else
template <>
inline Float4 loadLanes<Float4> (const float* p) noexcept { return { { p[0], p[1], p[2], p[3] } }; }
inline void storeLanes (float* p, Float4 x) noexcept
{
    for (int k = 0; k < 4; ++k)
        p[k] = x.v[k];
}
template <>
inline Float4 splatLanes<Float4> (float x) noexcept { return { { x, x, x, x } }; }

template <typename Op>
inline Float4 eachLane (Float4 a, Float4 b, Op op) noexcept
{
    Float4 r;
    for (int k = 0; k < 4; ++k)
        r.v[k] = op (a.v[k], b.v[k]);
    return r;
}
inline Float4 operator+ (Float4 a, Float4 b) noexcept { return eachLane (a, b, [] (float x, float y) { return x + y; }); }
inline Float4 operator- (Float4 a, Float4 b) noexcept { return eachLane (a, b, [] (float x, float y) { return x - y; }); }
inline Float4 operator* (Float4 a, Float4 b) noexcept { return eachLane (a, b, [] (float x, float y) { return x * y; }); }
inline Float4 flushTiny (Float4 x) noexcept
{
    for (float& lane : x.v)
        lane = flushTiny (lane);
    return x;
}
#endif

} // namespace keldaworks::space::engines
