#include "space/engines/PitchShifter.h"

#include "space/engines/DspMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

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
constexpr float hugeMagnitude = 1e30f;
constexpr double minDelay = 4.0;

// Rounding as the sizes want it: a half up, then toward zero.
int roundHalfUp (double x) { return static_cast<int> (x + 0.5); }

/** The values of a head at `count` consecutive samples, the head being `delays[i]` behind
    write position `firstAt + i`; each exactly as a head read alone: from the ring values p, q0,
    q1 and r around it, the four-point cubic at fraction t, kept within its points; at t = 0 just
    q0. `values` has room for one more than `count`. */
void readHeadRun (const float* ring, int mask, int firstAt, const double* delays, int count, double* values)
{
    // Where each head reads: `whole` samples back (the ceil of its delay, positive here) and
    // the fraction t toward the next older sample; its four points are the consecutive slots
    // from `from` on.
    int from[PitchShifter::kRun + 1];
    double fraction[PitchShifter::kRun + 1];
#if defined(__SSE2__)
    // Two samples at a time throughout; an odd last sample is paired with a copy of itself.
    const int pairs = (count + 1) / 2;
    const __m128i oneBack = _mm_set1_epi32 (1);
    const __m128i indexMask = _mm_set1_epi32 (mask);
    const __m128i lastUnbroken = _mm_set1_epi32 (mask - 3); // a start past it straddles the ring's end
    __m128i straddles = _mm_setzero_si128();
    __m128d anyBetween = _mm_setzero_pd(); // a head between two samples somewhere in the run
    for (int pair = 0; pair < pairs; ++pair)
    {
        const int i = 2 * pair;
        const int j = std::min (i + 1, count - 1);
        const __m128d delay = _mm_set_pd (delays[j], delays[i]);
        const __m128i truncated = _mm_cvttpd_epi32 (delay);
        // ceil: one more where the truncation fell below the delay (the mask is -1 there)
        const __m128i below = _mm_shuffle_epi32 (_mm_castpd_si128 (_mm_cmplt_pd (_mm_cvtepi32_pd (truncated), delay)),
                                                 _MM_SHUFFLE (3, 3, 2, 0));
        const __m128i whole = _mm_sub_epi32 (truncated, below);
        const __m128d t = _mm_sub_pd (_mm_cvtepi32_pd (whole), delay);
        _mm_storeu_pd (fraction + i, t);
        anyBetween = _mm_or_pd (anyBetween, _mm_cmpgt_pd (t, _mm_setzero_pd()));
        const __m128i newest = _mm_setr_epi32 (firstAt + i, firstAt + j, 0, 0);
        const __m128i start = _mm_and_si128 (_mm_sub_epi32 (_mm_sub_epi32 (newest, whole), oneBack), indexMask);
        straddles = _mm_or_si128 (straddles, _mm_cmpgt_epi32 (start, lastUnbroken));
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (from + i), start);
    }
    // The lanes above two are zero and never straddle; starts and the mask are below 2^31.
    const bool anyStraddles = _mm_movemask_epi8 (straddles) != 0;

    if (_mm_movemask_pd (anyBetween) == 0)
    {
        // Every head on a whole sample, as heads are for whole-number drifts: just q0 each.
        for (int i = 0; i < count; ++i)
            values[i] = ring[(from[i] + 1) & mask];
        return;
    }

    const auto pointsAt = [ring, mask, anyStraddles] (int s) {
        if (! anyStraddles || s <= mask - 3)
            return _mm_loadu_ps (ring + s);
        return _mm_setr_ps (ring[s], ring[(s + 1) & mask], ring[(s + 2) & mask], ring[(s + 3) & mask]);
    };
    const auto times = [] (double c, __m128d x) { return _mm_mul_pd (_mm_set1_pd (c), x); };
    for (int pair = 0; pair < pairs; ++pair)
    {
        const int i = 2 * pair;
        // As doubles p and q0 come in one pair, q1 and r in the other; then one lane a sample.
        const __m128 points0 = pointsAt (from[i]);
        const __m128 points1 = pointsAt (from[i + 1]);
        const __m128d low0 = _mm_cvtps_pd (points0), high0 = _mm_cvtps_pd (_mm_movehl_ps (points0, points0));
        const __m128d low1 = _mm_cvtps_pd (points1), high1 = _mm_cvtps_pd (_mm_movehl_ps (points1, points1));
        const __m128d p = _mm_unpacklo_pd (low0, low1);
        const __m128d q0 = _mm_unpackhi_pd (low0, low1);
        const __m128d q1 = _mm_unpacklo_pd (high0, high1);
        const __m128d r = _mm_unpackhi_pd (high0, high1);
        const __m128d t = _mm_loadu_pd (fraction + i);

        const __m128d c1 = times (0.5, _mm_sub_pd (q1, p));
        const __m128d c2 = _mm_sub_pd (_mm_add_pd (_mm_sub_pd (p, times (2.5, q0)), times (2.0, q1)), times (0.5, r));
        const __m128d c3 = _mm_add_pd (times (0.5, _mm_sub_pd (r, p)), times (1.5, _mm_sub_pd (q0, q1)));
        const __m128d y = _mm_add_pd (_mm_mul_pd (_mm_add_pd (_mm_mul_pd (_mm_add_pd (_mm_mul_pd (c3, t), c2), t), c1), t), q0);

        // std::min (a, b) is b < a ? b : a, which _mm_min_pd (b, a) gives lane by lane; likewise max.
        const __m128d lo = _mm_min_pd (_mm_min_pd (r, q1), _mm_min_pd (q0, p));
        const __m128d hi = _mm_max_pd (_mm_max_pd (r, q1), _mm_max_pd (q0, p));
        const __m128d kept = _mm_min_pd (hi, _mm_max_pd (lo, y)); // std::clamp (y, lo, hi), as lo <= hi
        const __m128d between = _mm_cmpgt_pd (t, _mm_setzero_pd());
        _mm_storeu_pd (values + i, _mm_or_pd (_mm_and_pd (between, kept), _mm_andnot_pd (between, q0)));
    }
