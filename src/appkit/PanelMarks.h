#pragma once

#include <juce_graphics/juce_graphics.h>

/** The pictures the about panel draws of its own: the product mark it shows when the product
    brings no picture, and the paw of the donation line. */
namespace keldaworks::appkit
{

/** A round mark centred on (centreX, centreY), `size` across: a dark disc, a violet ring, a
    lilac inner ring, four chevrons pointing inwards and an orange dot in the middle. */
void defaultProductMark (juce::Graphics& g, float centreX, float centreY, float size, bool hovered);

/** The paw print (four toes over a pad) on a 40-unit grid, scaled so the grid spans `height`,
    centred on `centre`. */
juce::Path pawPrint (juce::Point<float> centre, float height);

} // namespace keldaworks::appkit
