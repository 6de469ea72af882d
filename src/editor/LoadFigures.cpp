/*
 * Turns raw latency and meter readings into badge figures, and compares loads by their written
 * text, so jitter below the shown decimal triggers no update.
 */
#include "editor/LoadFigures.h"

#include "appkit/NumberText.h"

namespace lumeral
{

LoadFigures LoadFigures::from (int latencySamples, double sampleRate, int stageCount, float totalMean)
{
    LoadFigures f;
    f.latencySamples = latencySamples;
    // 480 samples at 48000 Hz give 10 ms.
    f.latencyMs = sampleRate > 0.0 ? (float) (latencySamples * 1000.0 / sampleRate) : 0.0f;
    f.loadPercent = stageCount >= 0 ? totalMean : 0.0f;
    return f;
}

juce::String LoadFigures::loadText (float percent)
{
    return keldaworks::appkit::fixedText (percent, 1);
}

bool LoadFigures::differ (const LoadFigures& shown, const LoadFigures& next)
{
    return shown.latencySamples != next.latencySamples || loadText (shown.loadPercent) != loadText (next.loadPercent);
}

} // namespace lumeral
