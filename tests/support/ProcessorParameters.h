#pragma once

// Finding a processor's parameter by its ID, for tests that read or set one.

#include <juce_audio_processors/juce_audio_processors.h>

namespace lumeral::testing
{

/** The processor's parameter with the given ID, or null. */
inline juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& p, const juce::String& id)
{
    for (auto* param : p.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (param); withId != nullptr && withId->paramID == id)
            return param;
    return nullptr;
}

} // namespace lumeral::testing
