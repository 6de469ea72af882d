/*
 * Copies a world's state into the plain values that the drawing reads, turning its colours into
 * arrays and narrowing several numbers to float. The world is only read, and the result holds its
 * own copies.
 */
#include "sky/juce/SkyFrameValues.h"

#include "sky/SkyWorld.h"

namespace lumeral::sky
{
namespace
{
Rgb rgb (const SkyColour& c) noexcept
{
    return { c.r, c.g, c.b };
}
} // namespace

// Fields are copied one by one, so a new field in SkyFrameValues keeps its default until it is
// also set here.
SkyFrameValues frameValuesOf (const SkyWorld& w) noexcept
{
    SkyFrameValues v;
    // Time stays a double.
    v.seconds = w.seconds;
    for (std::size_t i = 0; i < 3; ++i)
        v.drift[i] = static_cast<float> (w.drift[i]);
    v.billow = static_cast<float> (w.billow);
    v.life = static_cast<float> (w.life);
    v.rise = static_cast<float> (w.rise);
    v.spin = static_cast<float> (w.spin);
    v.coverage = w.coverage;
    v.colourRise = w.colourRise;
    v.roseTops = w.roseTops;
    v.density = w.density;
    v.tone = w.tone;
    v.mix = w.mix;
    v.clearBand = w.clearBand;
    v.bShown = w.bShown;
    v.tintA = rgb (w.tintA);
    v.tintB = rgb (w.tintB);
    v.tintTop = rgb (w.tintTop);
    v.dawn = rgb (w.dawn);
    v.inputLevel = w.inputLevel;
    v.wetLevel = w.wetLevel;
    v.feedbackLevel = w.feedbackLevel;
    v.voiceBLevel = w.voiceBLevel;
    v.light = w.light;
    v.flash = w.flash;
    v.flashX = w.flashX;
    v.flashY = w.flashY;
    v.flashTint = rgb (w.flashTint);
    return v;
}

} // namespace lumeral::sky
