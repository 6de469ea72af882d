/*
 * Turns raw latency and load figures into the text, colour and bar share that the badge and its
 * panel show.
 */
#include "appkit/PerfTexts.h"

#include "appkit/NumberText.h"

#include <cmath>

namespace keldaworks::appkit::perf
{

juce::String loadText (float percent)
{
    return fixedText (percent, 1) + "%";
}

juce::String badgeText (int latencySamples, float loadPercent)
{
    return juce::String (latencySamples) + " smp  " + loadText (loadPercent);
}

juce::Colour loadColour (float loadPercent)
{
    // NaN fails both comparisons and ends as high; exactly 50 is already mid.
    if (loadPercent < 50.0f)
        return lowLoad;
    if (loadPercent < 80.0f)
        return midLoad;
    return highLoad;
}

juce::String latencyLine (int latencySamples, float latencyMs)
{
    return "Latency " + juce::String (latencySamples) + " smp  " + juce::String::fromUTF8 ("\xc2\xb7") + "  "
           + fixedText (latencyMs, 2) + " ms" + (latencySamples > 0 ? "  (PDC)" : "  (zero)");
}

float barFill (float percent)
{
    // Tested first, because jlimit's comparisons are false for NaN and would let it through.
    return std::isnan (percent) ? 0.0f : juce::jlimit (0.0f, 1.0f, percent / 100.0f);
}

} // namespace keldaworks::appkit::perf
