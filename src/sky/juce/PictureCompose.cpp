/*
 * Builds a cloud frame from baked pixel blocks with integer weights out of 256, where 256 means
 * the whole. tonePair and amountPair choose neighbouring tiles, tileWeights turns their two
 * fractions into the four weights that mixTiles takes, and blendBillow blends three blocks by
 * phase. composeLayer lays a finished block into the frame, one blendPixel at a time. clearBand
 * and flash skip empty pixels, so they act only on what was laid before them. stretchOver lays a
 * whole picture over a frame of another size. No state is kept between calls.
 */
#include "sky/juce/PictureCompose.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define LUMERAL_PICTURES_SSE2 1
#endif

namespace lumeral::sky::pictures
{
namespace
{
// How far `value` lies from `lo` to `hi`, clamped to 0..1; a table whose values do not rise
// counts the value as at the end it has passed.
float fraction (float value, float lo, float hi) noexcept
{
    const float span = hi - lo;
    // Written as a negated test so that a NaN span also ends here instead of reaching the
    // division.
    if (! (span > 0.0f))
        return value >= hi ? 1.0f : 0.0f;
    return std::clamp ((value - lo) / span, 0.0f, 1.0f);
}

int weightOf (double w) noexcept
{
    // Rounds to nearest. A weight of 256 returns a byte unchanged after the shift (255 x 256 >> 8
    // = 255), which 255 would not.
    return static_cast<int> (std::lround (w * 256.0));
}

int cap (int v) noexcept
{
    return v < 255 ? v : 255;
}
} // namespace

TilePair tonePair (float tone, const std::array<float, 3>& tones) noexcept
{
    // Both branches agree at the middle tone: there the lower pair has weight 1 and just above it
    // the upper pair has weight 0, so tile 1 shows alone and nothing jumps.
    if (tone > tones[1])
        return { 1, 2, fraction (tone, tones[1], tones[2]) };
    return { 0, 1, fraction (tone, tones[0], tones[1]) };
}

TilePair amountPair (float coverage, const std::array<float, 3>& amounts, int amountCount) noexcept
{
    if (amountCount < 3)
        return { 0, 0, 0.0f };
    const TilePair linear = coverage > amounts[1] ? TilePair { 1, 2, fraction (coverage, amounts[1], amounts[2]) }
                                                  : TilePair { 0, 1, fraction (coverage, amounts[0], amounts[1]) };
    // Stretches the middle half of the way to 0..1, then smooths it. A linear weight of 0.4 gives
    // u = 0.3 and a result of 0.09 x 2.4 = 0.216; 0.25 or less gives 0 and 0.75 or more gives 1.
    const float u = std::clamp (2.0f * (linear.weight - 0.25f), 0.0f, 1.0f);
    return { linear.first, linear.second, u * u * (3.0f - 2.0f * u) };
}

std::array<int, 4> tileWeights (const TilePair& amount, const TilePair& tone) noexcept
{
    const double fs = amount.weight, ft = tone.weight;
    // Each weight is rounded by itself, so the four need not add up to 256. With fs = 0.5 and ft =
    // 129/256 they are 64, 65, 64 and 65, or 258 in all.
    return { weightOf ((1.0 - fs) * (1.0 - ft)), weightOf ((1.0 - fs) * ft), weightOf (fs * (1.0 - ft)), weightOf (fs * ft) };
}

void mixTiles (const std::array<const PixelBlock*, 4>& tiles, const std::array<int, 4>& weights, PixelBlock& out)
{
    std::size_t size = 0;
    for (const auto* t : tiles)
        if (t != nullptr)
        {
            size = t->size();
            break;
        }
    // This clears the output before any tile is read, so `out` must not be one of the tiles. With
    // no tile given it ends up empty.
    out.assign (size, 0);
    if (size == 0)
        return;

    // Sums in 16 bits per byte would overflow at the cap; 32-bit sums keep it exact.
    std::vector<uint32_t> sum (size, 0u);
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        const auto* t = tiles[i];
        // A negative weight counts as zero; cast as it is, it would become a huge unsigned factor.
        const auto w = static_cast<uint32_t> (std::max (weights[i], 0));
        // A tile of another size than the first one is left out, since the loop below reads `size`
        // bytes from it.
        if (t == nullptr || w == 0 || t->size() != size)
            continue;
        const uint8_t* in = t->data();
        for (std::size_t k = 0; k < size; ++k)
            sum[k] += in[k] * w;
    }
    // The cap matters when the rounded weights exceed 256: a byte of 255 in all tiles with weights
    // summing to 258 gives 65790 >> 8 = 256, which would wrap to 0.
    for (std::size_t k = 0; k < size; ++k)
        out[k] = static_cast<uint8_t> (std::min (sum[k] >> 8, 255u));
}

