#pragma once

#include "processor/Snapshot.h"

#include <cstdint>

namespace lumeral
{

/** The levels one `process` call measured; the processor publishes them after every chunk. */
struct EngineMeters
{
    float inputLevel = 0.0f;
    float wetLevel = 0.0f;
    float feedbackLevel = 0.0f;
    float voiceBLevel = 0.0f;
    float duckDepthDb = 0.0f;
    float grainLevel = 0.0f;
    bool frozen = false;
};

/** PASS-THROUGH STAND-IN for the DSP core. It has the real host's shape (prepare, process in
    place, meters) so that the processor's block flow runs end to end, but it leaves the audio
    untouched and measures only the input level. The effect's engine host replaces it. */
class EngineHost
{
public:
    void prepare (double sampleRate, int maxChunk) noexcept;

    /** Processes `numSamples` samples in place; `right` may be null (mono). */
    void process (const params::Snapshot& snapshot, float* left, float* right, int numSamples) noexcept;

    const EngineMeters& meters() const noexcept { return lastMeters; }
    /** The snapshot the last call was given. */
    const params::Snapshot& lastSnapshot() const noexcept { return lastApplied; }
    bool isPrepared() const noexcept { return prepared; }
    int maxChunk() const noexcept { return maxChunkLength; }

private:
    double sampleRate = 48000.0;
    int maxChunkLength = 1;
    bool prepared = false;
    params::Snapshot lastApplied;
    EngineMeters lastMeters;
};

} // namespace lumeral
