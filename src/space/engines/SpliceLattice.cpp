#include "space/engines/SpliceLattice.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if KELDAWORKS_WIDE_VECTORS
#include <immintrin.h>
#endif

namespace keldaworks::space::engines
{
namespace
{
/** The first element of `v` at a 16-byte boundary (v holds one spare element for this). */
double* alignedStart (std::vector<double>& v)
{
    double* p = v.data();
    return reinterpret_cast<std::uintptr_t> (p) % 16 == 0 ? p : p + 1;
}
} // namespace

void SpliceLattice::allocate (int maxCandidates, int maxLength, int maxChannels)
{
    wideVectors = chosenVectorWidth() == VectorWidth::wide;
    batch = wideVectors ? wideBatch : plainBatch;

    // Room for a whole batch past the last candidate, so a short last batch needs no tail code.
    const auto latticeSize = static_cast<size_t> (maxCandidates + maxLength + wideBatch);
    channels.resize (static_cast<size_t> (maxChannels));
    for (Channel& c : channels)
    {
        c.anchorPairs.assign (2 * static_cast<size_t> (maxLength) + 1, 0.0);
        c.taps.assign (latticeSize, 0.0);
        c.squaresEven.assign (latticeSize + 1, 0.0);
        c.squaresOdd.assign (latticeSize + 2, 0.0);
    }
    scores.assign (static_cast<size_t> (maxCandidates + wideBatch), 0.0);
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
        Channel& c = channels[static_cast<size_t> (ch)];
        // Each anchor tap twice, as the pair every vector of candidates multiplies by.
        double* a = alignedStart (c.anchorPairs);
        for (int k = 0; k < length; ++k)
            a[2 * k] = a[2 * k + 1] = ring[(anchor - stride * k) & mask];

        double* t = c.taps.data();
        if (latticeRises)
            for (int m = 0; m < size; ++m)
                t[m] = ring[(base + stride * (m - (length - 1))) & mask];
        else
            for (int m = 0; m < size; ++m)
                t[m] = ring[(base - stride * m) & mask];

        // Every tap is some candidate's tap many times over, so its square is worked out once
        // here. A float squared fits a double exactly, so the stored square is the very value
        // the product would give in the sum. Two copies, one a slot further on, so that a
        // vector of squares can always be read from a 16-byte boundary.
        double* even = alignedStart (c.squaresEven);
        double* odd = alignedStart (c.squaresOdd) + 1;
        for (int m = 0; m < size; ++m)
            even[m] = odd[m] = t[m] * t[m];
    }
    scoredBegin = scoredEnd = 0;
}

double SpliceLattice::score (int q)
{
    if (q < scoredBegin || q >= scoredEnd)
    {
        if (wideVectors)
            scoreBatchWide (q);
        else
            scoreBatch (q);
        scoredBegin = q;
        scoredEnd = std::min (q + batch, count);
    }
    return scores[static_cast<size_t> (q - scoredBegin)];
}

