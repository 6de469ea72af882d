#pragma once

#include "processor/Ducker.h"
#include "processor/FreezeGrains.h"
#include "processor/Snapshot.h"
#include "space/engines/LumeralEngine.h"

#include <cstdint>
#include <vector>

namespace lumeral
{

/** The levels one `process` call measured; the processor publishes them after every chunk. */
struct EngineMeters
{
    float inputLevel = 0.0f;     // RMS of the engine's input, both channels
    float wetLevel = 0.0f;       // RMS of reverb plus grains after ducking, both channels
    float feedbackLevel = 0.0f;  // RMS of the pitch-shifted signal fed back into the reverb
    float voiceBLevel = 0.0f;    // RMS of voice B after its level
    float duckDepthDb = 0.0f;    // lowest duck gain of the call, 0 down to -24 dB
    float grainLevel = 0.0f;     // RMS of the freeze grains, both channels
    bool frozen = false;
};

/** The DSP core: keeps the engine in step with the parameter snapshot, runs it, adds the freeze
    grains, ducks, mixes dry and wet, applies the output gain and the bypass crossfade, writes
    the result back in place and measures the levels. Audio thread only (and prepare). */
class EngineHost
{
public:
    /** Sizes everything for the rate and the largest chunk and restarts from the defaults.
        A rate that is not finite or lies outside 8 kHz to 768 kHz is refused: the host stays
        unprepared and leaves every buffer it is given untouched. */
    bool prepare (double sampleRate, int maxChunk);

    /** Processes `numSamples` samples in place; `right` may be null (mono). */
    void process (const params::Snapshot& snapshot, float* left, float* right, int numSamples) noexcept;

    const EngineMeters& meters() const noexcept { return lastMeters; }
    /** The snapshot the last call applied (after sanitising). */
    const params::Snapshot& lastSnapshot() const noexcept { return applied; }
    bool isPrepared() const noexcept { return prepared; }
    int maxChunk() const noexcept { return maxChunkLength; }

    // What the glided gains aim at and where they are (for tests and diagnostics).
    float dryGain() const noexcept { return dry.current; }
    float wetGain() const noexcept { return wet.current; }
    float outputGain() const noexcept { return output.current; }
    float bypassGain() const noexcept { return bypass.current; }

private:
    struct GlidedGain
    {
        float current, target;
    };

    params::Snapshot sanitise (const params::Snapshot& s) const noexcept;
    void applySettings (const params::Snapshot& s, bool snap) noexcept;
    void applyAndReset() noexcept;
    void processPiece (float* left, float* right, int offset, int length) noexcept;
    void mix (float* outL, float* outR, int length) noexcept;

    keldaworks::space::engines::Lumeral engine;

    double sampleRate = 48000.0;
    int maxChunkLength = 1;
    bool prepared = false;
    bool firstBlock = true;

    std::vector<float> rawL, rawR, wetL, wetR, cleanL, cleanR;
    std::vector<float> duckRatio, duckAmounts, duckGain; // the ducker's per-sample figures of a piece

    params::Snapshot applied;
    float glideCoefficient = 0.0f;
    GlidedGain dry { 1.0f, 1.0f }, wet { 0.0f, 0.0f }, output { 1.0f, 1.0f }, bypass { 0.0f, 0.0f };

    FreezeGrains freezer;
    Ducker ducker;

    // Running sums of one call.
    double inputEnergy = 0.0, feedbackEnergy = 0.0, voiceBEnergy = 0.0, wetEnergy = 0.0, grainEnergy = 0.0;
    float lowestDuckGain = 1.0f;

    EngineMeters lastMeters;
};

} // namespace lumeral
