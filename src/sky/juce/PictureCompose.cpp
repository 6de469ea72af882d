#include "sky/juce/PictureCompose.h"

#include <algorithm>
#include <cmath>

namespace lumeral::sky::pictures
{
namespace
{
// How far `value` lies from `lo` to `hi`, clamped to 0..1; a table whose values do not rise
// counts the value as at the end it has passed.
float fraction (float value, float lo, float hi) noexcept
{
    const float span = hi - lo;
    if (! (span > 0.0f))
        return value >= hi ? 1.0f : 0.0f;
    return std::clamp ((value - lo) / span, 0.0f, 1.0f);
}

int weightOf (double w) noexcept
{
    return static_cast<int> (std::lround (w * 256.0));
}

int cap (int v) noexcept
{
    return v < 255 ? v : 255;
}
} // namespace

TilePair tonePair (float tone, const std::array<float, 3>& tones) noexcept
{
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
    const float u = std::clamp (2.0f * (linear.weight - 0.25f), 0.0f, 1.0f);
    return { linear.first, linear.second, u * u * (3.0f - 2.0f * u) };
}

std::array<int, 4> tileWeights (const TilePair& amount, const TilePair& tone) noexcept
{
    const double fs = amount.weight, ft = tone.weight;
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
    out.assign (size, 0);
    if (size == 0)
        return;

    // Sums in 16 bits per byte would overflow at the cap; 32-bit sums keep it exact.
    std::vector<uint32_t> sum (size, 0u);
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        const auto* t = tiles[i];
        const auto w = static_cast<uint32_t> (std::max (weights[i], 0));
        if (t == nullptr || w == 0 || t->size() != size)
            continue;
        const uint8_t* in = t->data();
        for (std::size_t k = 0; k < size; ++k)
            sum[k] += in[k] * w;
    }
    for (std::size_t k = 0; k < size; ++k)
        out[k] = static_cast<uint8_t> (std::min (sum[k] >> 8, 255u));
}

