#pragma once

#include <juce_graphics/juce_graphics.h>

namespace keldaworks::appkit::chrome
{

/** Continues `path` along the lower edge of a blister that spans `x` to `x + width` and hangs from
    `top` down to `bottom`: down its left side (a smooth shoulder 12 px in, or straight down at
    `x`), along the bottom, and up a smooth shoulder that ends 12 px before the right edge, then
    to (`x + width`, `top`). The path must already have a current point. */
void addBlisterOutline (juce::Path& path, float x, float width, float top, float bottom, bool leftShoulder);

} // namespace keldaworks::appkit::chrome