#else
    for (int i = 0; i < count; ++i)
    {
        int whole = static_cast<int> (delays[i]);
        whole += whole < delays[i] ? 1 : 0;
        const double t = whole - delays[i];
        const int index = firstAt + i - whole;
        const double q0 = ring[index & mask];
        values[i] = q0;
        if (! (t > 0.0))
            continue;
        const double p = ring[(index - 1) & mask];
        const double q1 = ring[(index + 1) & mask];
        const double r = ring[(index + 2) & mask];
        const double c1 = 0.5 * (q1 - p);
        const double c2 = p - 2.5 * q0 + 2.0 * q1 - 0.5 * r;
        const double c3 = 0.5 * (r - p) + 1.5 * (q0 - q1);
        const double y = ((c3 * t + c2) * t + c1) * t + q0;
        values[i] = std::clamp (y, std::min (std::min (p, q0), std::min (q1, r)), std::max (std::max (p, q0), std::max (q1, r)));
    }
    (void) from;
    (void) fraction;
#endif
}

#if KELDAWORKS_WIDE_VECTORS
/** readHeadRun four samples at a time on AVX2, with the plain form's operations lane by lane;
    a last group of fewer than four goes to the plain form. */
KELDAWORKS_WIDE_TARGET void readHeadRunWide (const float* ring, int mask, int firstAt, const double* delays, int count,
                                             double* values)
{
    const int groups = count - count % 4; // samples read four at a time
    int from[PitchShifter::kRun];
    alignas (32) double fraction[PitchShifter::kRun];
    const __m128i lastUnbroken = _mm_set1_epi32 (mask - 3); // a start past it straddles the ring's end
    const __m128i indexMask = _mm_set1_epi32 (mask);
    __m128i straddles = _mm_setzero_si128();
    __m256d anyBetween = _mm256_setzero_pd();
    for (int i = 0; i < groups; i += 4)
    {
        // The plain form's ceil (truncation, plus one where it fell below) is the ceil itself
        // for these positive delays.
        const __m256d delay = _mm256_loadu_pd (delays + i);
        const __m256d whole = _mm256_round_pd (delay, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
        const __m256d t = _mm256_sub_pd (whole, delay);
        _mm256_store_pd (fraction + i, t);
        anyBetween = _mm256_or_pd (anyBetween, _mm256_cmp_pd (t, _mm256_setzero_pd(), _CMP_GT_OQ));
        const __m128i newest = _mm_add_epi32 (_mm_set1_epi32 (firstAt + i - 1), _mm_setr_epi32 (0, 1, 2, 3));
        const __m128i start = _mm_and_si128 (_mm_sub_epi32 (newest, _mm256_cvttpd_epi32 (whole)), indexMask);
        straddles = _mm_or_si128 (straddles, _mm_cmpgt_epi32 (start, lastUnbroken));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (from + i), start);
    }

    if (_mm256_movemask_pd (anyBetween) == 0)
    {
        for (int i = 0; i < groups; ++i)
            values[i] = ring[(from[i] + 1) & mask];
    }
    else
    {
        const bool anyStraddles = _mm_movemask_epi8 (straddles) != 0;
        // (A lambda would not take on this function's target, so the constants are spelled out.)
        const __m256d half = _mm256_set1_pd (0.5), oneAndHalf = _mm256_set1_pd (1.5);
        const __m256d two = _mm256_set1_pd (2.0), twoAndHalf = _mm256_set1_pd (2.5);
        for (int i = 0; i < groups; i += 4)
        {
            __m128 p0, p1, p2, p3;
            if (! anyStraddles)
            {
                p0 = _mm_loadu_ps (ring + from[i]);
                p1 = _mm_loadu_ps (ring + from[i + 1]);
                p2 = _mm_loadu_ps (ring + from[i + 2]);
                p3 = _mm_loadu_ps (ring + from[i + 3]);
            }
            else
            {
                __m128* const points[4] = { &p0, &p1, &p2, &p3 };
                for (int k = 0; k < 4; ++k)
                {
                    const int s = from[i + k];
                    *points[k] = _mm_setr_ps (ring[s], ring[(s + 1) & mask], ring[(s + 2) & mask], ring[(s + 3) & mask]);
                }
            }
            _MM_TRANSPOSE4_PS (p0, p1, p2, p3); // now p0 holds the four samples' p, p1 q0, p2 q1, p3 r
            const __m256d p = _mm256_cvtps_pd (p0), q0 = _mm256_cvtps_pd (p1);
            const __m256d q1 = _mm256_cvtps_pd (p2), r = _mm256_cvtps_pd (p3);
            const __m256d t = _mm256_load_pd (fraction + i);

            const __m256d c1 = _mm256_mul_pd (half, _mm256_sub_pd (q1, p));
            const __m256d c2 = _mm256_sub_pd (_mm256_add_pd (_mm256_sub_pd (p, _mm256_mul_pd (twoAndHalf, q0)), _mm256_mul_pd (two, q1)),
                                              _mm256_mul_pd (half, r));
            const __m256d c3 = _mm256_add_pd (_mm256_mul_pd (half, _mm256_sub_pd (r, p)), _mm256_mul_pd (oneAndHalf, _mm256_sub_pd (q0, q1)));
            const __m256d y = _mm256_add_pd (
                _mm256_mul_pd (_mm256_add_pd (_mm256_mul_pd (_mm256_add_pd (_mm256_mul_pd (c3, t), c2), t), c1), t), q0);
            const __m256d lo = _mm256_min_pd (_mm256_min_pd (r, q1), _mm256_min_pd (q0, p));
            const __m256d hi = _mm256_max_pd (_mm256_max_pd (r, q1), _mm256_max_pd (q0, p));
            const __m256d kept = _mm256_min_pd (hi, _mm256_max_pd (lo, y));
            const __m256d between = _mm256_cmp_pd (t, _mm256_setzero_pd(), _CMP_GT_OQ);
            _mm256_storeu_pd (values + i, _mm256_blendv_pd (q0, kept, between));
        }
    }
    if (groups < count)
        readHeadRun (ring, mask, firstAt + groups, delays + groups, count - groups, values + groups);
}
#endif

