#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The maker's mark: an SVG of our own drawn in three greys (#fff, #999, #444), parsed once, and
    copies of it tinted in any colour, made once per colour. The mark and its copies live until
    JUCE shuts down. Message thread only. */
namespace keldaworks::appkit
{

/** The mark in `colour`: white gives the mark as parsed; any other colour a copy in which white
    takes the colour's red, green and blue x 1.0, #999999 x 0.8 and #444444 x 0.45, each with the
    colour's alpha. The same colour gives the same copy every time. Null only if the embedded
    drawing cannot be read. */
const juce::Drawable* tintedMark (juce::Colour colour);

/** `colour` with its red, green and blue scaled by `scale` (to the nearest whole), alpha kept. */
juce::Colour markTint (juce::Colour colour, float scale);

/** The product icon drawn from the mark: 1024 pixels square, its artwork filling the middle 824
    (the rest is transparent margin). Made once. */
juce::Image productIcon();

} // namespace keldaworks::appkit
