#pragma once

#include "appkit/chrome/ChromeTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit::chrome::detail
{

/** The compare cell's undo or redo arrow: a curved arrow turning left (undo) or right (redo). */
class HistoryArrowButton : public juce::Button
{
public:
    HistoryArrowButton (bool isRedo, const ChromeTheme& theme);

    const bool isRedo;

    /** The arrow for a button of `bounds`: the stroked arc and the filled head. */
    struct Shape
    {
        juce::Path arc, head;
    };
    static Shape shape (juce::Rectangle<float> bounds, bool isRedo);

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    const ChromeTheme theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HistoryArrowButton)
};

} // namespace keldaworks::appkit::chrome::detail