float sanitiseInput (float x)
{
    if (! std::isfinite (x) || std::fabs (static_cast<double> (x)) < kTinyMagnitude)
        return 0.0f;
    return std::clamp (x, -hugeMagnitude, hugeMagnitude);
}

/** sanitiseInput over a run, four samples at a time where the processor allows. */
void sanitiseRun (const float* in, float* out, int n)
{
    int i = 0;
#if defined(__SSE2__)
    // |x| from the largest finite float up (NaN included) or below the tiny threshold (which
    // in float is the same test as in double, see kTinyMagnitudeF) gives 0; anything else is
    // clamped as std::clamp does.
    const __m128 magnitudeBits = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    const __m128 largest = _mm_set1_ps (FLT_MAX), tiny = _mm_set1_ps (kTinyMagnitudeF);
    const __m128 lo = _mm_set1_ps (-hugeMagnitude), hi = _mm_set1_ps (hugeMagnitude);
    for (; i + 4 <= n; i += 4)
    {
        const __m128 x = _mm_loadu_ps (in + i);
        const __m128 magnitude = _mm_and_ps (x, magnitudeBits);
        const __m128 kept = _mm_and_ps (_mm_cmple_ps (magnitude, largest), _mm_cmpge_ps (magnitude, tiny));
        _mm_storeu_ps (out + i, _mm_and_ps (kept, _mm_min_ps (hi, _mm_max_ps (lo, x))));
    }
#endif
    for (; i < n; ++i)
        out[i] = sanitiseInput (in[i]);
}
} // namespace

PitchShifterSizes PitchShifterSizes::forSampleRate (double sr)
{
    PitchShifterSizes s;
    s.window = roundHalfUp (sr * 0.05);
    s.halfWindow = roundHalfUp (sr * 0.025);
    s.coarseStride = std::max (1, roundHalfUp (sr / 8000.0));
    s.coarseLength = std::max (4, roundHalfUp (sr * 0.02 / s.coarseStride));
    s.spread = std::max (1, roundHalfUp (sr * 0.004));
    s.fineStride = std::max (1, static_cast<int> (sr / 44100.0));
    s.fineLength = std::max (8, roundHalfUp (sr * 0.002 / s.fineStride));
    s.rampLength = std::max (1, s.window);
    s.restDelay = s.window / 2 + 4;
    s.maxDelay = 2 * s.window + 4;

    // The oldest sample anyone reads: a head at the longest delay, or a search's candidate at
    // the far end of its correlation while the search still runs.
    const int needed = s.spread + 8 + s.coarseLength * s.coarseStride + s.maxDelay;
    s.ringSize = 1;
    while (s.ringSize < needed)
        s.ringSize *= 2;
    return s;
}

