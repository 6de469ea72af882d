// STAND-IN: see SkyPictures.h.
#include "sky/juce/SkyPictures.h"

namespace lumeral::sky
{

SkyPictures::SkyPictures()
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
}

SkyPictures::~SkyPictures()
{
    stopTimer();
}

void SkyPictures::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0b0d22));
}

} // namespace lumeral::sky
