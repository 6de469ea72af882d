#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace keldaworks::appkit::chrome
{

/** `text` as it fits into `available` pixels: whole when it fits; else as many whole characters
    from its start as fit together with "...", trailing spaces trimmed before the dots; "..."
    alone only when not even one character fits. `widthOf` measures a text as it will be drawn. */
juce::String fitWithEllipsis (const juce::String& text, float available,
                              const std::function<float (const juce::String&)>& widthOf);

} // namespace keldaworks::appkit::chrome