bool PitchShifter::prepare (double newSampleRate, int newMaxBlock, int numChannels)
{
    if (! (newSampleRate >= 8000.0 && newSampleRate <= 768000.0) || newMaxBlock < 1
        || numChannels < 1 || numChannels > maxChannels)
    {
        ready = false;
        return false;
    }

    sampleRate = newSampleRate;
    maxBlock = newMaxBlock;
    numPrepared = numChannels;
    sizes = PitchShifterSizes::forSampleRate (sampleRate);
    wideVectors = chosenVectorWidth() == VectorWidth::wide;

    for (int ch = 0; ch < maxChannels; ++ch)
    {
        rings[ch].assign (ch < numPrepared ? static_cast<size_t> (sizes.ringSize) : 0u, 0.0f);
        holdsData[ch] = false;
    }
    mask = sizes.ringSize - 1;
    ringsCleared = true;

    const int coarseCandidates = sizes.window / sizes.coarseStride + 1;
    const int fineCandidates = 2 * sizes.coarseStride / sizes.fineStride + 1;
    lattice.allocate (std::max (coarseCandidates, fineCandidates), std::max (sizes.coarseLength, sizes.fineLength),
                      maxChannels);

    reset();
    ready = true;
    return true;
}

void PitchShifter::clearRing (int channel)
{
    std::fill (rings[channel].begin(), rings[channel].end(), 0.0f);
}

void PitchShifter::reset()
{
    if (! ringsCleared)
    {
        for (int ch = 0; ch < maxChannels; ++ch)
            clearRing (ch);
        ringsCleared = true;
    }
    for (auto& flag : holdsData)
        flag = false;

    writePos = 0;
    crossfading = false;
    fadeCounter = 0;
    fadeLength = 1;
    search.state = searchIdle;
    rampCounter = 0;
    started = false;
    delayA = sizes.restDelay;
    delayB = sizes.restDelay;
}

void PitchShifter::setSemitones (float semitones)
{
    if (! std::isfinite (semitones))
        return;

    float st = std::clamp (semitones, -24.0f, 24.0f);
    if (std::fabs (static_cast<double> (st)) < kTinyMagnitude)
        st = 0.0f;

    if (st == targetSemitones)
        return;

    targetSemitones = st;
    if (started)
    {
        rampCounter = sizes.rampLength;
        rampStep = (static_cast<double> (targetSemitones) - currentSemitones) / sizes.rampLength;
    }
}

void PitchShifter::startAtTarget()
{
    currentSemitones = targetSemitones;
    updateRatio();
    rampCounter = 0;
    started = true;
}

void PitchShifter::updateRatio()
{
    ratio = std::exp2 (currentSemitones / 12.0);

    // Everything below depends on the ratio only, so it is worked out here instead of once a
    // sample.
    drift = 1.0 - ratio;
    absDrift = std::fabs (drift);
    wholeDrift = drift == std::floor (drift);
    spliceFadeLength = std::max (1, static_cast<int> (sizes.window * 0.5 / std::max (1.0, absDrift)));
    upRoomReserve = spliceFadeLength * absDrift + 4.0;
    searchRoom = absDrift * sizes.spread;
}

