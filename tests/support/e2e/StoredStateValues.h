#pragma once

// What a stored state ("filterState" in the application's settings) holds, read by a fresh
// processor the way the application reads it at start.

#include "ProcessorParameters.h"
#include "standalone/StoredState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace lumeral::testing::e2e
{

/** The value (0 .. 1) of the parameter `id` that the stored state gives a fresh processor; -1
    when the state does not decode or the processor has no such parameter. */
inline float parameterOfStoredState (const juce::String& text, const juce::String& id)
{
    juce::MemoryBlock data;
    if (! lumeral::standalone::decodeStoredState (text, data) || data.getSize() == 0)
        return -1.0f;
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));
    auto* parameter = findParameter (*processor, id);
    return parameter != nullptr ? parameter->getValue() : -1.0f;
}

} // namespace lumeral::testing::e2e
