#pragma once

// STAND-IN for the picture sky, until it arrives: its names (the parameters the editor assigns,
// the weather source, the figures of the status line, `hasPictures`) and nothing more. It holds
// no pictures, so it paints the sky's plain night colour.

#include "sky/SkyParameters.h"
#include "sky/Weather.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lumeral::sky
{

/** The sky without GL, composed from pictures rendered ahead of time (stand-in). */
class SkyPictures : public juce::Component, private juce::Timer
{
public:
    SkyPictures();
    ~SkyPictures() override;

    SkyParameters skyParameters;
    std::function<Weather()> weatherSource;

    int frameCount = 0;
    float averageComposeMs = -1.0f;

    /** Whether the baked pictures could be read (stand-in: there are none). */
    bool hasPictures() const noexcept { return false; }

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkyPictures)
};

} // namespace lumeral::sky