bool PitchShifter::process (float* const* channels, int numChannels, int numSamples)
{
    if (! ready || numChannels < 0 || numSamples < 0 || numChannels > numPrepared
        || (numChannels > 0 && channels == nullptr))
        return false;
    for (int ch = 0; ch < numChannels; ++ch)
        if (channels[ch] == nullptr)
            return false;

    // A channel left out of this call is emptied: when it comes back, none of its old signal
    // comes out or steers a splice.
    for (int ch = numChannels; ch < numPrepared; ++ch)
    {
        if (holdsData[ch])
        {
            clearRing (ch);
            holdsData[ch] = false;
        }
    }

    if (! started)
        startAtTarget();

    usedChannels = numChannels;
    if ((search.state == searchCoarse || search.state == searchFine) && lattice.gatheredChannels() != usedChannels)
        gatherLattice(); // the scores from here on sum over other channels

    if (numChannels == 0)
    {
        ringsCleared = true;
        for (int i = 0; i < numSamples; ++i)
        {
            updateHeads();
            writePos = (writePos + 1) & mask;
        }
        return true;
    }

    ringsCleared = false;
    for (int ch = 0; ch < numChannels; ++ch)
        holdsData[ch] = true;

    // In runs: first, sample by sample, each input goes into its ring and the heads move on
    // (the search reads the ring as it stands at that sample), noting where the heads were;
    // then the heads are read at those places. A read depends on nothing but the ring and its
    // own sample's positions, so the reads of a run are free to overlap one another instead of
    // each waiting for the step before it. The ring keeps every value a read needs: beyond the
    // longest delay it holds a spread and a coarse correlation (24 ms, 192 samples even at
    // 8 kHz), more than a run, so no write of a run lands on a slot its reads reach.
    //
    // Most samples need nothing of the head update but the heads' motion: no ramp, no search
    // to start or to take a step in the ring, no splice, no end of a crossfade. Stretches of
    // them go through moveQuietly, whose samples go into the rings together; the others each
    // take the whole update, with their input written first, as the search expects.
    for (int done = 0; done < numSamples;)
    {
        const int count = std::min (numSamples - done, kRun);
        float clean[maxChannels][kRun];
        for (int ch = 0; ch < numChannels; ++ch)
            sanitiseRun (channels[ch] + done, clean[ch], count);

        HeadPlaces places;
        places.firstWritePos = writePos;
        places.fadeBegin = count;
        places.fadeEnd = 0;
        for (int i = 0; i < count;)
        {
            const int quiet = moveQuietly (places, i, quietStretch (count - i));
            if (quiet > 0)
            {
                for (int ch = 0; ch < numChannels; ++ch)
                    writeToRing (rings[ch].data(), clean[ch] + i, quiet);
                writePos = (writePos + quiet) & mask;
                i += quiet;
                continue;
            }
            for (int ch = 0; ch < numChannels; ++ch)
                rings[ch][static_cast<size_t> (writePos)] = clean[ch][i];
            updateHeads();
            notePlaces (places, i);
            writePos = (writePos + 1) & mask;
            ++i;
        }
        for (int ch = 0; ch < numChannels; ++ch)
            readPlaces (places, rings[ch].data(), channels[ch] + done, count);
        done += count;
    }
    return true;
}

void PitchShifter::writeToRing (float* ring, const float* values, int count) const
{
    const int untilEnd = std::min (count, mask + 1 - writePos);
    std::copy_n (values, untilEnd, ring + writePos);
    std::copy_n (values + untilEnd, count - untilEnd, ring);
}

int PitchShifter::quietStretch (int limit) const
{
    if (rampCounter > 0 || drift == 0.0)
        return 0;
    const bool up = drift < 0.0;
    if (search.state == searchFine || search.state == searchRefine || (search.state != searchIdle && search.up != up))
        return 0;

    // The room before a splice shrinks by |drift| a sample; the counts below keep two samples'
    // worth of it and a millionth of a sample in hand, far more than the rounding of 64 steps
    // of the delay (some 1e-11 of a sample) could ever eat, whatever the drift.
    const double room = roomBeforeSplice (up);
    const auto samplesWhileAbove = [this, room] (double level) {
        const double steps = std::floor ((room - level - 1.0e-6) / absDrift) - 2.0;
        return steps < 1.0 ? 0 : static_cast<int> (std::min (steps, static_cast<double> (kRun)));
    };
    int quiet = limit;
    if (crossfading)
        quiet = std::min (quiet, fadeLength - fadeCounter - 1); // the crossfade goes on throughout
    else
        quiet = std::min (quiet, samplesWhileAbove (0.0)); // no splice
    if (search.state == searchIdle)
        quiet = std::min (quiet, samplesWhileAbove (searchRoom)); // no search starts
    return std::max (quiet, 0);
}

int PitchShifter::moveQuietly (HeadPlaces& places, int first, int count)
{
    // updateHeads and notePlaces for samples that need only the heads' motion; during a coarse
    // scan also the spreading of its work, with the steps themselves taken at the end (they read
    // only the lattice, gathered when the scan began). The stretch stops before a sample whose
    // work would end the coarse scan, as setting up the fine scan reads the ring and the head.
    const double maxDelay = sizes.maxDelay;
    const bool scanning = search.state == searchCoarse;
    int coarseSteps = 0;
    int moved = 0;
    for (; moved < count; ++moved)
    {
        if (scanning)
        {
            std::int64_t whole = search.budgetWhole + search.stepWhole;
            std::int64_t rest = search.budgetRest + search.stepRest;
            if (rest >= sizes.spread)
            {
                rest -= sizes.spread;
                ++whole;
            }
            const std::int64_t budget = std::min (search.workTotal, whole + (rest > 0 ? 1 : 0));
            std::int64_t work = search.workDone;
            int steps = 0;
            for (; work < budget; work += sizes.coarseLength)
                ++steps;
            if (search.coarseIndex + coarseSteps + steps >= search.coarseCount)
                break;
            search.budgetWhole = whole;
            search.budgetRest = rest;
            search.workDone = work;
            coarseSteps += steps;
        }

        const int i = first + moved;
        delayA = std::clamp (delayA + drift, minDelay, maxDelay);
        places.delayA[i] = delayA;
        double fadeWeight = -1.0;
        if (crossfading)
        {
            delayB = std::clamp (delayB + drift, minDelay, maxDelay);
            ++fadeCounter;
            const double m = static_cast<double> (fadeCounter) / fadeLength;
            fadeWeight = 1.0 - (3.0 - 2.0 * m) * m * m;
        }
        places.delayB[i] = delayB;
        places.fadeWeight[i] = fadeWeight;
    }
    if (crossfading && moved > 0)
    {
        places.fadeBegin = std::min (places.fadeBegin, first);
        places.fadeEnd = first + moved;
    }
    for (int k = 0; k < coarseSteps; ++k)
        runSearchStep();
    return moved;
}

