#pragma once

#include "appkit/chrome/ChromeTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lumeral::testing
{

/** Where the kit's look sheet puts each thing it draws, so tests can look there. */
struct KitSheetLayout
{
    static constexpr int width = 1280, height = 1000;
    static constexpr int markSizes[] = { 16, 24, 32, 39, 48, 64, 96, 128, 256 };
    static constexpr int iconIds[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1 };
    static constexpr int iconCell = 56;

    static juce::Rectangle<int> markCell (int sizeIndex);
    static juce::Rectangle<int> tintCell (int tintIndex);
    static juce::Rectangle<int> iconArea (int idIndex, int state);  // state 0..3: plain, hover, framed, disabled
    static juce::Rectangle<int> menuArea();
    static juce::Rectangle<int> productIconArea();
};

/** The chrome theme the kit's menus are shown in here: the header font with its spacing on a dark
    ground. */
keldaworks::appkit::chrome::ChromeTheme kitMenuTheme();

/** Draws the mark at many sizes and tints, the product icon, a popup menu in the kit's look,
    font samples and every icon in each of its states, on the editor's background. */
juce::Image drawKitSheet();

} // namespace lumeral::testing