void SpliceLattice::scoreBatch (int from)
{
    constexpr int lanes = plainBatch;
    double cross[lanes] = {};
    double energy[lanes] = {};
    for (int ch = 0; ch < numChannels; ++ch)
    {
        Channel& c = channels[static_cast<size_t> (ch)];
        const double* a = alignedStart (c.anchorPairs);
        const int offset = first + from; // of candidate `from`'s tap 0 in the lattice
        const double* t = c.taps.data() + offset;
        // Tap k of the batch starts `offset + step x k` into the lattice, even or odd with k
        // (step is 1 or -1): the copy of the squares that starts that tap on a boundary.
        double* const squaresFrom[2] = { alignedStart (c.squaresEven), alignedStart (c.squaresOdd) + 1 };
        const double* squaresEvenK = squaresFrom[offset & 1] + offset;
        const double* squaresOddK = squaresFrom[(offset + 1) & 1] + offset;
#if defined(__SSE2__)
        // One tap for eight neighbouring candidates: eight independent lanes, each summing in
        // the plain order, in four vectors of two (x86-64 always has SSE2).
        __m128d c0 = _mm_loadu_pd (cross), c1 = _mm_loadu_pd (cross + 2);
        __m128d c2 = _mm_loadu_pd (cross + 4), c3 = _mm_loadu_pd (cross + 6);
        __m128d e0 = _mm_loadu_pd (energy), e1 = _mm_loadu_pd (energy + 2);
        __m128d e2 = _mm_loadu_pd (energy + 4), e3 = _mm_loadu_pd (energy + 6);
        const auto addTap = [&] (int k, const double* squares) {
            const __m128d ak = _mm_load_pd (a + 2 * k);
            const double* x = t + step * k;
            const double* x2 = squares + step * k;
            c0 = _mm_add_pd (c0, _mm_mul_pd (ak, _mm_loadu_pd (x)));
            c1 = _mm_add_pd (c1, _mm_mul_pd (ak, _mm_loadu_pd (x + 2)));
            c2 = _mm_add_pd (c2, _mm_mul_pd (ak, _mm_loadu_pd (x + 4)));
            c3 = _mm_add_pd (c3, _mm_mul_pd (ak, _mm_loadu_pd (x + 6)));
            e0 = _mm_add_pd (e0, _mm_load_pd (x2));
            e1 = _mm_add_pd (e1, _mm_load_pd (x2 + 2));
            e2 = _mm_add_pd (e2, _mm_load_pd (x2 + 4));
            e3 = _mm_add_pd (e3, _mm_load_pd (x2 + 6));
        };
        int k = 0;
        for (; k + 2 <= length; k += 2)
        {
            addTap (k, squaresEvenK);
            addTap (k + 1, squaresOddK);
        }
        if (k < length)
            addTap (k, squaresEvenK);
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
            const double ak = a[2 * k];
            const double* x = t + step * k;
            const double* x2 = ((k & 1) == 0 ? squaresEvenK : squaresOddK) + step * k;
            for (int lane = 0; lane < lanes; ++lane)
            {
                cross[lane] += ak * x[lane];
                energy[lane] += x2[lane];
            }
        }
#endif
    }
    for (int lane = 0; lane < lanes; ++lane)
        scores[static_cast<size_t> (lane)] = correlationScore (cross[lane], energy[lane]);
}

#if KELDAWORKS_WIDE_VECTORS
KELDAWORKS_WIDE_TARGET void SpliceLattice::scoreBatchWide (int from)
{
    // The plain form's sums for sixteen candidates in four vectors of four. With AVX2 an
    // unaligned vector can be an operand of the arithmetic itself, so the squares are read from
    // one copy.
    __m256d c0 = _mm256_setzero_pd(), c1 = c0, c2 = c0, c3 = c0;
    __m256d e0 = c0, e1 = c0, e2 = c0, e3 = c0;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        Channel& c = channels[static_cast<size_t> (ch)];
        const double* a = alignedStart (c.anchorPairs);
        const int offset = first + from;
        const double* x = c.taps.data() + offset;           // tap k of the batch: x[step x k ...]
        const double* x2 = alignedStart (c.squaresEven) + offset; // and its squares
        const std::ptrdiff_t towardNext = step;
        const double* const anchorEnd = a + 2 * length;
        for (; a != anchorEnd; a += 2, x += towardNext, x2 += towardNext)
        {
            const __m256d ak = _mm256_broadcast_sd (a);
            c0 = _mm256_add_pd (c0, _mm256_mul_pd (ak, _mm256_loadu_pd (x)));
            c1 = _mm256_add_pd (c1, _mm256_mul_pd (ak, _mm256_loadu_pd (x + 4)));
            c2 = _mm256_add_pd (c2, _mm256_mul_pd (ak, _mm256_loadu_pd (x + 8)));
            c3 = _mm256_add_pd (c3, _mm256_mul_pd (ak, _mm256_loadu_pd (x + 12)));
            e0 = _mm256_add_pd (e0, _mm256_loadu_pd (x2));
            e1 = _mm256_add_pd (e1, _mm256_loadu_pd (x2 + 4));
            e2 = _mm256_add_pd (e2, _mm256_loadu_pd (x2 + 8));
            e3 = _mm256_add_pd (e3, _mm256_loadu_pd (x2 + 12));
        }
    }
    double cross[wideBatch], energy[wideBatch];
    _mm256_storeu_pd (cross, c0);
    _mm256_storeu_pd (cross + 4, c1);
    _mm256_storeu_pd (cross + 8, c2);
    _mm256_storeu_pd (cross + 12, c3);
    _mm256_storeu_pd (energy, e0);
    _mm256_storeu_pd (energy + 4, e1);
    _mm256_storeu_pd (energy + 8, e2);
    _mm256_storeu_pd (energy + 12, e3);
    for (int lane = 0; lane < wideBatch; ++lane)
        scores[static_cast<size_t> (lane)] = correlationScore (cross[lane], energy[lane]);
}
#else
void SpliceLattice::scoreBatchWide (int from)
{
    scoreBatch (from); // never chosen here
}
#endif
} // namespace keldaworks::space::engines
