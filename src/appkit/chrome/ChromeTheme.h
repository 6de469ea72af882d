#pragma once

#include <juce_graphics/juce_graphics.h>

namespace keldaworks::appkit::chrome
{

/** The colours, typeface and letter spacing of the header chrome; every chrome widget keeps a
    copy of its own. */
struct ChromeTheme
{
    juce::Colour background { 0xff0e1014 };   // fill of the strip and the blister
    juce::Colour line { 0x12ffffff };         // the underline
    juce::Colour accent { 0xff9778ff };       // outline of the active register
    juce::Colour warm { 0xffff8a3d };         // register marks and the drop outline
    juce::Colour text { 0xffd8d8d8 };         // hovered text and hover fills
    juce::Colour textDim { 0x99ffffff };      // idle text and idle arrows
    juce::Colour ink { juce::Colours::white };  // text of the active register
    juce::Typeface::Ptr font;                 // null: the kit's header typeface
    float kerning = 0.0f;                     // extra letter spacing, a fraction of the height
};

} // namespace keldaworks::appkit::chrome
