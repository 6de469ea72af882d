#include "space/engines/Tank.h"

#include "space/engines/DspMath.h"
#include "space/engines/FloatLanes.h"

#if KELDAWORKS_WIDE_VECTORS
#include <immintrin.h>
#endif

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace keldaworks::space::engines
{
namespace
{
// The plate's lengths are given at this rate and stretched to the running one.
constexpr double kReferenceRate = 29761.0;

constexpr int kInputAllpassReference[4] = { 142, 107, 379, 277 };
constexpr int kLoopAllpassReference[2] = { 672, 908 };
constexpr int kLineReference[6] = { 4453, 4217, 1800, 2656, 3720, 3163 };

constexpr int kTapsPerSide = 10;
constexpr TankTapRow kLeftTaps[kTapsPerSide] = {
    { 1, 266, -5.0f, +1.0f, 0.0f },  { 0, 800, -3.0f, -1.0f, 0.0f },  { 1, 1300, -1.0f, +1.0f, 0.0f },
    { 0, 1990, -4.0f, -1.0f, 6.0f }, { 1, 2974, -1.0f, +1.0f, 6.0f }, { 0, 3700, 0.0f, -1.0f, 0.0f },
    { 3, 1913, 4.0f, -1.0f, 0.0f },  { 5, 1996, 4.0f, +1.0f, 6.0f },  { 2, 187, 3.0f, -1.0f, 0.0f },
    { 4, 1066, 4.0f, -1.0f, 0.0f },
};
constexpr TankTapRow kRightTaps[kTapsPerSide] = {
    { 0, 353, -5.0f, +1.0f, 0.0f },  { 1, 700, -3.0f, -1.0f, 0.0f },  { 0, 1450, -1.0f, +1.0f, 0.0f },
    { 1, 2111, -4.0f, -1.0f, 6.0f }, { 0, 3100, -1.0f, +1.0f, 6.0f }, { 1, 3400, 0.0f, -1.0f, 0.0f },
    { 2, 1228, 4.0f, -1.0f, 0.0f },  { 4, 2673, 4.0f, +1.0f, 6.0f },  { 3, 335, 3.0f, -1.0f, 0.0f },
    { 5, 121, 4.0f, -1.0f, 0.0f },
};

// Each tap's wander generator starts from its own seed: the left side's counts down from the
// first by the golden-ratio step, the right side's likewise from an offset start.
constexpr std::uint32_t kLeftSeed = 0xca52b626u;
constexpr std::uint32_t kRightSeed = 0x632be5abu + 0xca52b626u;
constexpr std::uint32_t kSeedStep = 0x61c88647u;

// The tone at which the damping corner turns from geometric to proportional, and the ratio
// of that tone to the darkest one (1500 Hz), whose corner is 1000 Hz.
constexpr double kDampingPivotHz = 8889.998046875;
constexpr double kDampingPivotRatio = 5.926665364583333;
constexpr double kDarkestTone = 1500.0;
constexpr double kDarkestCornerHz = 1000.0;
constexpr double kBrightestTone = 20000.0;
constexpr double kBandLimitBaseHz = 17779.99609375;

constexpr float kOutputGain = 0.6f;
constexpr double kDepthGlideSeconds = 0.5;

// The loop computes a span of up to this many samples stage by stage (see runLoop); every ring
// keeps this much room beyond its length, so that within a span no slot is both read and written.
constexpr int kMaxChunk = 64;

int scaledLength (double reference, double scale) noexcept
{
    return std::max (1, static_cast<int> (std::lround (reference * scale)));
}

/** An allpass of the input diffusion over a run of samples, `u` in and out: each sample reads
    the line `length` back, writes v = u - g x that and passes that plus g x v on. */
template <typename V>
void inputAllpassRun (DelayRing& ring, std::uint32_t length, float g, std::uint32_t at, int count, float* u) noexcept
{
    float readScratch[kMaxChunk], writeScratch[kMaxChunk];
    const float* delayed = ring.readRun (at - length, count, readScratch);
    float* written = ring.writeRun (at, count, writeScratch);
    const V gain = splatLanes<V> (g);
    for (int i = 0; i < count; i += laneCount<V>)
    {
        const V d = loadLanes<V> (delayed + i);
        const V v = flushTiny (loadLanes<V> (u + i) - gain * d);
        storeLanes (written + i, v);
        storeLanes (u + i, d + gain * v);
    }
    ring.finishWrite (at, count, written);
}

/** The four-point cubic from x0 (f = 0) toward xm1 (f = 1). */
template <typename V>
V catmullRom (V x1, V x0, V xm1, V xm2, V f) noexcept
{
    const V half = splatLanes<V> (0.5f);
    const V oneAndHalf = splatLanes<V> (1.5f);
    const V two = splatLanes<V> (2.0f);
    const V twoAndHalf = splatLanes<V> (2.5f);
    return ((((x0 - xm1) * oneAndHalf + (xm2 - x1) * half) * f + (x1 - twoAndHalf * x0 + two * xm1 - half * xm2)) * f
            + (xm1 - x1) * half)
               * f
           + x0;
}

/** The two inputs' mean, as the plate takes it in. */
template <typename V>
void mixToMono (const float* inL, const float* inR, float* out, int count) noexcept
{
    const V half = splatLanes<V> (0.5f);
    for (int i = 0; i < count; i += laneCount<V>)
        storeLanes (out + i, flushTiny ((loadLanes<V> (inL + i) + loadLanes<V> (inR + i)) * half));
}

/** `gain` x the ring's slots from `position` on, into `out`. */
template <typename V>
void scaledRun (const DelayRing& ring, std::uint32_t position, float g, int count, float* out) noexcept
{
    float scratch[kMaxChunk];
    const float* values = ring.readRun (position, count, scratch);
    const V gain = splatLanes<V> (g);
    for (int i = 0; i < count; i += laneCount<V>)
        storeLanes (out + i, gain * loadLanes<V> (values + i));
}
} // namespace

TankConfig lumeralTankConfig() noexcept
{
    TankConfig c;
    c.scale = 1.1;
    c.leftTaps = kLeftTaps;
    c.rightTaps = kRightTaps;
    c.tapCount = kTapsPerSide;
    return c;
}

double plateDampingCornerHz (double toneHz, const TankConfig& c) noexcept
{
    double f = std::min (toneHz, kBrightestTone);
    if (f >= kDampingPivotHz)
        return std::max (c.dampingFloorHz, c.dampingScale * f);
    f = std::max (f, kDarkestTone);
    const double e = std::log (kDampingPivotHz / f) / std::log (kDampingPivotRatio);
    const double pivotCorner = c.dampingScale * kDampingPivotHz;
    return pivotCorner * std::pow (kDarkestCornerHz / pivotCorner, e);
}

void Tank::prepare (double sampleRate, const TankConfig& newConfig)
{
    config = newConfig;
    rate = sampleRate;
    wideVectors = chosenVectorWidth() == VectorWidth::wide;
    lengthScale = sampleRate / kReferenceRate * config.scale;
    decayDiffusion1 = static_cast<float> (0.7 * config.decayDiffusion1Scale);

    lowCut.prepare (sampleRate);

    const double s = lengthScale;
    const long modulationRoom = std::max (1L, std::lround (40.0 * s));
    for (int k = 0; k < 4; ++k)
    {
        elementLengths.inputAllpass[k] = scaledLength (kInputAllpassReference[k], s * config.inputDiffuserLengthFactor);
        inputAllpass[k].allocate (elementLengths.inputAllpass[k] + 8L + kMaxChunk);
    }
    for (int k = 0; k < 2; ++k)
    {
        elementLengths.loopAllpass[k] = scaledLength (kLoopAllpassReference[k], s);
        loopAllpass[k].allocate (elementLengths.loopAllpass[k] + modulationRoom + 8 + kMaxChunk);
    }
    for (int k = 0; k < 6; ++k)
    {
        elementLengths.line[k] = scaledLength (kLineReference[k], s);
        lines[k].allocate (elementLengths.line[k] + 12L + kMaxChunk);
    }

    // A run may be computed stage by stage when every element's delay reaches back past its
    // start: then every value a stage reads was written before the run began.
    chunkLimit = kMaxChunk;
    for (const int length : elementLengths.inputAllpass)
        chunkLimit = std::min (chunkLimit, length);
    for (const int length : elementLengths.loopAllpass)
        chunkLimit = std::min (chunkLimit, length);
    for (const int length : elementLengths.line)
        chunkLimit = std::min (chunkLimit, length);

    std::vector<TapPlan> leftSpecs, rightSpecs;
    buildTaps (config.leftTaps, kLeftSeed, leftSpecs);
    buildTaps (config.rightTaps, kRightSeed, rightSpecs);
    // The rings are final only now: the taps may have grown some of them.
    placeTaps (leftSpecs, left);
    placeTaps (rightSpecs, right);

    const double bandLimitHz = std::min (sampleRate * 0.45, config.bandLimitScale * kBandLimitBaseHz);
    bandLimit.design (bandLimitHz, sampleRate);

    depthGlide = 1.0 - std::exp (-1.0 / (sampleRate * kDepthGlideSeconds));
    snap = true;
    reset();
}

void Tank::buildTaps (const TankTapRow* rows, std::uint32_t firstSeed, std::vector<TapPlan>& plans)
{
    const int count = rows != nullptr ? config.tapCount : 0;
    for (int k = 0; k < count; ++k)
    {
        const TankTapRow& row = rows[k];
        TapPlan plan;
        plan.line = row.line;
        plan.delay = scaledLength (row.delay, lengthScale);
        plan.gain = static_cast<float> (std::pow (10.0, row.gainDb / 20.0) * row.sign);
        plan.wanderSamples = row.wanderMs * 0.001 * rate;
        plan.seed = firstSeed - static_cast<std::uint32_t> (k) * kSeedStep;
        plans.push_back (plan);

        // Room for the longest read (the delay, twice the wander and the interpolator's reach),
        // and for one more span: the taps are read after a whole span has been written.
        const long need = plan.delay + 8L + static_cast<long> (std::ceil (2.0 * row.wanderMs * 0.001 * rate));
        DelayRing& ring = lines[row.line];
        if (ring.size() < need + 8 + kHousekeepingPeriod)
            ring.allocate (std::max (static_cast<long> (elementLengths.line[row.line]) + 4, need) + 8 + kHousekeepingPeriod);
    }
}

void Tank::placeTaps (const std::vector<TapPlan>& plans, TapSide& side)
{
    side.rows.clear();
    side.wandering.clear();
    for (const TapPlan& plan : plans)
    {
        const DelayRing& ring = lines[plan.line];
        TapRow row { ring.samples(), ring.indexMask(), static_cast<std::uint32_t> (plan.delay), plan.gain, -1 };
        if (plan.wanderSamples != 0.0)
        {
            row.wanderingIndex = static_cast<int> (side.wandering.size());
            WanderingTap tap { ring.samples(), ring.indexMask(), static_cast<double> (plan.delay), plan.wanderSamples, {}, {} };
            tap.wander.prepare (rate, plan.seed);
            side.wandering.push_back (tap);
        }
        side.rows.push_back (row);
    }
}

void Tank::setParameters (const TankParameters& p, double newLoopGain) noexcept
{
    lowCut.setPreDelay (p.preDelayMs);
    lowCut.setCutoff (p.lowCutHz);
    lowCut.setSlope (p.lowCutSlope, snap);

    loopGain = std::clamp (static_cast<float> (newLoopGain), 0.0f, 0.97f);
    decayDiffusion2 = config.decayDiffusion2 < 0.0 ? std::clamp (loopGain + 0.15f, 0.25f, 0.5f)
                                                    : static_cast<float> (config.decayDiffusion2);
    damping = static_cast<float> (std::exp (-2.0 * kPi * plateDampingCornerHz (p.toneHz, config) / rate));

    const double density = std::clamp (p.density, 0.0, 1.25);
    inputDiffusion1 = static_cast<float> (density * 0.75 * config.diffusionScale);
    inputDiffusion2 = static_cast<float> (density * 0.625 * config.diffusionScale);

    depthTarget = std::clamp (p.modulation, 0.0, 2.0);
    if (snap)
        depthInForce = depthTarget;
    snap = false;
}

void Tank::reset() noexcept
{
    lowCut.reset();
    bandLimit.clear();
    for (auto& ring : inputAllpass)
        ring.clear();
    for (auto& ring : loopAllpass)
        ring.clear();
    for (auto& ring : lines)
        ring.clear();
    position = 0;
    dampStateLeft = 0.0f;
    dampStateRight = 0.0f;
    for (TapSide* side : { &left, &right })
        for (auto& tap : side->wandering)
            tap.wander.restart();
    depthInForce = depthTarget;
    housekeeping = 0;
}

void Tank::process (const float* inL, const float* inR, float* outL, float* outR, int n) noexcept
{
    static_assert (kMaxChunk >= kHousekeepingPeriod, "a span's stages work in arrays of kMaxChunk");
    int done = 0;
    while (done < n)
    {
        // The loop runs a span first and the taps read it afterwards (the rings hold a span
        // more than the longest tap needs), so each side's sum runs over the span at once.
        const int span = std::min ({ n - done, kHousekeepingPeriod - housekeeping, chunkLimit });
        const std::uint32_t first = position;
        double depths[kHousekeepingPeriod]; // the wandering taps' depth at each sample
        if (lowCut.isSettled())
            runLoop<false> (inL + done, inR + done, span, depths);
        else
            runLoop<true> (inL + done, inR + done, span, depths);
        if (wideVectors)
        {
            sumSideWide (left, first, span, depths, outL + done);
            sumSideWide (right, first, span, depths, outR + done);
        }
        else
        {
            sumSide (left, first, span, depths, outL + done);
            sumSide (right, first, span, depths, outR + done);
        }

        done += span;
        housekeeping += span;
        if (housekeeping == kHousekeepingPeriod)
        {
            lowCut.flush();
            housekeeping = 0;
        }
    }
}

template <bool Wide>
inline void Tank::sumSideIn (TapSide& side, std::uint32_t first, int n, const double* depths, float* out) noexcept
{
    for (WanderingTap& tap : side.wandering)
    {
        double walk[kHousekeepingPeriod];
        tap.wander.fill (walk, n);
        if (Wide)
            interpolateSpanWide (tap, first, n, walk, depths);
        else
            interpolateSpan (tap, first, n, walk, depths);
    }

    // Each sample's sum adds the rows in table order.
    float sum[kHousekeepingPeriod] {};
    const auto add = [&sum] (int from, const float* values, int count, float gain) {
        for (int i = 0; i < count; ++i)
            sum[from + i] += gain * values[i];
    };
    for (const TapRow& row : side.rows)
    {
        if (row.wanderingIndex >= 0)
        {
            add (0, side.wandering[static_cast<std::size_t> (row.wanderingIndex)].span, n, row.gain);
            continue;
        }
        // A fixed tap reads its line `delay` samples before each sample's newest one (the value
        // that sample wrote), which is also where a wandering tap rests when it does not wander;
        // over a span that is a run of consecutive slots that may wrap once round the ring.
        const std::uint32_t start = (first - row.delay) & row.mask;
        const int untilWrap = static_cast<int> (std::min<std::uint32_t> (static_cast<std::uint32_t> (n), row.mask + 1 - start));
        add (0, row.ring + start, untilWrap, row.gain);
        add (untilWrap, row.ring, n - untilWrap, row.gain);
    }
    for (int i = 0; i < n; ++i)
        out[i] = kOutputGain * sum[i];
}

void Tank::sumSide (TapSide& side, std::uint32_t first, int n, const double* depths, float* out) noexcept
{
    sumSideIn<false> (side, first, n, depths, out);
}

#if KELDAWORKS_WIDE_VECTORS
KELDAWORKS_WIDE_TARGET void Tank::sumSideWide (TapSide& side, std::uint32_t first, int n, const double* depths, float* out) noexcept
{
    // The same code, which the compiler vectorises here eight floats wide.
    sumSideIn<true> (side, first, n, depths, out);
}
#else
void Tank::sumSideWide (TapSide& side, std::uint32_t first, int n, const double* depths, float* out) noexcept
{
    sumSide (side, first, n, depths, out); // never chosen here
}
#endif

void Tank::interpolateSpan (WanderingTap& tap, std::uint32_t first, int n, const double* walk, const double* depths) noexcept
{
    interpolateRest (tap, first, 0, n, walk, depths);
}

void Tank::interpolateRest (WanderingTap& tap, std::uint32_t first, int from, int n, const double* walk, const double* depths) noexcept
{
    // A wandering tap sits `delay` samples back plus its wander, never closer than one sample
    // behind the newest, and interpolates between the four samples around that point: those
    // are the consecutive slots from `first + i + 1 - whole - 2` on for sample i. Here from
    // sample `from` on.
    std::uint32_t start[kHousekeepingPeriod];
    float fraction[kHousekeepingPeriod];
    const auto place = [&] (int i) {
        const double back = std::max (walk[i] * depths[i] * tap.wanderSamples + tap.delay + 1.0, 2.0);
        const auto whole = static_cast<std::int32_t> (back);
        fraction[i] = static_cast<float> (back - whole);
        start[i] = (first + static_cast<std::uint32_t> (i) - 1 - static_cast<std::uint32_t> (whole)) & tap.mask;
    };

    int i = from;
#if defined(__SSE2__)
    // Four samples at a time: `place` two lanes of doubles wide, then each sample's four points
    // in one load (unless they straddle the ring's end), turned round so that each vector holds
    // one point of all four samples.
    const __m128d wanderSamples = _mm_set1_pd (tap.wanderSamples);
    const __m128d delay = _mm_set1_pd (tap.delay);
    const __m128d one = _mm_set1_pd (1.0);
    const __m128d nearest = _mm_set1_pd (2.0);
    const auto backOf = [&] (int k) {
        const __m128d back = _mm_add_pd (
            _mm_add_pd (_mm_mul_pd (_mm_mul_pd (_mm_loadu_pd (walk + k), _mm_loadu_pd (depths + k)), wanderSamples), delay), one);
        return _mm_max_pd (nearest, back); // std::max (back, 2.0), NaN included
    };
    const __m128i mask = _mm_set1_epi32 (static_cast<int> (tap.mask));
    const __m128i lastUnbroken = _mm_set1_epi32 (static_cast<int> (tap.mask - 3)); // a start past it straddles the end of the ring
    const auto pointsFrom = [&tap] (std::uint32_t s) {
        return _mm_setr_ps (tap.ring[s], tap.ring[(s + 1) & tap.mask], tap.ring[(s + 2) & tap.mask],
                            tap.ring[(s + 3) & tap.mask]);
    };
    for (; i + 4 <= n; i += 4)
    {
        const __m128d backLow = backOf (i);
        const __m128d backHigh = backOf (i + 2);
        const __m128i wholeLow = _mm_cvttpd_epi32 (backLow);
        const __m128i wholeHigh = _mm_cvttpd_epi32 (backHigh);
        const __m128 fractions = _mm_movelh_ps (_mm_cvtpd_ps (_mm_sub_pd (backLow, _mm_cvtepi32_pd (wholeLow))),
                                                _mm_cvtpd_ps (_mm_sub_pd (backHigh, _mm_cvtepi32_pd (wholeHigh))));
        const __m128i whole = _mm_unpacklo_epi64 (wholeLow, wholeHigh);
        const __m128i newest = _mm_add_epi32 (_mm_set1_epi32 (static_cast<int> (first + static_cast<std::uint32_t> (i) - 1)),
                                              _mm_setr_epi32 (0, 1, 2, 3));
        const __m128i starts = _mm_and_si128 (_mm_sub_epi32 (newest, whole), mask);
        alignas (16) std::uint32_t s[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (s), starts);

        __m128 p0, p1, p2, p3;
        // Starts and the mask are below 2^31, so the signed comparison is the plain one.
        if (_mm_movemask_epi8 (_mm_cmpgt_epi32 (starts, lastUnbroken)) == 0)
        {
            p0 = _mm_loadu_ps (tap.ring + s[0]);
            p1 = _mm_loadu_ps (tap.ring + s[1]);
            p2 = _mm_loadu_ps (tap.ring + s[2]);
            p3 = _mm_loadu_ps (tap.ring + s[3]);
        }
        else
        {
            p0 = pointsFrom (s[0]);
            p1 = pointsFrom (s[1]);
            p2 = pointsFrom (s[2]);
            p3 = pointsFrom (s[3]);
        }
        _MM_TRANSPOSE4_PS (p0, p1, p2, p3); // now p0 holds the four samples' xm2, p1 xm1, p2 x0, p3 x1
        storeLanes (tap.span + i, catmullRom (Float4 { p3 }, Float4 { p2 }, Float4 { p1 }, Float4 { p0 }, Float4 { fractions }));
    }
#endif
    for (; i < n; ++i)
    {
        place (i);
        const std::uint32_t s = start[i];
        tap.span[i] = catmullRom (tap.ring[(s + 3) & tap.mask], tap.ring[(s + 2) & tap.mask],
                                  tap.ring[(s + 1) & tap.mask], tap.ring[s], fraction[i]);
    }
}

#if KELDAWORKS_WIDE_VECTORS
KELDAWORKS_WIDE_TARGET void Tank::interpolateSpanWide (WanderingTap& tap, std::uint32_t first, int n, const double* walk,
                                                     const double* depths) noexcept
{
    // interpolateRest's four-at-a-time form eight samples wide: the places in four lanes of
    // doubles twice, each sample's four points in one load, turned round four samples at a time
    // and put together, and the cubic in eight float lanes; the last samples go to the plain
    // form. Lane by lane the same operations in the same order.
    const __m256d wanderSamples = _mm256_set1_pd (tap.wanderSamples);
    const __m256d delay = _mm256_set1_pd (tap.delay);
    const __m256d one = _mm256_set1_pd (1.0);
    const __m256d nearest = _mm256_set1_pd (2.0);
    const __m256i mask = _mm256_set1_epi32 (static_cast<int> (tap.mask));
    const __m256i lastUnbroken = _mm256_set1_epi32 (static_cast<int> (tap.mask - 3));
    const __m256 half = _mm256_set1_ps (0.5f), oneAndHalf = _mm256_set1_ps (1.5f);
    const __m256 two = _mm256_set1_ps (2.0f), twoAndHalf = _mm256_set1_ps (2.5f);
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        __m128i wholes[2];
        __m128 fractions[2];
        for (int h = 0; h < 2; ++h)
        {
            const int k = i + 4 * h;
            const __m256d back = _mm256_max_pd (
                nearest, _mm256_add_pd (_mm256_add_pd (_mm256_mul_pd (_mm256_mul_pd (_mm256_loadu_pd (walk + k), _mm256_loadu_pd (depths + k)),
                                                                      wanderSamples),
                                                       delay),
                                        one));
            wholes[h] = _mm256_cvttpd_epi32 (back);
            fractions[h] = _mm256_cvtpd_ps (_mm256_sub_pd (back, _mm256_cvtepi32_pd (wholes[h])));
        }
        const __m256i whole = _mm256_setr_m128i (wholes[0], wholes[1]);
        const __m256i newest = _mm256_add_epi32 (_mm256_set1_epi32 (static_cast<int> (first + static_cast<std::uint32_t> (i) - 1)),
                                                 _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i starts = _mm256_and_si256 (_mm256_sub_epi32 (newest, whole), mask);
        if (_mm256_movemask_epi8 (_mm256_cmpgt_epi32 (starts, lastUnbroken)) != 0)
            break; // four points straddle the ring's end: the plain form takes it from here
        alignas (32) std::uint32_t s[8];
        _mm256_store_si256 (reinterpret_cast<__m256i*> (s), starts);

        __m128 p0 = _mm_loadu_ps (tap.ring + s[0]), p1 = _mm_loadu_ps (tap.ring + s[1]);
        __m128 p2 = _mm_loadu_ps (tap.ring + s[2]), p3 = _mm_loadu_ps (tap.ring + s[3]);
        __m128 p4 = _mm_loadu_ps (tap.ring + s[4]), p5 = _mm_loadu_ps (tap.ring + s[5]);
        __m128 p6 = _mm_loadu_ps (tap.ring + s[6]), p7 = _mm_loadu_ps (tap.ring + s[7]);
        _MM_TRANSPOSE4_PS (p0, p1, p2, p3);
        _MM_TRANSPOSE4_PS (p4, p5, p6, p7);
        // Now each vector holds one point of eight samples.
        const __m256 xm2 = _mm256_setr_m128 (p0, p4), xm1 = _mm256_setr_m128 (p1, p5);
        const __m256 x0 = _mm256_setr_m128 (p2, p6), x1 = _mm256_setr_m128 (p3, p7);
        const __m256 f = _mm256_setr_m128 (fractions[0], fractions[1]);
        const __m256 a = _mm256_add_ps (_mm256_mul_ps (_mm256_sub_ps (x0, xm1), oneAndHalf), _mm256_mul_ps (_mm256_sub_ps (xm2, x1), half));
        const __m256 b = _mm256_sub_ps (_mm256_add_ps (_mm256_sub_ps (x1, _mm256_mul_ps (twoAndHalf, x0)), _mm256_mul_ps (two, xm1)),
                                        _mm256_mul_ps (half, xm2));
        const __m256 c = _mm256_mul_ps (_mm256_sub_ps (xm1, x1), half);
        const __m256 y = _mm256_add_ps (_mm256_mul_ps (_mm256_add_ps (_mm256_mul_ps (_mm256_add_ps (_mm256_mul_ps (a, f), b), f), c), f), x0);
        _mm256_storeu_ps (tap.span + i, y);
    }
    interpolateRest (tap, first, i, n, walk, depths);
}
#else
void Tank::interpolateSpanWide (WanderingTap& tap, std::uint32_t first, int n, const double* walk, const double* depths) noexcept
{
    interpolateSpan (tap, first, n, walk, depths); // never chosen here
}
#endif

template <bool SlopeGliding>
void Tank::runLoop (const float* inL, const float* inR, int n, double* depths) noexcept
{
    // The loop sample by sample is: the input's filters and four allpasses; both halves'
    // feedback read from the ends of lines 5 and 4; then each half's loop allpass, delay,
    // damping and diffusion allpass, writing into line 4 or 5. A span is no longer than any
    // element's delay (chunkLimit), so every read of the loop's rings sees what was there
    // before the span, and each ring is written only by the stage that reads it (the feedback
    // reads come first): each stage can run over the whole span before the next one starts,
    // giving the same values. Only the filters and the damping are recursions from sample to
    // sample; they run first, side by side (the damping reads the delay lines' far ends, which
    // the span does not touch), and the rest runs four samples at a time. The glide of the
    // wandering taps' depth, a recursion of its own, runs alongside them too.
    const std::uint32_t at = position;
    float mono[kHousekeepingPeriod];
    const int wide = n - n % laneCount<Float4>;
    mixToMono<Float4> (inL, inR, mono, wide);
    mixToMono<float> (inL + wide, inR + wide, mono + wide, n - wide);

    float scratchLeft[kMaxChunk], scratchRight[kMaxChunk];
    const float* fromLeft = lines[0].readRun (at - static_cast<std::uint32_t> (elementLengths.line[0]), n, scratchLeft);
    const float* fromRight = lines[1].readRun (at - static_cast<std::uint32_t> (elementLengths.line[1]), n, scratchRight);
    float filtered[kMaxChunk], dampedLeft[kMaxChunk], dampedRight[kMaxChunk];
    MatchedLowpass band = bandLimit; // a local copy keeps its state in a register
    const float damp = damping;
    const float pass = 1.0f - damping;
    float stateLeft = dampStateLeft;
    float stateRight = dampStateRight;
    double depth = depthInForce;
    const double depthAim = depthTarget;
    const double depthStep = depthGlide;
    const auto alongside = [&] (int i, float lowCutOut) {
        filtered[i] = band.tick (lowCutOut);
        stateLeft = flushTiny (pass * fromLeft[i] + damp * stateLeft);
        stateRight = flushTiny (pass * fromRight[i] + damp * stateRight);
        dampedLeft[i] = stateLeft;
        dampedRight[i] = stateRight;
        depth += (depthAim - depth) * depthStep;
        if (std::fabs (depth) < DBL_MIN)
            depth = 0.0;
        depths[i] = depth;
    };
    if (SlopeGliding)
        for (int i = 0; i < n; ++i)
            alongside (i, lowCut.tickGliding (mono[i]));
    else
        lowCut.runSettled (mono, n, alongside);
    bandLimit = band;
    dampStateLeft = stateLeft;
    dampStateRight = stateRight;
    depthInForce = depth;

    runStages<Float4> (filtered, dampedLeft, dampedRight, at, wide);
    runStages<float> (filtered + wide, dampedLeft + wide, dampedRight + wide, at + static_cast<std::uint32_t> (wide), n - wide);
    position = at + static_cast<std::uint32_t> (n);
}

template <typename V>
void Tank::runStages (const float* input, const float* dampedLeft, const float* dampedRight, std::uint32_t at, int count) noexcept
{
    if (count == 0)
        return;
    const auto lengthOf = [] (int length) { return static_cast<std::uint32_t> (length); };

    float u[kMaxChunk];
    std::copy_n (input, count, u);
    for (int k = 0; k < 4; ++k)
        inputAllpassRun<V> (inputAllpass[k], lengthOf (elementLengths.inputAllpass[k]),
                            k < 2 ? inputDiffusion1 : inputDiffusion2, at, count, u);

    float feedbackLeft[kMaxChunk], feedbackRight[kMaxChunk];
    scaledRun<V> (lines[5], at - lengthOf (elementLengths.line[5]), loopGain, count, feedbackLeft);
    scaledRun<V> (lines[4], at - lengthOf (elementLengths.line[4]), loopGain, count, feedbackRight);

    enterHalf<V> (0, u, feedbackLeft, at, count);
    enterHalf<V> (1, u, feedbackRight, at, count);
    leaveHalf<V> (0, dampedLeft, at, count);
    leaveHalf<V> (1, dampedRight, at, count);
}

template <typename V>
void Tank::enterHalf (int side, const float* u, const float* feedback, std::uint32_t at, int count) noexcept
{
    // The half's loop allpass, whose output goes into the half's delay line (line 0 or 1).
    DelayRing& allpass = loopAllpass[side];
    float readScratch[kMaxChunk], allpassScratch[kMaxChunk], delayScratch[kMaxChunk];
    const float* delayed = allpass.readRun (at - static_cast<std::uint32_t> (elementLengths.loopAllpass[side]), count, readScratch);
    float* allpassOut = allpass.writeRun (at, count, allpassScratch);
    float* delayIn = lines[side].writeRun (at, count, delayScratch);
    const V dd1 = splatLanes<V> (decayDiffusion1);
    for (int i = 0; i < count; i += laneCount<V>)
    {
        const V d = loadLanes<V> (delayed + i);
        const V w = flushTiny (loadLanes<V> (u + i) + loadLanes<V> (feedback + i) + dd1 * d);
        storeLanes (allpassOut + i, w);
        storeLanes (delayIn + i, flushTiny (d - dd1 * w));
    }
    allpass.finishWrite (at, count, allpassOut);
    lines[side].finishWrite (at, count, delayIn);
}

template <typename V>
void Tank::leaveHalf (int side, const float* damped, std::uint32_t at, int count) noexcept
{
    // The half's diffusion allpass (line 2 or 3), whose output goes into line 4 or 5.
    DelayRing& diffusion = lines[2 + side];
    DelayRing& out = lines[4 + side];
    float readScratch[kMaxChunk], diffusionScratch[kMaxChunk], outScratch[kMaxChunk];
    const float* delayed = diffusion.readRun (at - static_cast<std::uint32_t> (elementLengths.line[2 + side]), count, readScratch);
    float* diffusionIn = diffusion.writeRun (at, count, diffusionScratch);
    float* outIn = out.writeRun (at, count, outScratch);
    const V gain = splatLanes<V> (loopGain);
    const V dd2 = splatLanes<V> (decayDiffusion2);
    for (int i = 0; i < count; i += laneCount<V>)
    {
        const V d2 = loadLanes<V> (delayed + i);
        const V w2 = flushTiny (loadLanes<V> (damped + i) * gain - dd2 * d2);
        storeLanes (diffusionIn + i, w2);
        storeLanes (outIn + i, flushTiny (w2 * dd2 + d2));
    }
    diffusion.finishWrite (at, count, diffusionIn);
    out.finishWrite (at, count, outIn);
}

} // namespace keldaworks::space::engines
