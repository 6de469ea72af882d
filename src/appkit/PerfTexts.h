#pragma once

#include <juce_graphics/juce_graphics.h>

/** The latency badge's rules: its text, its colour for a load, the panel's latency line and how
    full a load bar is. Pure; the badge and its panel only apply them. */
namespace keldaworks::appkit::perf
{

inline const juce::Colour lowLoad { 0xff70707a };   // below 50 %
inline const juce::Colour midLoad { 0xffe0b020 };   // below 80 %
inline const juce::Colour highLoad { 0xffe06060 };  // 80 % and above, and a load that is not a number

/** "512 smp  12.5%". */
juce::String badgeText (int latencySamples, float loadPercent);

/** The badge's colour for a total load. */
juce::Colour loadColour (float loadPercent);

/** "Latency 512 smp  ·  10.67 ms  (PDC)"; "(zero)" for no latency. */
juce::String latencyLine (int latencySamples, float latencyMs);

/** A load as its row shows it: "12.5%". */
juce::String loadText (float percent);

/** The part of a bar a load fills: percent / 100 within 0..1 (0 for a load that is not a number). */
float barFill (float percent);

} // namespace keldaworks::appkit::perf