void blendBillow (const std::array<PixelBlock, 3>& frames, double billowPhase, PixelBlock& out)
{
    const double whole = std::floor (billowPhase);
    // The added 3 brings negative phases into 0..2 as well. Phase 2.25 blends frame 2 into frame
    // 0, with f = 0.25 and an eased weight of 0.15625 x 256 = 40 for frame 0 and 216 for frame 2.
    const int k = ((static_cast<int> (whole) % 3) + 3) % 3;
    const int next = (k + 1) % 3;
    const double f = std::clamp (billowPhase - whole, 0.0, 1.0);
    const auto w = static_cast<uint32_t> (weightOf (f * f * (3.0 - 2.0 * f)));
    const PixelBlock& a = frames[static_cast<std::size_t> (k)];
    const PixelBlock& b = frames[static_cast<std::size_t> (next)];
    out.resize (a.size());
    // Without a matching partner the current frame is shown unblended, as the loop reads both
    // blocks by one index.
    if (b.size() != a.size())
    {
        out = a;
        return;
    }
    // In 16 bits (255 x 256 fits), so that the loop runs many bytes at a time.
    const auto wNext = static_cast<uint16_t> (w), wThis = static_cast<uint16_t> (256u - w);
    const uint8_t* pa = a.data();
    const uint8_t* pb = b.data();
    uint8_t* po = out.data();
    for (std::size_t i = 0, n = a.size(); i < n; ++i)
        po[i] = static_cast<uint8_t> (static_cast<uint16_t> (pb[i] * wNext + pa[i] * wThis) >> 8);
}

uint8_t toDisplayByte (float linear) noexcept
{
    const double c = std::pow (std::max (static_cast<double> (linear), 0.0), 1.0 / 2.2);
    // std::max passes a NaN first argument through, so NaN as well as infinity arrives here and
    // becomes 255 before lround, which has no defined result for them. For ordinary input, 0.5
    // gives 186.
    if (! std::isfinite (c))
        return 255;
    return static_cast<uint8_t> (std::clamp (std::lround (c * 255.0), 0l, 255l));
}

std::vector<int> sunColumnWeights (int width, int height)
{
    std::vector<int> weights (static_cast<std::size_t> (std::max (width, 0)));
    // Distances are measured in frame heights, so the bell keeps its width in pixels when only the
    // frame's width changes. At 0.22 of a height from the centre the weight has fallen from 256 to
    // 94.
    const double h = std::max (height, 1), sunAt = 0.3 * width;
    for (int x = 0; x < width; ++x)
    {
        const double d = (x + 0.5 - sunAt) / h;
        weights[static_cast<std::size_t> (x)] = weightOf (std::exp (-d * d / 0.0484));
    }
    return weights;
}

