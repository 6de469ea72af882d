#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the face buttons' parts sit and the shapes they fill or stroke, from a control's local
    bounds alone, so the drawings can be checked without a window. */
namespace lumeral::ui
{

/** The gear: eight flat-topped teeth around a hole, filled with the even-odd rule. */
juce::Path gearShape (juce::Rectangle<float> bounds);

/** The power symbol's radius in `bounds`: the ring's radius (its lamp glow is 3.2 times it across). */
float powerRadius (juce::Rectangle<float> bounds);

/** The power symbol to stroke: a ring open at the top and the bar through the gap. */
juce::Path powerSymbol (juce::Rectangle<float> bounds);

/** The FREEZE latch: a caption strip on top and a round button below. */
struct LatchLayout
{
    juce::Rectangle<float> caption;  // the caption's box
    juce::Rectangle<float> button;   // the round button's square (its halo and disc are drawn from it)
    juce::Point<float> centre;
    float size = 0.0f;               // the button's diameter
};

LatchLayout latchLayout (juce::Rectangle<int> bounds);

/** The PRO strip: a hairline, "PRO MODE", the PRO lamp, the fold arrow, a hairline; the middle
    group centred in the strip. */
struct ProStripLayout
{
    juce::Rectangle<float> caption;
    juce::Rectangle<float> leftLine, rightLine;
    juce::Point<float> lamp;
    float arrowX = 0.0f;
    float mid = 0.0f;
};

ProStripLayout proStripLayout (juce::Rectangle<int> bounds, int captionWidth);

/** The fold arrow, pointing up while the second row is open and down while it is folded. */
juce::Path foldArrow (const ProStripLayout& layout, bool open);

/** The PRO switch: a pill, its thumb at the right end when on and the left when off, and the
    word on the other side. */
struct ProSwitchLayout
{
    juce::Rectangle<float> body;
    float corner = 0.0f;
    juce::Point<float> thumb;
    float thumbDiameter = 0.0f;
    juce::Rectangle<float> word;  // where "ON" or "OFF" is centred
};

ProSwitchLayout proSwitchLayout (juce::Rectangle<int> bounds, bool on);

} // namespace lumeral::ui
