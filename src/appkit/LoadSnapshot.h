#pragma once

#include "appkit/LoadSource.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace keldaworks::appkit
{

/** The figures of a load source at one moment, as the DSP-load panel draws and reports them;
    and the panel's rules on them (the graph's bars, the warm colour's thresholds, the report).
    Pure; tested without a window. */
struct LoadSnapshot
{
    int stages = 0;
    std::vector<float> means;   // stages + 1, the total last
    std::vector<float> peaks;   // stages + 1, the total last
    int overruns = 0;
    std::array<float, LoadSource::historySlots> history {};  // oldest first
    double sampleRate = 0.0;
    int blockSize = 0;

    /** `stageCount` stages of `source` (all zeros when it is null). */
    static LoadSnapshot read (const LoadSource* source, int stageCount);
};

/** The highest stage count a panel shows: a count beyond it (or below 0) from a torn or broken
    source is cut to this range. */
constexpr int maxLoadStages = 16;

/** The report text that COPY puts on the clipboard:

        Lumeral DSP report  |  48.0 kHz  |  block 512
        STAGE          MEAN    WORST
        CHAIN         12.3%      26%
        ...
        OVERRUNS 0

    A stage without a name gets an empty one; names pad to 10 bytes of UTF-8. Each row line,
    newline included, is at most `maxReportLineBytes` bytes, cut where a character begins. */
juce::String loadReport (const juce::String& title, const std::vector<juce::String>& stageNames,
                         const juce::String& totalLabel, const LoadSnapshot& figures);

constexpr int maxReportLineBytes = 159;

/** `text` cut to at most `maxBytes` bytes of UTF-8, never inside a character. */
juce::String cutUtf8 (const juce::String& text, int maxBytes);

/** The graph's bar for a history value: its height in a graph of `graphHeight` (nothing at or
    below 0.01, full at 150 % or more) and whether it is over 100 % (drawn warm). */
struct LoadBar
{
    float height = 0.0f;
    bool over = false;

    static LoadBar forValue (float percent, float graphHeight);
};

/** Whether a mean is shown warm (above 50 %) and a worst value (above 100 %). */
bool isWarmMean (float percent);
bool isWarmPeak (float percent);

} // namespace keldaworks::appkit
