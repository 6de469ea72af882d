/*
 * Turns one set of sky facts into a status line and a tip. A still picture returns early with its
 * reason; the other two kinds start with a frame rate, then add a GPU time or a compose time.
 * Nothing is kept between calls, so the caller supplies the previous frame count and time.
 */
#include "editor/SkyStatus.h"

#include <cmath>

namespace lumeral
{

namespace
{
juce::String milliseconds (float ms)
{
    // NaN fails this comparison too, so it shows as a dash like a negative time.
    return ms >= 0.0f ? juce::String (ms, 1) + " ms" : juce::String ("-");
}
} // namespace

int statusFramesPerSecond (int frames, int lastFrames, double now, double lastTime)
{
    if (lastTime <= 0.0 || now <= lastTime)
        return 0;
    // 45 frames over 750 ms give 45 * 1000 / 750 = 60.
    return (int) std::lround ((double) (frames - lastFrames) * 1000.0 / (now - lastTime));
}

SkyStatusText skyStatusText (const SkyStatusFacts& facts)
{
    SkyStatusText text;
    if (facts.kind == SkyKind::still)
    {
        text.status = "still";
        text.tip = "The picture is the still: " + facts.refusal;
        return text;
    }

    const auto fps = juce::String (statusFramesPerSecond (facts.frames, facts.lastFrames, facts.now, facts.lastTime)) + " fps";
    if (facts.kind == SkyKind::live)
    {
        text.status = fps + statusSeparator() + "GPU " + milliseconds (facts.gpuMs);
        return text;
    }

    text.status = fps + statusSeparator() + "pictures" + statusSeparator() + "CPU " + milliseconds (facts.composeMs);
    text.tip = "The sky without GL: pictures the GL sky rendered ahead of time (Setup: Sky)";
    if (facts.fallbackReason.isNotEmpty())
    {
        text.status << statusSeparator() << "GL fell back";
        text.tip = "The sky without GL, as GL fell back on this machine: " + facts.fallbackReason
                   + " (Setup: Try the live sky again)";
    }
    return text;
}

juce::String statusSeparator()
{
    return juce::String::fromUTF8 ("  \xc2\xb7  ");
}

} // namespace lumeral
