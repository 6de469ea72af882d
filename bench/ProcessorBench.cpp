// Cost of one processor block: 512 stereo samples at 48 kHz through the whole processBlock.
#include "processor/LumeralProcessor.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
void processBlock512 (benchmark::State& state)
{
    lumeral::LumeralProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    // The input is made before timing; each iteration copies one of its blocks in (a few
    // hundred nanoseconds of the figure) so every block sees fresh signal.
    constexpr int kBlocks = 64;
    juce::AudioBuffer<float> source (2, 512 * kBlocks);
    std::minstd_rand random (7);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < source.getNumSamples(); ++i)
            source.setSample (ch, i, noise (random));

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    int block = 0;
    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, source, ch, block * 512, 512);
        block = (block + 1) % kBlocks;

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    // Real time a block may take: 512 / 48000 s.
    state.counters["block_budget_us"] = 512.0 / 48000.0 * 1e6;
}
BENCHMARK (processBlock512)->Unit (benchmark::kMicrosecond);
} // namespace

