#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lumeral::sky
{

/** Turns a double-height picture (premultiplied colour in the upper half, alpha in the red channel
    of the lower half) into an ARGB image of the upper half's size with that alpha. An odd height
    loses its last row; an invalid or one-row picture gives an invalid image. */
juce::Image unpackAlphaJpeg (const juce::Image& doubleHeight);

} // namespace lumeral::sky