namespace
{
// One pixel of a layer over the frame: the two source pixels blended by the drift's fraction,
// weighed by the layer's gains, lit by its glows and the sun, then source over. The SSE2 form
// computes the same integers as the plain one, four channels at a time.
inline void blendPixel (uint8_t* dst, const uint8_t* p0, const uint8_t* p1, int keep, int fw, const LayerLights& lights,
                        const std::array<int, 3>& glowAk, const std::array<int, 3>& glowBk, uint8_t ga, uint8_t gb, const uint8_t* sun,
                        int sunWeight) noexcept
{
#if LUMERAL_PICTURES_SSE2
    const __m128i zero = _mm_setzero_si128();
    uint32_t w0, w1, wd;
    // Copying four bytes through memcpy needs no alignment and reads nothing beyond the one pixel.
    std::memcpy (&w0, p0, 4);
    std::memcpy (&w1, p1, 4);
    std::memcpy (&wd, dst, 4);
    const __m128i a = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 (static_cast<int> (w0)), zero);
    const __m128i b = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 (static_cast<int> (w1)), zero);
    // (a x keep + b x fw) >> 8 in each lane: both products fit 16 bits and so does their sum.
    __m128i v = _mm_srli_epi16 (_mm_add_epi16 (_mm_mullo_epi16 (a, _mm_set1_epi16 (static_cast<short> (keep))),
                                               _mm_mullo_epi16 (b, _mm_set1_epi16 (static_cast<short> (fw)))),
                                8);
    // Colour by the colour weight, alpha by the alpha weight (products up to 255 x 511 need 17
    // bits: multiply high and low halves).
    const __m128i gains = _mm_setr_epi16 (static_cast<short> (lights.colourWeight), static_cast<short> (lights.colourWeight),
                                          static_cast<short> (lights.colourWeight), static_cast<short> (lights.alphaWeight), 0, 0, 0, 0);
    const __m128i lo = _mm_mullo_epi16 (v, gains), hi = _mm_mulhi_epu16 (v, gains);
    // Joins the two halves into the product shifted right by 8. With v = 255 and a gain of 511 the
    // product is 130305, and the lane becomes 508.
    v = _mm_or_si128 (_mm_srli_epi16 (lo, 8), _mm_slli_epi16 (hi, 8));
    // 32767 is the largest signed 16-bit value, so the colour lanes pass unchanged; they are
    // capped only after all light is added. Alpha must be capped here, because 255 - alphaOut
    // below may not go negative.
    v = _mm_min_epi16 (v, _mm_setr_epi16 (32767, 32767, 32767, 255, 0, 0, 0, 0));   // alpha capped at 255
    // The high half of the product is the plain form's shift by 16. The fourth factor is 0, so a
    // glow adds colour but no alpha.
    if (ga != 0)
        v = _mm_add_epi16 (v, _mm_mulhi_epu16 (_mm_set1_epi16 (ga),
                                               _mm_setr_epi16 (static_cast<short> (glowAk[0]), static_cast<short> (glowAk[1]),
                                                               static_cast<short> (glowAk[2]), 0, 0, 0, 0, 0)));
    if (gb != 0)
        v = _mm_add_epi16 (v, _mm_mulhi_epu16 (_mm_set1_epi16 (gb),
                                               _mm_setr_epi16 (static_cast<short> (glowBk[0]), static_cast<short> (glowBk[1]),
                                                               static_cast<short> (glowBk[2]), 0, 0, 0, 0, 0)));
    if (sun != nullptr)
    {
        // The sun adds colour without alpha too. It is scaled by the column weight, then by the
        // dawn: at weight 256 a sun byte of 200 stays 200, and a dawn channel of 128 halves it to
        // 100.
        uint32_t ws;
        std::memcpy (&ws, sun, 4);
        __m128i sv = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 (static_cast<int> (ws & 0x00ffffffu)), zero);
        sv = _mm_srli_epi16 (_mm_mullo_epi16 (sv, _mm_set1_epi16 (static_cast<short> (sunWeight))), 8);
        sv = _mm_srli_epi16 (_mm_mullo_epi16 (sv, _mm_setr_epi16 (static_cast<short> (lights.dawn128[0]), static_cast<short> (lights.dawn128[1]),
                                                                  static_cast<short> (lights.dawn128[2]), 0, 0, 0, 0, 0)),
                             8);
        v = _mm_add_epi16 (v, sv);
    }
    // Source over: frame x (255 - alpha), rounded to /255 (x / 255 = x x 0x8081 >> 23 for any
    // 16-bit x), plus the new value, capped at 255 by the pack.
    const int alphaOut = _mm_extract_epi16 (v, 3);
    const __m128i d = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 (static_cast<int> (wd)), zero);
    // The 127 makes the division by 255 round to nearest. A frame byte of 200 under alpha 55 gives
    // 200 x 200 + 127 = 40127, and so 157.
    __m128i kept = _mm_add_epi16 (_mm_mullo_epi16 (d, _mm_set1_epi16 (static_cast<short> (255 - alphaOut))), _mm_set1_epi16 (127));
    kept = _mm_srli_epi16 (_mm_mulhi_epu16 (kept, _mm_set1_epi16 (static_cast<short> (0x8081))), 7);
    const __m128i result = _mm_packus_epi16 (_mm_add_epi16 (kept, v), zero);
    const auto packed = static_cast<uint32_t> (_mm_cvtsi128_si32 (result));
    std::memcpy (dst, &packed, 4);
