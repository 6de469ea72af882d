#include "space/engines/SpliceLattice.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace keldaworks::space::engines
{
void SpliceLattice::allocate (int maxCandidates, int maxLength, int maxChannels)
{
    // Room for a whole batch past the last candidate, so a short last batch needs no tail code.
    const auto latticeSize = static_cast<size_t> (maxCandidates + maxLength + lanes);
    anchorTaps.assign (static_cast<size_t> (maxChannels), std::vector<double> (static_cast<size_t> (maxLength), 0.0));
    taps.assign (static_cast<size_t> (maxChannels), std::vector<double> (latticeSize, 0.0));
    squares.assign (static_cast<size_t> (maxChannels), std::vector<double> (latticeSize, 0.0));
    scores.assign (static_cast<size_t> (maxCandidates + lanes), 0.0);
    count = 0;
    numChannels = 0;
    scoredBegin = scoredEnd = 0;
}

void SpliceLattice::layOut (int newAnchor, bool up, int firstJump, bool jumpsGrow, int newStride, int newLength,
                            int newCount)
{
    anchor = newAnchor;
    stride = newStride;
    length = newLength;
    count = newCount;

    // Tap k of candidate q sits at base + stride * (direction * q - k), with direction +1 when
    // the candidate positions move toward the newest sample as q grows.
    const int towardAnchor = up ? 1 : -1;
    base = anchor - towardAnchor * firstJump;
    latticeRises = jumpsGrow != up;
    first = latticeRises ? length - 1 : 0;
    step = latticeRises ? -1 : 1;
    numChannels = 0;
    scoredBegin = scoredEnd = 0;
}

void SpliceLattice::gather (const float* const* rings, int newChannels, int mask)
{
    numChannels = newChannels;
    const int size = count + length - 1;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const float* ring = rings[ch];
        double* a = anchorTaps[static_cast<size_t> (ch)].data();
        for (int k = 0; k < length; ++k)
            a[k] = ring[(anchor - stride * k) & mask];

        double* t = taps[static_cast<size_t> (ch)].data();
        if (latticeRises)
            for (int m = 0; m < size; ++m)
                t[m] = ring[(base + stride * (m - (length - 1))) & mask];
        else
            for (int m = 0; m < size; ++m)
                t[m] = ring[(base - stride * m) & mask];

        // Every tap is some candidate's tap many times over, so its square is worked out once
        // here. A float squared fits a double exactly, so the stored square is the very value
        // the product would give in the sum.
        double* sq = squares[static_cast<size_t> (ch)].data();
        for (int m = 0; m < size; ++m)
            sq[m] = t[m] * t[m];
    }
    scoredBegin = scoredEnd = 0;
}

double SpliceLattice::score (int q)
{
    if (q < scoredBegin || q >= scoredEnd)
        scoreBatch (q);
    return scores[static_cast<size_t> (q - scoredBegin)];
}

void SpliceLattice::scoreBatch (int from)
{
    double cross[lanes] = {};
    double energy[lanes] = {};
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const double* a = anchorTaps[static_cast<size_t> (ch)].data();
        const double* t = taps[static_cast<size_t> (ch)].data() + first + from;
        const double* sq = squares[static_cast<size_t> (ch)].data() + first + from;
#if defined(__SSE2__)
        // One tap for eight neighbouring candidates: eight independent lanes, each summing in
        // the plain order, in four vectors of two (x86-64 always has SSE2).
        __m128d c0 = _mm_loadu_pd (cross), c1 = _mm_loadu_pd (cross + 2);
        __m128d c2 = _mm_loadu_pd (cross + 4), c3 = _mm_loadu_pd (cross + 6);
        __m128d e0 = _mm_loadu_pd (energy), e1 = _mm_loadu_pd (energy + 2);
        __m128d e2 = _mm_loadu_pd (energy + 4), e3 = _mm_loadu_pd (energy + 6);
        for (int k = 0; k < length; ++k)
        {
            const __m128d ak = _mm_set1_pd (a[k]);
            const double* x = t + step * k;
            const double* x2s = sq + step * k;
            c0 = _mm_add_pd (c0, _mm_mul_pd (ak, _mm_loadu_pd (x)));
            c1 = _mm_add_pd (c1, _mm_mul_pd (ak, _mm_loadu_pd (x + 2)));
            c2 = _mm_add_pd (c2, _mm_mul_pd (ak, _mm_loadu_pd (x + 4)));
            c3 = _mm_add_pd (c3, _mm_mul_pd (ak, _mm_loadu_pd (x + 6)));
            e0 = _mm_add_pd (e0, _mm_loadu_pd (x2s));
            e1 = _mm_add_pd (e1, _mm_loadu_pd (x2s + 2));
            e2 = _mm_add_pd (e2, _mm_loadu_pd (x2s + 4));
            e3 = _mm_add_pd (e3, _mm_loadu_pd (x2s + 6));
        }
        _mm_storeu_pd (cross, c0);
        _mm_storeu_pd (cross + 2, c1);
        _mm_storeu_pd (cross + 4, c2);
        _mm_storeu_pd (cross + 6, c3);
        _mm_storeu_pd (energy, e0);
        _mm_storeu_pd (energy + 2, e1);
        _mm_storeu_pd (energy + 4, e2);
        _mm_storeu_pd (energy + 6, e3);
#else
        for (int k = 0; k < length; ++k)
        {
            const double ak = a[k];
            const double* x = t + step * k;
            const double* x2s = sq + step * k;
            for (int lane = 0; lane < lanes; ++lane)
            {
                cross[lane] += ak * x[lane];
                energy[lane] += x2s[lane];
            }
        }
#endif
    }
    for (int lane = 0; lane < lanes; ++lane)
        scores[static_cast<size_t> (lane)] = correlationScore (cross[lane], energy[lane]);
    scoredBegin = from;
    scoredEnd = std::min (from + lanes, count);
}
} // namespace keldaworks::space::engines
