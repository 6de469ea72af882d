/*
 * Computes each sky picture pixel by pixel from closed formulas and hashed value noise, with no
 * state kept between calls, so the same arguments give the same picture. Each picture function
 * starts from a cleared float RGBA buffer and writes premultiplied pixels into it. The cloud tiles
 * and their light pictures sample the same density function, which is what keeps lights lined up
 * with the clouds they belong to. The byte converters at the end turn a finished picture into
 * 8-bit RGB rows.
 */
#include "StandinSky.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace lumeral::standin
{
namespace
{
constexpr float pi = 3.14159265358979f;

// The edges may be given in falling order, which turns the ramp round: smooth (1.0, 0.97, d) is 0
// at d = 1, 0.5 at 0.985 and 1 from 0.97 inwards. The two edges must differ, since their
// difference is the divisor.
float smooth (float e0, float e1, float x)
{
    const float t = std::clamp ((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Unsigned arithmetic makes overflow wrap by definition, and a negative coordinate converts to a
// fixed large value, so the result is repeatable.
uint32_t hash (int x, int y, uint32_t seed)
{
    uint32_t h = (uint32_t) x * 0x9E3779B1u + (uint32_t) y * 0x85EBCA77u + seed * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float lattice (int x, int y, int period, uint32_t seed)
{
    // The second modulo is needed because % keeps the sign of a negative x: with period 5, x = -1
    // gives -1, then 4, the last cell of the loop.
    const int wrapped = ((x % period) + period) % period;
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1 and
    // cannot round up to it.
    return (float) (hash (wrapped, y, seed) >> 8) / 16777216.0f;
}

/** Value noise wrapping round every `period` lattice cells in x. */
float noise (float x, float y, int period, uint32_t seed)
{
    // Rounding down, not towards zero, keeps fx and fy within 0..1 for negative coordinates too.
    const int ix = (int) std::floor (x), iy = (int) std::floor (y);
    const float fx = x - (float) ix, fy = y - (float) iy;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = lattice (ix, iy, period, seed), b = lattice (ix + 1, iy, period, seed);
    const float c = lattice (ix, iy + 1, period, seed), d = lattice (ix + 1, iy + 1, period, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

/** Fractal noise of `octaves`, still wrapping in x: each octave doubles the period. */
float fbm (float u, float y, int period, uint32_t seed, int octaves)
{
    // Dividing by the summed amplitudes keeps the result in 0..1 whatever the octave count: four
    // octaves add up to 0.9375. At least one octave is required, or this divides zero by zero.
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o)
    {
        // u is scaled by the same p that noise wraps at, so u = 0 and u = 1 meet without a seam. A
        // period of 5 with four octaves gives 5, 10, 20 and 40 cells across.
        const int p = period << o;
        sum += amp * noise (u * (float) p, y * (float) (1 << o), p, seed + (uint32_t) o * 101u);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

RasterPicture blank (int width, int height)
{
    RasterPicture p;
    p.width = width;
    p.height = height;
    p.rgba.assign ((std::size_t) width * (std::size_t) height * 4, 0.0f);
    return p;
}

// There is no bounds check, so callers keep x and y inside the picture.
float* pixel (RasterPicture& p, int x, int y)
{
    return &p.rgba[((std::size_t) y * (std::size_t) p.width + (std::size_t) x) * 4];
}

// Colour is limited to 0..1 before it is multiplied by alpha, but alpha is stored as given, so
// callers must limit it themselves. The old pixel is overwritten, not blended.
void put (RasterPicture& p, int x, int y, float r, float g, float b, float a)
{
    float* q = pixel (p, x, y);
    q[0] = std::clamp (r, 0.0f, 1.0f) * a;
    q[1] = std::clamp (g, 0.0f, 1.0f) * a;
    q[2] = std::clamp (b, 0.0f, 1.0f) * a;
    q[3] = a;
}

/** How dense a layer's cloud is at (u across the tile, v down its band), 0..1. */
float density (const CloudLayer& layer, float amount, int billow, float u, float v)
{
    // Each billow frame samples the noise at another height and slightly further along u. The u
    // offset is constant over a tile, so the wrap survives.
    const float shift = 0.37f * (float) billow;
    const std::string_view name = layer.name;
    if (name == "veils")
    {
        const float n = fbm (u + 0.013f * (float) billow, v * 2.5f + shift, 5, 11, 4);
        // The sine falls to zero at the band's top and bottom, so the veils fade out before the
        // tile is cut off.
        const float band = std::pow (std::sin (pi * std::clamp (v, 0.0f, 1.0f)), 1.2f);
        return smooth (0.42f, 0.75f, n) * band * 0.8f;
    }
    if (name == "towers")
    {
        // Columns rise from the band's bottom; the amount makes them taller.
        const float tall = 0.25f + 0.7f * amount;
        // With amount 0.6, tall is 0.67 and column heights run from about 0.23 to 0.67 of the
        // band.
        const float h = tall * (0.35f + 0.65f * fbm (u, 0.5f, 6, 23, 3));
        const float up = 1.0f - v;
        const float edge = h + 0.12f * (fbm (u + 0.01f * (float) billow, v * 3.0f + shift, 9, 37, 3) - 0.5f);
        // The falling edges make the body solid below the column's top and clear above it, with a
        // soft step 0.1 of the band high.
        const float body = smooth (edge + 0.04f, edge - 0.06f, up);
        return body * (0.65f + 0.35f * fbm (u, v * 4.0f + shift, 14, 41, 3));
    }
    // The bank: a dense floor with a billowing top edge.
    const float edge = 0.3f + 0.25f * fbm (u + 0.008f * (float) billow, 0.3f + shift * 0.5f, 8, 53, 3);
    // Any layer name not matched above ends here, and the amount has no effect. v grows downwards:
    // an edge of 0.4 is clear down to 0.35 and solid from 0.6.
    return smooth (edge - 0.05f, edge + 0.2f, v);
}
} // namespace

// Height must be at least 2, because both height - 1 and height / 2 serve as divisors, and width
// must be positive.
RasterPicture groundPicture (int width, int height)
{
    RasterPicture p = blank (width, height);
    // The sun's x follows the height, as if the picture were 16:9: a height of 1080 puts it at 576
    // whatever the width.
    const float sunX = 0.3f * (float) height * 16.0f / 9.0f, sunY = 0.92f * (float) height;
    for (int y = 0; y < height; ++y)
    {
        const float v = (float) y / (float) (height - 1);
        const float horizon = std::pow (v, 2.2f);
        const float r = 0.04f + 0.62f * horizon, g = 0.05f + 0.26f * horizon, b = 0.13f + 0.2f * horizon;
        for (int x = 0; x < width; ++x)
        {
            const float dx = ((float) x - sunX) / (float) height, dy = ((float) y - sunY) / (float) height;
            // Both distances are in picture heights, so the glow keeps its shape at any size,
            // reaching twice as far sideways as up and down.
            const float glow = std::exp (-(dx * dx * 1.5f + dy * dy * 6.0f) * 6.0f);
            put (p, x, y, r + 0.55f * glow, g + 0.32f * glow, b + 0.12f * glow, 1.0f);
        }
    }
    // A few stars in the upper half.
    for (int k = 0; k < 900; ++k)
    {
        // The fixed seed gives the same stars on every run for a given size. Rows stay in the
        // upper half, where the fade factor is above 0.2, so brightness stays positive.
        const uint32_t h = hash (k, 7, 99);
        const int x = (int) (h % (uint32_t) width), y = (int) ((h >> 12) % (uint32_t) (height / 2));
        const float bright = 0.35f + 0.6f * (float) ((h >> 24) & 0xff) / 255.0f * (1.0f - (float) y / (float) height * 1.6f);
        float* q = pixel (p, x, y);
        for (int c = 0; c < 3; ++c)
            q[c] = std::min (1.0f, q[c] + bright);
    }
    return p;
}

RasterPicture dawnPicture (int width, int height)
{
    RasterPicture p = blank (width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Both sides must be at least 2 pixels, as the last column and row map to exactly 1.
            const float u = (float) x / (float) (width - 1), v = (float) y / (float) (height - 1);
            const float light = std::pow (v, 3.0f) * (0.55f + 0.45f * std::exp (-std::pow ((u - 0.3f) / 0.35f, 2.0f)));
            // The octave's orange, which the picture sky recolours toward the dawn of the voice.
            put (p, x, y, light * 1.0f * 0.5f, light * 0.541f * 0.5f, light * 0.239f * 0.5f, 1.0f);
        }
    return p;
}

RasterPicture planetPicture (int width, int height, float& centreX, float& centreY)
{
    RasterPicture p = blank (width, height);
    centreX = (float) width / 2.0f - 0.26f;
    centreY = (float) height / 2.0f - 0.2f;
    // The radius is in pixels and does not follow the picture's size, so a smaller picture crops
    // the planet and rings.
    const float radius = 171.0f;
    const float tilt = -17.0f * pi / 180.0f, ringIn = 1.35f * radius, ringOut = 2.15f * radius, squash = 0.22f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float dx = (float) x + 0.5f - centreX, dy = (float) y + 0.5f - centreY;
            // The rings, in their own tilted frame.
            const float rx = dx * std::cos (tilt) - dy * std::sin (tilt), ry = (dx * std::sin (tilt) + dy * std::cos (tilt)) / squash;
            const float ringR = std::sqrt (rx * rx + ry * ry);
            const float ringA = (smooth (ringIn, ringIn + 6, ringR) - smooth (ringOut - 8, ringOut, ringR))
                              * (0.55f + 0.35f * std::sin (ringR * 0.09f)) * 0.8f;
            const bool ringInFront = ry > 0;
            const float d = std::sqrt (dx * dx + dy * dy) / radius;
            float r = 0, g = 0, b = 0, a = 0;
            // Layers go on from back to front: the far half of the rings, the disc, then the near
            // half. Changing the order would break the planet's overlap with its rings.
            if (ringA > 0 && ! ringInFront)
            {
                r = 0.78f;
                g = 0.62f;
                b = 0.58f;
                a = ringA;
            }
            if (d < 1.0f)
            {
                // Lit from the low sun at the lower left, banded.
                const float nz = std::sqrt (std::max (0.0f, 1 - d * d));
                const float lit = std::clamp (-dx / radius * 0.55f + dy / radius * 0.35f + nz * 0.5f, 0.0f, 1.0f);
                const float band = 0.85f + 0.15f * std::sin (dy / radius * 9.0f);
                // The rim softens over the outer 3% of the radius, about 5 pixels.
                const float edge = smooth (1.0f, 0.97f, d);
                const float pr = (0.2f + 0.7f * lit) * band, pg = (0.15f + 0.45f * lit) * band, pb = (0.25f + 0.35f * lit) * band;
                r = r * (1 - edge) + pr * edge;
                g = g * (1 - edge) + pg * edge;
                b = b * (1 - edge) + pb * edge;
                a = a + (1 - a) * edge;
            }
            if (ringA > 0 && ringInFront)
            {
                r = r * (1 - ringA) + 0.8f * ringA;
                g = g * (1 - ringA) + 0.64f * ringA;
                b = b * (1 - ringA) + 0.6f * ringA;
                a = a + (1 - a) * ringA;
            }
            if (a > 0)
                put (p, x, y, r, g, b, std::min (a, 1.0f));
        }
    return p;
}

RasterPicture cloudTile (const CloudLayer& layer, int amountIndex, int toneIndex, int billow)
{
    const int height = layer.bottom - layer.top;
    RasterPicture p = blank (layer.width, height);
    // Both indices must be 0 to 2; neither they nor the layer's amountCount are checked here.
    const float tone = bakedTones[toneIndex], amount = bakedAmounts[amountIndex];
    const float dark[3] = { 0.28f, 0.24f, 0.38f }, light[3] = { 0.86f, 0.7f, 0.72f };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < layer.width; ++x)
        {
            // Dividing by the width, not width - 1, makes the column after the last one equal to
            // column 0, so the tile repeats without a doubled column.
            const float u = (float) x / (float) layer.width, v = ((float) y + 0.5f) / (float) height;
            const float d = density (layer, amount, billow, u, v);
            if (d <= 0.002f)
                continue;
            // Lit from above: brighter where the cloud thins upward.
            const float above = density (layer, amount, billow, u, std::max (0.0f, v - 0.04f));
            // Density that rises by 0.1 from the sample above gives a rim of 0.3; where it falls
            // or stays level there is none.
            const float rim = std::clamp ((d - above) * 3.0f, 0.0f, 1.0f);
            const float shade = (0.35f + 0.65f * tone) * (0.7f + 0.3f * (1.0f - v));
            const float c[3] = { dark[0] + (light[0] - dark[0]) * shade + 0.35f * rim, dark[1] + (light[1] - dark[1]) * shade + 0.18f * rim,
                                 dark[2] + (light[2] - dark[2]) * shade + 0.08f * rim };
            put (p, x, y, c[0], c[1], c[2], std::clamp (d, 0.0f, 1.0f));
        }
    return p;
}

RasterPicture layerLight (const CloudLayer& layer, const char* which)
{
    const int height = layer.bottom - layer.top;
    RasterPicture p = blank (layer.width, height);
    const std::string_view kind = which;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < layer.width; ++x)
        {
            const float u = (float) x / (float) layer.width, v = ((float) y + 0.5f) / (float) height;
            // Light is drawn only for the middle amount and billow frame 0, whatever tile it is
            // later paired with.
            const float d = density (layer, bakedAmounts[1], 0, u, v);
            if (kind == "sun")
            {
                const float above = density (layer, bakedAmounts[1], 0, u, std::max (0.0f, v - 0.05f));
                const float edge = std::clamp ((d - above) * 3.0f, 0.0f, 1.0f);
                put (p, x, y, edge, 0.75f * edge, 0.45f * edge, 1.0f);
            }
            else
            {
                // Voice A glows in the clouds' upper parts, voice B lower down.
                const float where = kind == "glowA" ? 1.0f - v : v;
                // Any kind other than "sun" and "glowA" is drawn as the lower glow. The gain of
                // 1.4 can pass 1, which put then limits.
                const float g = d * (0.35f + 0.65f * where) * fbm (u, v * 2.0f, 7, kind == "glowA" ? 61u : 67u, 3) * 1.4f;
                put (p, x, y, g, g, g, 1.0f);
            }
        }
    return p;
}

std::vector<uint8_t> colourBytes (const RasterPicture& p)
{
    // Alpha is ignored: premultiplied colour already equals the picture laid over black. Clamping
    // before rounding keeps the byte from wrapping.
    std::vector<uint8_t> rgb ((std::size_t) p.width * (std::size_t) p.height * 3);
    for (std::size_t i = 0; i < (std::size_t) p.width * (std::size_t) p.height; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + (std::size_t) c] = (uint8_t) std::lround (255.0f * std::clamp (p.rgba[i * 4 + (std::size_t) c], 0.0f, 1.0f));
    return rgb;
}

std::vector<uint8_t> doubleHeightBytes (const RasterPicture& p)
{
    std::vector<uint8_t> rgb = colourBytes (p);
    const std::size_t count = (std::size_t) p.width * (std::size_t) p.height;
    // Growing the vector keeps the colour bytes in front. A 2 by 2 picture has colour in bytes 0
    // to 11 and alpha, repeated three times per pixel, in 12 to 23.
    rgb.resize (count * 6);
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto a = (uint8_t) std::lround (255.0f * std::clamp (p.rgba[i * 4 + 3], 0.0f, 1.0f));
        for (int c = 0; c < 3; ++c)
            rgb[count * 3 + i * 3 + (std::size_t) c] = a;
    }
    return rgb;
}

} // namespace lumeral::standin