#else
    // Every shift here stands at the same point as in the SSE2 form. Merging two of them would
    // round differently, and the two builds would no longer give equal pixels.
    const int alpha = (p0[3] * keep + p1[3] * fw) >> 8;
    int colour[3];
    for (int c = 0; c < 3; ++c)
        colour[c] = (((p0[c] * keep + p1[c] * fw) >> 8) * lights.colourWeight) >> 8;
    const int alphaOut = cap ((alpha * lights.alphaWeight) >> 8);
    for (int c = 0; c < 3; ++c)
    {
        colour[c] += (ga * glowAk[static_cast<std::size_t> (c)]) >> 16;
        colour[c] += (gb * glowBk[static_cast<std::size_t> (c)]) >> 16;
        if (sun != nullptr)
            colour[c] += (((sun[c] * sunWeight) >> 8) * lights.dawn128[static_cast<std::size_t> (c)]) >> 8;
    }
    const int inv = 255 - alphaOut;
    for (int c = 0; c < 3; ++c)
        dst[c] = static_cast<uint8_t> (cap ((dst[c] * inv + 127) / 255 + colour[c]));
    dst[3] = static_cast<uint8_t> (cap ((dst[3] * inv + 127) / 255 + alphaOut));
#endif
}
} // namespace

void composeLayer (const FramePixels& frame, const BakedLayer& layer, const PixelBlock& blended, double drift,
                   const LayerLights& lights) noexcept
{
    const int tw = layer.width;
    // The size test protects the reads below, which index `blended` by the layer's own width and
    // rows.
    if (tw <= 0 || blended.empty() || blended.size() != layer.pixelCount() * 4u || frame.width <= 0)
        return;

    // Flooring keeps the fraction in 0..1 for negative drift too. A drift of -0.25 in a tile 1024
    // wide gives whole = -1, fw = 192, keep = 64 and start = 1023, so column 1023 blends into
    // column 0.
    const double whole = std::floor (drift);
    const int fw = weightOf (drift - whole);
    const int keep = 256 - fw;
    // Reduced as a double first, because a long drift might not fit an int. The result can still
    // be negative, hence the added width on the next line.
    const double wrapped = std::fmod (whole, static_cast<double> (tw));
    const int start = (static_cast<int> (wrapped) + tw) % tw;

    const std::size_t blockSize = layer.pixelCount() * 4u;
    // A glow needs a block of the layer's full size, so an empty one simply turns it off. Weights
    // of 2 or less are skipped as they could add at most 1 to a channel (255 x 255 x 2 >> 16).
    const bool glowA = lights.feedbackWeight > 2 && layer.glowA.size() == blockSize;
    const bool glowB = lights.bWeight > 2 && layer.glowB.size() == blockSize;
    // The column table must reach across the frame, since it is indexed by frame column and not by
    // tile column.
    const bool sunLit = layer.sun.size() == blockSize && lights.sunColumns != nullptr
                        && lights.sunColumns->size() >= static_cast<std::size_t> (frame.width);
    const int* sunAt = sunLit ? lights.sunColumns->data() : nullptr;

    // Per channel, the glows' light for a glow byte of 1, in 1/65536.
    std::array<int, 3> glowAk {}, glowBk {};
    for (int c = 0; c < 3; ++c)
    {
        // For the SSE2 form this product must fit an unsigned 16-bit lane: a tint of 255 at weight
        // 256 gives 65280, which does. A glow byte of 255 then adds 254.
        glowAk[static_cast<std::size_t> (c)] = lights.tintA[static_cast<std::size_t> (c)] * lights.feedbackWeight;
        glowBk[static_cast<std::size_t> (c)] = lights.tintB[static_cast<std::size_t> (c)] * lights.bWeight;
    }

    const int firstRow = std::max (layer.top, 0);
    const int endRow = std::min (layer.bottom, frame.height);
    for (int y = firstRow; y < endRow; ++y)
    {
        // Measured from the layer's own top, so a layer starting at -10 shows its row 10 on frame
        // row 0.
        const std::size_t rowStart = static_cast<std::size_t> (y - layer.top) * static_cast<std::size_t> (tw) * 4u;
        const uint8_t* src = blended.data() + rowStart;
        const uint8_t* ga = glowA ? layer.glowA.data() + rowStart : nullptr;
        const uint8_t* gb = glowB ? layer.glowB.data() + rowStart : nullptr;
        const uint8_t* sp = sunLit ? layer.sun.data() + rowStart : nullptr;
        uint8_t* dst = frame.row (y);

        int s0 = start;
        for (int x = 0; x < frame.width; ++x, dst += 4)
        {
            // The tile repeats sideways: the last column's right neighbour is column 0, and a tile
            // one pixel wide is its own neighbour.
            const int s1 = s0 + 1 == tw ? 0 : s0 + 1;
            const uint8_t* p0 = src + 4 * s0;
            const uint8_t* p1 = src + 4 * s1;
            uint32_t w0, w1;
            std::memcpy (&w0, p0, 4);
            std::memcpy (&w1, p1, 4);
            // Nothing at either pixel: the sky there is left alone.
            if ((w0 | w1) == 0 || (((p0[3] * keep + p1[3] * fw) >> 8) == 0 && ((w0 | w1) & 0x00ffffffu) == 0))
            {
                // The tile column must move on here as well, or the rest of the row would shift
                // against the frame.
                s0 = s1;
                continue;
            }
            // Glow and sun are read at the first of the two pixels only, without the drift's
            // blend, and a glow uses just the first byte of its four.
            const uint8_t glowAByte = ga != nullptr ? ga[4 * s0] : 0;
            const uint8_t glowBByte = gb != nullptr ? gb[4 * s0] : 0;
            const uint8_t* sun = sp != nullptr && sunAt[x] > 2 ? sp + 4 * s0 : nullptr;
            blendPixel (dst, p0, p1, keep, fw, lights, glowAk, glowBk, glowAByte, glowBByte, sun, sun != nullptr ? sunAt[x] : 0);
            s0 = s1;
        }
    }
}

