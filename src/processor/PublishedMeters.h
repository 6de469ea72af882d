#pragma once

#include "processor/RelaxedAtomic.h"

namespace lumeral
{

/** The meter values the audio thread publishes after each engine chunk. Each field is a
    relaxed atomic: a reader never sees a torn value, but may see fields of two chunks. */
struct PublishedMeters
{
    RelaxedAtomic<float> inputLevel { 0.0f };   // RMS of the engine's input
    RelaxedAtomic<float> wetLevel { 0.0f };     // RMS of reverb plus grains, after ducking
    RelaxedAtomic<float> climbLevel { 0.0f };   // RMS of the pitch-shifted feedback
    RelaxedAtomic<float> voiceBLevel { 0.0f };  // RMS of voice B after its level
    RelaxedAtomic<float> duckDepthDb { 0.0f };  // deepest duck gain of the chunk, 0 down to -24
    RelaxedAtomic<float> grainLevel { 0.0f };   // RMS of the freeze grains
    RelaxedAtomic<bool> frozen { false };

    void clear() noexcept
    {
        inputLevel = 0.0f;
        wetLevel = 0.0f;
        climbLevel = 0.0f;
        voiceBLevel = 0.0f;
        duckDepthDb = 0.0f;
        grainLevel = 0.0f;
        frozen = false;
    }
};

} // namespace lumeral
