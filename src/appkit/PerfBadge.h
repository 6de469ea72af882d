#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace keldaworks::appkit
{

/** The plug-in's latency in samples and its DSP load in percent on one line, grey, amber or red
    by the load. The owner writes the figures and repaints. A click runs `onClick` when it is set,
    else opens a small panel with the latency and a load bar per stage and in total. */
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

    class Panel;

    explicit PerfBadge (Config config);
    ~PerfBadge() override;

    std::function<void()> onClick;

    juce::Typeface::Ptr typeface;  // empty: the default bold font
    float tracking = 0.0f;

    // The figures, written by the owner, which then repaints the badge.
    int latencySamples = 0;
    float latencyMs = 0.0f;
    float loadPercent = 0.0f;
    std::vector<float> stageLoads;  // per stage, in the order of the stages

    const Config& config() const noexcept { return configuration; }

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    Config configuration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerfBadge)
};

/** The width an owner keeps for the badge: "8888 smp  100.0%" in the default bold 11 px font,
    rounded up, + 2. */
int perfBadgeWidth();

} // namespace keldaworks::appkit
