#pragma once

#include "appkit/PerfBadge.h"

namespace keldaworks::appkit
{

/** The latency badge's own panel: the latency in samples and milliseconds, one load bar per
    stage and the total, read from the badge 20 times a second. It copies the badge's stages
    when it opens; once the badge is gone it shows zeros. */
class PerfBadge::Panel : public juce::Component, private juce::Timer
{
public:
    explicit Panel (PerfBadge& badge);
    ~Panel() override;

    /** 236 x (98 + 20 per stage). */
    static juce::Point<int> sizeFor (int stageCount);

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override { repaint(); }
    void drawLoadRow (juce::Graphics&, juce::Rectangle<int> area, const juce::String& label, float value,
                      juce::Colour barColour, bool bold) const;

    juce::Component::SafePointer<PerfBadge> badge;
    const std::vector<Stage> stages;
    const juce::String title;
    const juce::String tooltip;
    const juce::Colour textColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};

} // namespace keldaworks::appkit