void PitchShifter::notePlaces (HeadPlaces& places, int i) const
{
    places.delayA[i] = delayA;
    places.delayB[i] = delayB;
    // Head B starts at full weight and hands over to head A along a smoothstep.
    double fadeWeight = -1.0; // no crossfade
    if (crossfading)
    {
        const double m = static_cast<double> (fadeCounter) / fadeLength;
        fadeWeight = 1.0 - (3.0 - 2.0 * m) * m * m;
    }
    places.fadeWeight[i] = fadeWeight;
    if (crossfading)
    {
        places.fadeBegin = std::min (places.fadeBegin, i);
        places.fadeEnd = i + 1;
    }
}

void PitchShifter::readPlaces (const HeadPlaces& places, const float* ring, float* out, int count) const
{
    // Head A at every sample, head B from the first to the last sample with a crossfade.
    double valueA[kRun + 1], valueB[kRun + 1]; // room for the copy an odd count reads
#if KELDAWORKS_WIDE_VECTORS
    const auto readHead = wideVectors ? readHeadRunWide : readHeadRun;
#else
    const auto readHead = readHeadRun;
#endif
    readHead (ring, mask, places.firstWritePos, places.delayA, count, valueA);
    const int fadeBegin = places.fadeBegin;
    if (fadeBegin < places.fadeEnd)
        readHead (ring, mask, places.firstWritePos + fadeBegin, places.delayB + fadeBegin, places.fadeEnd - fadeBegin,
                  valueB + fadeBegin);

#if KELDAWORKS_WIDE_VECTORS
    if (wideVectors)
    {
        mixHeadsWide (places, valueA, valueB, out, count);
        return;
    }
#endif
    mixHeads (places, valueA, valueB, out, count);
}

namespace
{
/** The output of a run from its head values: head A, crossfaded with head B where a crossfade
    runs (head B's share, its weight, is below 0 elsewhere), as float, with values below 1e-15
    as 0. Written without branches so that the compiler vectorises it; head B is read only
    where it was read from the ring. */
[[gnu::always_inline]] inline void mixHeadsIn (const double* fadeWeight, int fadeBegin, int fadeEnd, const double* valueA,
                                             const double* valueB, float* out, int count)
{
    const auto alone = [&] (int from, int to) {
        for (int i = from; i < to; ++i)
            out[i] = flushTiny (static_cast<float> (valueA[i]));
    };
    alone (0, std::min (fadeBegin, count));
    for (int i = fadeBegin; i < fadeEnd; ++i)
    {
        const double w = fadeWeight[i];
        const double crossfaded = valueB[i] * w + valueA[i] * (1.0 - w);
        out[i] = flushTiny (static_cast<float> (w >= 0.0 ? crossfaded : valueA[i]));
    }
    alone (std::max (fadeEnd, fadeBegin), count);
}
} // namespace

void PitchShifter::mixHeads (const HeadPlaces& places, const double* valueA, const double* valueB, float* out, int count)
{
    mixHeadsIn (places.fadeWeight, places.fadeBegin, places.fadeEnd, valueA, valueB, out, count);
}

#if KELDAWORKS_WIDE_VECTORS
KELDAWORKS_WIDE_TARGET void PitchShifter::mixHeadsWide (const HeadPlaces& places, const double* valueA, const double* valueB,
                                                      float* out, int count)
{
    // The same code, which the compiler vectorises here four doubles wide.
    mixHeadsIn (places.fadeWeight, places.fadeBegin, places.fadeEnd, valueA, valueB, out, count);
}
#endif

double PitchShifter::availableJump (bool up) const
{
    return up ? sizes.maxDelay - delayA : delayA - minDelay;
}

double PitchShifter::roomBeforeSplice (bool up) const
{
    // Going up, head A must still have room for a whole crossfade at the current drift.
    return up ? delayA - upRoomReserve : (sizes.window + 4) - delayA;
}