namespace
{
// A row of premultiplied pixels (16-bit channels) over a row of the frame, source over.
template <int stride>
void overRow (uint8_t* d, const uint16_t* p, int w) noexcept
{
    for (int x = 0; x < w; ++x, d += stride, p += 4)
    {
        const unsigned a = p[3];
        // Colour with zero alpha is not empty: it is still added as light, so all four channels
        // have to be zero to skip.
        if ((a | p[0] | p[1] | p[2]) == 0)
            continue;
        const unsigned inv = 255u - a;
        for (int c = 0; c < 3; ++c)
        {
            const unsigned v = p[c] + (d[c] * inv + 127u) / 255u;
            d[c] = static_cast<uint8_t> (v < 255u ? v : 255u);
        }
        if constexpr (stride == 4)
        {
            const unsigned v = a + (d[3] * inv + 127u) / 255u;
            d[3] = static_cast<uint8_t> (v < 255u ? v : 255u);
        }
    }
}
} // namespace

void stretchOver (const juce::Image::BitmapData& frame, const juce::Image& picture)
{
    // The picture must be ARGB because its rows are read as four bytes a pixel.
    if (! picture.isValid() || frame.width <= 0 || frame.height <= 0 || picture.getFormat() != juce::Image::ARGB)
        return;
    const juce::Image::BitmapData source (picture, juce::Image::BitmapData::readOnly);
    const int sw = source.width, sh = source.height, w = frame.width, h = frame.height;

    // Where each frame column and row samples the picture: the first of two neighbours and the
    // second's weight out of 256.
    struct Tap
    {
        int first, second, weight;
    };
    const auto taps = [] (int out, int in)
    {
        std::vector<Tap> t (static_cast<std::size_t> (out));
        const double step = static_cast<double> (in) / out;
        for (int i = 0; i < out; ++i)
        {
            // Stretching 2 pixels to 4 puts the centres at -0.25, 0.25, 0.75 and 1.25. The outer
            // two are clamped to 0 and 1, and the inner two blend pixels 0 and 1 with weights 64
            // and 192.
            const double at = std::clamp ((i + 0.5) * step - 0.5, 0.0, static_cast<double> (in - 1));
            const int first = static_cast<int> (at);
            t[static_cast<std::size_t> (i)] = { first, std::min (first + 1, in - 1), weightOf (at - first) };
        }
        return t;
    };
    const auto columns = taps (w, sw), rows = taps (h, sh);

    // A picture row filtered across to the frame's width, channels as 16-bit values.
    std::vector<uint16_t> across[2] { std::vector<uint16_t> (static_cast<std::size_t> (w) * 4u),
                                      std::vector<uint16_t> (static_cast<std::size_t> (w) * 4u) };
    // The picture row that each buffer holds; -1 matches no row, so the first request always
    // filters.
    int held[2] = { -1, -1 };
    const auto filterRow = [&] (int r, std::vector<uint16_t>& out)
    {
        const uint8_t* in = source.getLinePointer (r);
        for (int x = 0; x < w; ++x)
        {
            const auto& t = columns[static_cast<std::size_t> (x)];
            const uint8_t* a = in + 4 * t.first;
            const uint8_t* b = in + 4 * t.second;
            for (int c = 0; c < 4; ++c)
                out[static_cast<std::size_t> (4 * x + c)] = static_cast<uint16_t> ((a[c] * (256 - t.weight) + b[c] * t.weight) >> 8);
        }
    };
    const auto rowFor = [&] (int r) -> const std::vector<uint16_t>&
    {
        for (int k = 0; k < 2; ++k)
            if (held[k] == r)
                return across[k];
        // The caller still holds a reference to the row above when it asks for this one, so that
        // buffer must not be overwritten. Going down the picture, the two buffers take turns.
        const int k = held[0] == r - 1 ? 1 : 0;   // keep the row just above
        filterRow (r, across[k]);
        held[k] = r;
        return across[k];
    };

    const int stride = frame.pixelStride;
    std::vector<uint16_t> mixed (static_cast<std::size_t> (w) * 4u);
    for (int y = 0; y < h; ++y)
    {
        const auto& t = rows[static_cast<std::size_t> (y)];
        const auto& top = rowFor (t.first);
        const auto& bottom = rowFor (t.second);
        const auto wb = static_cast<uint16_t> (t.weight), wt = static_cast<uint16_t> (256 - t.weight);
        // In 16 bits: 255 x 256 and the sum of the two fit.
        for (std::size_t i = 0, n = mixed.size(); i < n; ++i)
            mixed[i] = static_cast<uint16_t> (static_cast<uint16_t> (static_cast<uint16_t> (top[i] * wt) + static_cast<uint16_t> (bottom[i] * wb)) >> 8);
        uint8_t* d = frame.getLinePointer (y);
        // The stride is a template argument, so each loop has a fixed step; anything but 3 is
        // treated as four bytes with alpha.
        if (stride == 3)
            overRow<3> (d, mixed.data(), w);
        else
            overRow<4> (d, mixed.data(), w);
    }
}

