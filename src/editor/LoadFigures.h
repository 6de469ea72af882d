#pragma once

#include <juce_core/juce_core.h>

/** The figures the DSP badge shows (latency in samples and milliseconds, the total load in
    percent) and when the badge needs them again: only when the latency or the load as shown,
    with one decimal, changed. */
namespace lumeral
{

struct LoadFigures
{
    int latencySamples = 0;
    float latencyMs = 0.0f;
    float loadPercent = 0.0f;

    /** The figures for a latency, a sample rate (0 or less: not prepared, 0 ms) and the total
        mean load of a meter with `stageCount` stages (a negative count reads as no load). */
    static LoadFigures from (int latencySamples, double sampleRate, int stageCount, float totalMean);

    /** The load as the badge writes it: one decimal. */
    static juce::String loadText (float percent);

    /** Whether a badge showing `shown` must be told `next`. */
    static bool differ (const LoadFigures& shown, const LoadFigures& next);
};

} // namespace lumeral