void PitchShifter::updateHeads()
{
    if (rampCounter > 0)
    {
        if (--rampCounter == 0)
            currentSemitones = targetSemitones;
        else
            currentSemitones += rampStep;
        updateRatio();
    }

    const double maxDelay = sizes.maxDelay;
    delayA = std::clamp (delayA + drift, minDelay, maxDelay);
    if (crossfading)
    {
        delayB = std::clamp (delayB + drift, minDelay, maxDelay);
        if (++fadeCounter >= fadeLength)
            crossfading = false;
    }

    if (drift == 0.0)
    {
        search.state = searchIdle;
        if (rampCounter == 0 && ! crossfading && delayA != sizes.restDelay)
        {
            delayB = delayA;
            delayA = sizes.restDelay;
            crossfading = true;
            fadeCounter = 0;
            fadeLength = std::max (1, static_cast<int> (sizes.window * 0.5));
        }
        return;
    }

    const bool up = drift < 0.0;
    if (search.state != searchIdle && search.up != up)
        search.state = searchIdle;

    const double room = roomBeforeSplice (up);
    if (search.state == searchIdle && room <= searchRoom)
        startSearch (up);

    if (search.state >= searchCoarse && search.state <= searchRefine)
        spreadSearchWork();

    if (! crossfading && room <= 0.0)
        splice (up);
}

void PitchShifter::startSearch (bool up)
{
    search.state = searchCoarse;
    search.up = up;
    search.budgetWhole = 0;
    search.budgetRest = 0;
    search.workDone = 0;
    search.anchor = (writePos - static_cast<int> (std::ceil (delayA))) & mask;

    const int maxJump = std::min (static_cast<int> (availableJump (up)), sizes.window);
    const int minJump = std::max (1, std::min (maxJump, sizes.window - sizes.halfWindow));
    search.coarseMax = maxJump;
    search.coarseMin = minJump;
    search.bestJump = maxJump;
    search.coarseIndex = 0;
    if (maxJump < 1)
    {
        search.state = searchFinished;
        return;
    }

    search.coarseCount = (maxJump - minJump) / sizes.coarseStride + 1;
    const int fineEvaluations = 2 * sizes.coarseStride / sizes.fineStride + (sizes.fineStride > 1 ? 4 : 2);
    search.workTotal = static_cast<std::int64_t> (fineEvaluations) * sizes.fineLength
                       + static_cast<std::int64_t> (sizes.coarseLength) * search.coarseCount;
    search.stepWhole = search.workTotal / sizes.spread;
    search.stepRest = search.workTotal % sizes.spread;

    lattice.layOut (search.anchor, up, maxJump, false, sizes.coarseStride, sizes.coarseLength, search.coarseCount);
    gatherLattice();
}

void PitchShifter::gatherLattice()
{
    const float* const ringData[maxChannels] = { rings[0].data(), rings[1].data() };
    lattice.gather (ringData, usedChannels, mask);
}

double PitchShifter::fineScore (int jump)
{
    // Every cursor position lies on the lattice; a centre shifted off it is scored plainly.
    const int offset = jump - search.fineStart;
    if (offset % sizes.fineStride == 0)
        return lattice.score (offset / sizes.fineStride);
    return spliceScore (jump, sizes.fineLength, sizes.fineStride);
}

void PitchShifter::spreadSearchWork()
{
    // The budget grows evenly over the spread, so a search of any size ends in about 4 ms:
    // after s steps it is min (total, ceil (s x total / spread)).
    search.budgetWhole += search.stepWhole;
    search.budgetRest += search.stepRest;
    if (search.budgetRest >= sizes.spread)
    {
        search.budgetRest -= sizes.spread;
        ++search.budgetWhole;
    }
    const std::int64_t budget =
        std::min (search.workTotal, search.budgetWhole + (search.budgetRest > 0 ? 1 : 0));
    while (search.workDone < budget && search.state != searchFinished)
        search.workDone += runSearchStep();
}

double PitchShifter::spliceScore (int jump, int length, int stride) const
{
    const int anchor = search.anchor;
    const int candidate = search.up ? anchor - jump : anchor + jump;
    double cross = 0.0;
    double energy = 0.0;
    for (int ch = 0; ch < usedChannels; ++ch)
    {
        const float* ring = rings[ch].data();
        for (int k = 0; k < length; ++k)
        {
            const double a = ring[(anchor - k * stride) & mask];
            const double c = ring[(candidate - k * stride) & mask];
            cross += a * c;
            energy += c * c;
        }
    }
    // Signed square of the normalised correlation: in phase wins, loud but unrelated does not.
    return energy > 0.0 ? cross * std::fabs (cross) / energy : 0.0;
}