void clearBand (const FramePixels& frame, float amount) noexcept
{
    if (! (amount > 0.002f) || frame.width <= 0 || frame.height <= 0)
        return;
    const double W = frame.width, H = frame.height;
    // The radius in units of `pr`: about 1.4 for a small amount and 2.8 for 1, which is 420 pixels
    // in a frame 1000 high.
    const double R = 1.4 + 1.4 * amount;
    const double cx = 0.63 * W, cy = 0.57 * H, pr = 0.15 * H;
    const int x0 = std::max (0, static_cast<int> (std::floor (cx - R * pr)));
    const int x1 = std::min (frame.width - 1, static_cast<int> (std::ceil (cx + R * pr)));
    const int y0 = std::max (0, static_cast<int> (std::floor (cy - R * pr)));
    const int y1 = std::min (frame.height - 1, static_cast<int> (std::ceil (cy + R * pr)));
    for (int y = y0; y <= y1; ++y)
    {
        uint8_t* p = frame.row (y) + 4 * x0;
        const double dy = y + 0.5 - cy;
        for (int x = x0; x <= x1; ++x, p += 4)
        {
            uint32_t pixel;
            std::memcpy (&pixel, p, 4);
            if (pixel == 0)
                continue;   // nothing to clear
            const double dx = x + 0.5 - cx;
            const double d = std::sqrt (dx * dx + dy * dy) / pr;
            if (d >= R)
                continue;   // m is 1: nothing cleared
            // Clearing is full within half the radius and eases to nothing at its edge. With
            // amount 1 and R = 2.8, d = 2.1 gives m = 0.5, k = 0.5 and keep = 128, so a byte of
            // 200 becomes 100.
            const double m = std::clamp ((d - R / 2.0) / (R / 2.0), 0.0, 1.0);
            const double k = (1.0 - m * m * (3.0 - 2.0 * m)) * amount;
            // `amount` must not exceed 1, or this goes negative near the centre. Alpha is scaled
            // with the colours, which keeps the pixel premultiplied.
            const int keep = static_cast<int> (std::floor ((1.0 - k) * 256.0 + 0.5));
            for (int c = 0; c < 4; ++c)
                p[c] = static_cast<uint8_t> ((p[c] * keep) >> 8);
        }
    }
}

