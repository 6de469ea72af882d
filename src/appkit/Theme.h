#pragma once

#include <juce_graphics/juce_graphics.h>

/** The kit's colours, shared by every part of the face. A colour that copies another is defined
    after it, so it always takes its source's value, whatever the order of static start-up. */
namespace keldaworks::appkit::theme
{

inline const juce::Colour brandViolet { 0xff9778ff };
inline const juce::Colour accent = brandViolet;
inline const juce::Colour brandLilac { 0xffb9a6ff };
inline const juce::Colour accentSoft = brandLilac;
inline const juce::Colour lilacBright { 0xffac93ff };
// Alpha from a fraction is the fraction x 255 to the nearest whole: 0.12 gives 0x1f, 0.24 0x3d.
inline const juce::Colour accentGlow = brandViolet.withAlpha (0.12f);
inline const juce::Colour accentGlowStrong = brandViolet.withAlpha (0.24f);
inline const juce::Colour brandOrange { 0xffff8a3d };
inline const juce::Colour warm = brandOrange;

inline const juce::Colour bgEditor { 0xff101019 };
inline const juce::Colour bgWell { 0xff0b0b11 };
inline const juce::Colour bgPanel { 0xff111119 };
inline const juce::Colour bgRaised { 0xff191926 };
inline const juce::Colour bgDeep { 0xff08080d };

inline const juce::Colour text { 0xffdedde8 };
inline const juce::Colour textDim { 0x99ffffff };
inline const juce::Colour textFaint { 0x5cffffff };

} // namespace keldaworks::appkit::theme