void blendBillow (const std::array<PixelBlock, 3>& frames, double billowPhase, PixelBlock& out)
{
    const double whole = std::floor (billowPhase);
    const int k = ((static_cast<int> (whole) % 3) + 3) % 3;
    const int next = (k + 1) % 3;
    const double f = std::clamp (billowPhase - whole, 0.0, 1.0);
    const auto w = static_cast<uint32_t> (weightOf (f * f * (3.0 - 2.0 * f)));
    const PixelBlock& a = frames[static_cast<std::size_t> (k)];
    const PixelBlock& b = frames[static_cast<std::size_t> (next)];
    out.resize (a.size());
    if (b.size() != a.size())
    {
        out = a;
        return;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
        out[i] = static_cast<uint8_t> ((b[i] * w + a[i] * (256u - w)) >> 8);
}

uint8_t toDisplayByte (float linear) noexcept
{
    const double c = std::pow (std::max (static_cast<double> (linear), 0.0), 1.0 / 2.2);
    if (! std::isfinite (c))
        return 255;
    return static_cast<uint8_t> (std::clamp (std::lround (c * 255.0), 0l, 255l));
}

std::vector<int> sunColumnWeights (int width, int height)
{
    std::vector<int> weights (static_cast<std::size_t> (std::max (width, 0)));
    const double h = std::max (height, 1), sunAt = 0.3 * width;
    for (int x = 0; x < width; ++x)
    {
        const double d = (x + 0.5 - sunAt) / h;
        weights[static_cast<std::size_t> (x)] = weightOf (std::exp (-d * d / 0.0484));
    }
    return weights;
}

void composeLayer (const FramePixels& frame, const BakedLayer& layer, const PixelBlock& blended, double drift,
                   const LayerLights& lights) noexcept
{
    const int tw = layer.width;
    if (tw <= 0 || blended.empty() || blended.size() != layer.pixelCount() * 4u || frame.width <= 0)
        return;

    const double whole = std::floor (drift);
    const int fw = weightOf (drift - whole);
    const int keep = 256 - fw;
    const double wrapped = std::fmod (whole, static_cast<double> (tw));
    const int start = (static_cast<int> (wrapped) + tw) % tw;

    const std::size_t blockSize = layer.pixelCount() * 4u;
    const bool glowA = lights.feedbackWeight > 2 && layer.glowA.size() == blockSize;
    const bool glowB = lights.bWeight > 2 && layer.glowB.size() == blockSize;
    const bool sunLit = layer.sun.size() == blockSize && lights.sunColumns != nullptr
                        && lights.sunColumns->size() >= static_cast<std::size_t> (frame.width);
    const int* sunAt = sunLit ? lights.sunColumns->data() : nullptr;

    // Per channel, the glows' light for a glow byte of 1, in 1/65536.
    std::array<int, 3> glowAk {}, glowBk {};
    for (int c = 0; c < 3; ++c)
    {
        glowAk[static_cast<std::size_t> (c)] = lights.tintA[static_cast<std::size_t> (c)] * lights.feedbackWeight;
        glowBk[static_cast<std::size_t> (c)] = lights.tintB[static_cast<std::size_t> (c)] * lights.bWeight;
    }

    const int firstRow = std::max (layer.top, 0);
    const int endRow = std::min (layer.bottom, frame.height);
    for (int y = firstRow; y < endRow; ++y)
    {
        const std::size_t rowStart = static_cast<std::size_t> (y - layer.top) * static_cast<std::size_t> (tw) * 4u;
        const uint8_t* src = blended.data() + rowStart;
        const uint8_t* ga = glowA ? layer.glowA.data() + rowStart : nullptr;
        const uint8_t* gb = glowB ? layer.glowB.data() + rowStart : nullptr;
        const uint8_t* sp = sunLit ? layer.sun.data() + rowStart : nullptr;
        uint8_t* dst = frame.row (y);

        int s0 = start;
        for (int x = 0; x < frame.width; ++x, dst += 4)
        {
            const int s1 = s0 + 1 == tw ? 0 : s0 + 1;
            const uint8_t* p0 = src + 4 * s0;
            const uint8_t* p1 = src + 4 * s1;
            const int alpha = (p0[3] * keep + p1[3] * fw) >> 8;
            if (alpha == 0 && (p0[0] | p0[1] | p0[2] | p1[0] | p1[1] | p1[2]) == 0)
            {
                s0 = s1;
                continue;
            }
            int colour[3];
            for (int c = 0; c < 3; ++c)
                colour[c] = (((p0[c] * keep + p1[c] * fw) >> 8) * lights.colourWeight) >> 8;
            const int alphaOut = cap ((alpha * lights.alphaWeight) >> 8);

            if (ga != nullptr)
                for (int c = 0; c < 3; ++c)
                    colour[c] += (ga[4 * s0] * glowAk[static_cast<std::size_t> (c)]) >> 16;
            if (gb != nullptr)
                for (int c = 0; c < 3; ++c)
                    colour[c] += (gb[4 * s0] * glowBk[static_cast<std::size_t> (c)]) >> 16;
            if (sp != nullptr && sunAt[x] > 2)
                for (int c = 0; c < 3; ++c)
                    colour[c] += (((sp[4 * s0 + c] * sunAt[x]) >> 8) * lights.dawn128[static_cast<std::size_t> (c)]) >> 8;

            const int inv = 255 - alphaOut;
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<uint8_t> (cap ((dst[c] * inv + 127) / 255 + colour[c]));
            dst[3] = static_cast<uint8_t> (cap ((dst[3] * inv + 127) / 255 + alphaOut));
            s0 = s1;
        }
    }
}

void clearBand (const FramePixels& frame, float amount) noexcept
{
    if (! (amount > 0.002f) || frame.width <= 0 || frame.height <= 0)
        return;
    const double W = frame.width, H = frame.height;
    const double R = 1.4 + 1.4 * amount;
    const double cx = 0.63 * W, cy = 0.57 * H, pr = 0.15 * H;
    const int x0 = std::max (0, static_cast<int> (std::floor (cx - R * pr)));
    const int x1 = std::min (frame.width - 1, static_cast<int> (std::ceil (cx + R * pr)));
    const int y0 = std::max (0, static_cast<int> (std::floor (cy - R * pr)));
    const int y1 = std::min (frame.height - 1, static_cast<int> (std::ceil (cy + R * pr)));
    for (int y = y0; y <= y1; ++y)
    {
        uint8_t* p = frame.row (y) + 4 * x0;
        for (int x = x0; x <= x1; ++x, p += 4)
        {
            const double d = std::hypot (x + 0.5 - cx, y + 0.5 - cy) / pr;
            const double m = std::clamp ((d - R / 2.0) / (R / 2.0), 0.0, 1.0);
            const double k = (1.0 - m * m * (3.0 - 2.0 * m)) * amount;
            const int keep = weightOf (1.0 - k);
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
    const double fx = W * x, fy = (1.0 - y) * H, r = 0.24 * H;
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
            const double k = std::exp (-(dx * dx + dy * dy)) * amount * 1.6 * p[3] / 255.0;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t> (cap (p[c] + static_cast<int> (tint[static_cast<std::size_t> (c)] * k)));
        }
    }
}

} // namespace lumeral::sky::pictures
