#pragma once

#include "appkit/chrome/ChromeTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit::chrome
{

/** The preset cell's previous or next arrow: a small chevron pointing left or right. */
class StepArrow : public juce::Button
{
public:
    StepArrow (bool isNext, const ChromeTheme& theme);

    const bool isNext;

    /** The chevron for a button of `bounds` (stroked). */
    static juce::Path chevron (juce::Rectangle<float> bounds, bool isNext);

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    const ChromeTheme theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepArrow)
};

} // namespace keldaworks::appkit::chrome
