#pragma once

namespace keldaworks::space::engines
{

/** A stereo audio engine as its owner drives it: prepared elsewhere with its own settings, then
    run on the audio thread. The calls are made per block, never per sample. */
class Engine
{
public:
    virtual ~Engine() = default;

    /** Clears every piece of audio state (lines, filter memories, generators); settings stay. */
    virtual void reset() noexcept = 0;

    /** Turns n samples of two input channels into two output channels. */
    virtual void process (const float* inL, const float* inR, float* outL, float* outR, int n) noexcept = 0;
};

} // namespace keldaworks::space::engines