std::int64_t PitchShifter::runSearchStep()
{
    const int stride = sizes.fineStride;
    switch (search.state)
    {
        case searchCoarse:
        {
            const int jump = search.coarseMax - sizes.coarseStride * search.coarseIndex;
            const double score = lattice.score (search.coarseIndex);
            if (search.coarseIndex == 0 || score > search.bestScore)
            {
                search.bestJump = jump;
                search.bestScore = score;
            }
            if (++search.coarseIndex >= search.coarseCount)
                setUpFineScan();
            return sizes.coarseLength;
        }

        case searchFine:
        {
            if (search.firstStep != 0)
            {
                search.firstStep = 0;
                search.bestJump = search.fineCentre;
                search.bestScore = fineScore (search.fineCentre);
                return sizes.fineLength;
            }

            if (search.fineCursor == search.fineCentre)
                search.fineCursor += stride;
            if (search.fineCursor > search.fineEnd)
            {
                const int best = search.bestJump;
                const bool canRefine =
                    stride >= 2 && best - stride >= search.fineLow && best + stride <= search.fineHigh;
                search.state = canRefine ? searchRefine : searchFinished;
                search.firstStep = 1;
                return 0;
            }

            const double score = fineScore (search.fineCursor);
            if (score > search.bestScore)
            {
                search.bestJump = search.fineCursor;
                search.bestScore = score;
            }
            search.fineCursor += stride;
            return sizes.fineLength;
        }

        case searchRefine:
        {
            if (search.firstStep != 0)
            {
                search.firstStep = 0;
                search.scoreBelowBest = spliceScore (search.bestJump - stride, sizes.fineLength, stride);
                return sizes.fineLength;
            }

            // A parabola through the best and its two neighbours places the peak between the
            // fine strides.
            const double below = search.scoreBelowBest;
            const double above = spliceScore (search.bestJump + stride, sizes.fineLength, stride);
            const double denominator = below - 2.0 * search.bestScore + above;
            if (denominator < 0.0)
            {
                const double offset = std::clamp ((below - above) / (2.0 * denominator), -0.5, 0.5);
                const int refined = static_cast<int> (std::floor (search.bestJump + stride * offset + 0.5));
                search.bestJump = std::clamp (refined, search.fineLow, search.fineHigh);
            }
            search.state = searchFinished;
            return sizes.fineLength;
        }

        default:
            search.state = searchFinished;
            return 0;
    }
}

void PitchShifter::setUpFineScan()
{
    // The head has moved on during the coarse scan: correlate against where it is now.
    search.anchor = (writePos - static_cast<int> (std::ceil (delayA))) & mask;
    const int high = std::min (static_cast<int> (availableJump (search.up)), sizes.window);
    const int low = std::max (1, std::min (high, sizes.window - sizes.halfWindow));
    search.fineLow = low;
    search.fineHigh = high;
    if (high < 1)
    {
        search.state = searchFinished;
        return;
    }

    // Above the base rate the ends keep one fine stride free for the refinement's neighbours.
    const int margin = sizes.fineStride > 1 ? sizes.fineStride : 0;
    int scanLow = low + margin;
    int scanHigh = high - margin;
    if (scanLow > scanHigh)
    {
        scanLow = low;
        scanHigh = high;
    }

    const int centre = std::clamp (search.bestJump, scanLow, scanHigh);
    int start = centre - sizes.coarseStride;
    int end = centre + sizes.coarseStride;
    if (start < scanLow)
    {
        end = std::min (end + (scanLow - start), scanHigh);
        start = scanLow;
    }
    else if (end > scanHigh)
    {
        start = std::max (start - (end - scanHigh), scanLow);
        end = scanHigh;
    }

    search.fineStart = start;
    search.fineCentre = centre;
    search.fineCursor = start;
    search.fineEnd = end;
    search.firstStep = 1;
    search.state = searchFine;

    lattice.layOut (search.anchor, search.up, start, true, sizes.fineStride, sizes.fineLength,
                    (end - start) / sizes.fineStride + 1);
    gatherLattice();
}

void PitchShifter::splice (bool up)
{
    const int maxJump = std::min (static_cast<int> (availableJump (up)), sizes.window);
    const int minJump = std::max (1, std::min (maxJump, sizes.window - sizes.halfWindow));
    const int candidate = search.state != searchIdle ? search.bestJump : maxJump;
    search.state = searchIdle;
    if (maxJump < 1)
        return; // no room: the head stays clamped at its limit until there is

    const int jump = std::clamp (candidate, minJump, maxJump);
    double newDelay = up ? delayA + jump : delayA - jump;
    if (wholeDrift)
        newDelay = std::floor (newDelay + 0.5); // keeps the head on whole samples

    delayB = delayA;
    delayA = newDelay;
    crossfading = true;
    fadeCounter = 0;
    fadeLength = spliceFadeLength;
}
} // namespace keldaworks::space::engines
