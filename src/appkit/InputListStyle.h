#pragma once

#include "appkit/TrackedText.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace keldaworks::appkit
{

/** How the input list looks: its colours, the meter's range and the font functions it draws and
    measures text with. An owner adapts it to its own face; the functions are kept for the whole
    life of the picker, so they must hold nothing that dies sooner. */
struct InputListStyle
{
    juce::Colour background { 0xff111119 };
    juce::Colour title { 0xff6f6b86 };
    juce::Colour text { 0xffa6a2bd };
    juce::Colour chosenText { 0xffff8a3d };
    juce::Colour chosenFill { 0xff15151f };
    juce::Colour meterTrack { 0xff050509 };
    juce::Colour meterFill { 0xff9778ff };
    juce::Colour meterHot { 0xffff8a3d };
    float meterFloorDb = -60.0f;
    float meterHotDb = -3.0f;
    float fontHeight = 13.0f;

    std::function<juce::Font (float height)> font = [] (float height) { return juce::Font (height); };

    std::function<void (juce::Graphics&, const juce::String&, juce::Rectangle<float>, const juce::Font&,
                        juce::Justification)>
        drawText = [] (juce::Graphics& g, const juce::String& words, juce::Rectangle<float> area,
                       const juce::Font& f, juce::Justification justification)
    {
        g.setFont (f);
        g.drawText (words, area, justification, false);
    };

    std::function<float (const juce::String&, const juce::Font&)> textWidth = [] (const juce::String& words,
                                                                                 const juce::Font& f)
    { return trackedWidth (f, words, 0.0f); };
};

} // namespace keldaworks::appkit
