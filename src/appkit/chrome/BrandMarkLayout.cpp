/*
 * Scales the ink of two text lines, taken at 100 px, to a wanted height and places a picture and a
 * second square around them. measure does the font work; compute needs nothing but its numbers, so
 * it can run for each new height without laying out glyphs again. widthForHeight goes through
 * compute and adds the same gaps, so the gap numbers in both have to change together.
 */
#include "appkit/chrome/BrandMarkLayout.h"

#include "appkit/ChromeFonts.h"

#include <cmath>

namespace keldaworks::appkit::chrome
{

namespace
{
constexpr float kMeasureSize = 100.0f;
constexpr float kLineSpacing = 1.6f;
constexpr float kTop = 5.0f;

// The ink of one line at the measuring size, relative to its baseline.
juce::Rectangle<float> inkOf (const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (chromeFontOrDefault (kMeasureSize), text, 0.0f, 0.0f);
    juce::Path ink;
    glyphs.createPath (ink);
    return ink.getBounds();
}

bool usable (float v, bool mayBeZero)
{
    // isfinite turns away NaN and infinity; widths and ascents must also be above zero, as text
    // without ink would otherwise lead to a division by zero.
    return std::isfinite (v) && v < 1e30f && (mayBeZero ? v >= 0.0f : v > 0.0f);
}
} // namespace

BrandMarkMetrics BrandMarkMetrics::measure (const juce::String& line1, const juce::String& line2)
{
    BrandMarkMetrics m;
    const auto one = inkOf (line1), two = inkOf (line2);
    m.width1 = one.getWidth();
    m.width2 = two.getWidth();
    // y grows downwards from the baseline at 0, so ink above it has a negative y and the sign is
    // turned.
    m.ascent1 = -one.getY();
    m.ascent2 = -two.getY();
    m.descent1 = juce::jmax (0.0f, one.getBottom());
    m.descent2 = juce::jmax (0.0f, two.getBottom());
    m.capRatio = -inkOf (juce::String::fromUTF8 ("Hbdfhklt\xe2\x80\x99")).getY() / kMeasureSize;
    m.descRatio = juce::jmax (0.0f, inkOf ("gjpqy").getBottom()) / kMeasureSize;
    return m;
}

std::optional<BrandMarkLayout> BrandMarkLayout::compute (const BrandMarkMetrics& k, float height, float x0, bool compact)
{
    const float m = juce::jmax (0.0f, height - 11.0f);
    if (! usable (m, false) || ! usable (k.width1, false) || ! usable (k.width2, false)
        || ! usable (k.ascent1, false) || ! usable (k.ascent2, false) || ! usable (k.capRatio, false)
        || ! usable (k.descRatio, true) || ! usable (k.descent2, true))
        return std::nullopt;

    const float f = (k.capRatio + k.descRatio) * kLineSpacing + k.capRatio + 0.3f;
    const float s1 = m / f;
    const float s2 = s1 * juce::jlimit (0.9f, 1.6f, k.width1 / k.width2);
    const float h = s1 * (k.ascent1 / kMeasureSize + 0.3f) + s2 * (k.ascent2 + k.descent2) / kMeasureSize;
    // The real ink can be taller than the ratios allow for, so the block is checked again; the
    // small factor forgives float rounding.
    if (! std::isfinite (h) || f * s1 > m * 1.00001f || h > m * 1.00001f)
        return std::nullopt;

    BrandMarkLayout out;
    out.markBox = { x0, kTop, m, m };
    out.textX = x0 + m + (compact ? 10.0f : 18.0f);
    out.size1 = s1;
    out.size2 = s2;
    out.baseline1 = kTop + (m - h) / 2.0f + s1 * k.ascent1 / kMeasureSize;
    out.baseline2 = out.baseline1 + 0.3f * s1 + s2 * k.ascent2 / kMeasureSize;
    out.width1 = s1 * k.width1 / kMeasureSize;
    out.width2 = s2 * k.width2 / kMeasureSize;
    if (! compact)
        out.painterBox = { out.textX + juce::jmax (out.width1, out.width2) + 18.0f, kTop, m, m };
    return out;
}

int BrandMarkLayout::widthForHeight (const BrandMarkMetrics& k, int height, bool compact)
{
    const float m = juce::jmax (0.0f, (float) height - 11.0f);
    // At height 50 the square is 39, which makes 49 compact or 114 in full before the text. When
    // compute gives nothing, this part alone is the width.
    float width = compact ? m + 10.0f : (m + 18.0f) * 2.0f;
    if (const auto layout = compute (k, (float) height, 0.0f, compact))
        width += juce::jmax (layout->width1, layout->width2) + 2.0f;
    return (int) std::ceil (width);
}

} // namespace keldaworks::appkit::chrome