void flash (const FramePixels& frame, float amount, float x, float y, const std::array<int, 3>& tint) noexcept
{
    if (! (amount > 0.004f) || frame.width <= 0 || frame.height <= 0)
        return;
    const double W = frame.width, H = frame.height;
    // Frame rows count downward while y counts upward, hence 1 - y.
    const double fx = W * x, fy = (1.0 - y) * H, r = 0.24 * H;
    // Cutting off at 2.5 r loses nothing for amounts up to 1: exp(-6.25) x 1.6 x 255 is about
    // 0.79, which truncates to 0.
    const int x0 = std::max (0, static_cast<int> (std::floor (fx - 2.5 * r)));
    const int x1 = std::min (frame.width - 1, static_cast<int> (std::ceil (fx + 2.5 * r)));
    const int y0 = std::max (0, static_cast<int> (std::floor (fy - 2.5 * r)));
    const int y1 = std::min (frame.height - 1, static_cast<int> (std::ceil (fy + 2.5 * r)));
    for (int row = y0; row <= y1; ++row)
    {
        uint8_t* p = frame.row (row) + 4 * x0;
        const double dy = (row - fy) / r;
        for (int col = x0; col <= x1; ++col, p += 4)
        {
            if (p[3] == 0)
                continue;   // a flash lights only the clouds
            const double dx = (col - fx) / r;
            // At the centre, amount 0.5 and alpha 128 give k = 0.40, so a tint of 200 adds 80.
            // Alpha itself stays as it was.
            const double k = std::exp (-(dx * dx + dy * dy)) * amount * 1.6 * p[3] / 255.0;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t> (cap (p[c] + static_cast<int> (tint[static_cast<std::size_t> (c)] * k)));
        }
    }
}

} // namespace lumeral::sky::pictures
