#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace uitest
{

/** One thing the widget sheet drew: its title and where it is. */
struct SheetCell
{
    juce::String title;
    juce::Rectangle<int> area;
    bool drawsNothing = false; // a knob without a parameter
};

/** Draws the knobs (both rows, several values, hovered, dragged, dimmed as the PRO row is when
    PRO is off, with and without voice colour, with the inline editor open) and every face
    button in each of its states, at their sizes on the face and three times larger, on the
    editor's background. `cells` receives what went where. */
juce::Image drawWidgetSheet (std::vector<SheetCell>& cells);

} // namespace uitest
