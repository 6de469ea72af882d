#pragma once

#include "processor/RelaxedAtomic.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace lumeral
{

/** STAND-IN for the processor's state model: it holds the four view flags that the audio thread
    reads and saves and restores the parameter tree with them, nothing more (no registers, no
    undo, no presets). The full workspace replaces it. */
class Workspace
{
public:
    Workspace (juce::AudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);

    void save (juce::MemoryBlock& destination);
    void restore (const void* data, int sizeInBytes);

    RelaxedAtomic<bool> showVoiceB { false };
    RelaxedAtomic<bool> showBloom { true };
    RelaxedAtomic<bool> showDuck { true };
    RelaxedAtomic<bool> pro { false };

private:
    juce::AudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
};

} // namespace lumeral
