#pragma once

// STAND-IN for the latency badge, until the badges and panels arrive: the badge's names, its
// figures and the one-line text it shows; no panel of its own (the editor sets `onClick`).

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace keldaworks::appkit
{

/** Latency and DSP load on one line, coloured by the load (stand-in). */
class PerfBadge : public juce::Component, public juce::SettableTooltipClient
{
public:
    struct Stage
    {
        juce::String name;
        juce::Colour colour;
    };

    struct Config
    {
        std::vector<Stage> stages;
        juce::String title;
        juce::String tooltip;
        juce::Colour textColour { 0xffd8d8d8 };
    };

    explicit PerfBadge (Config config);

    std::function<void()> onClick;

    // The figures, written by the owner, which then repaints the badge.
    int latencySamples = 0;
    float latencyMs = 0.0f;
    float loadPercent = 0.0f;
    std::vector<float> stageLoads;

    const Config& config() const noexcept { return configuration; }

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    Config configuration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerfBadge)
};

/** The width an owner keeps for the badge. */
int perfBadgeWidth();

} // namespace keldaworks::appkit
