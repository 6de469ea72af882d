// Cost of the pitch shifter per sample at 48 kHz, one channel in 64-sample blocks as the
// feedback engine runs it. +24 is the dearest interval: its head splices most often, so its
// correlation search runs most of the time.
#include "space/engines/PitchShifter.h"

#include "ConsoleReport.h"

#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int blockSize = 64;

void shiftOneBlock (benchmark::State& state)
{
    const auto semitones = static_cast<float> (state.range (0));
    keldaworks::space::engines::PitchShifter shifter;
    shifter.prepare (48000.0, blockSize, 1);
    shifter.setSemitones (semitones);

    // Two seconds of noise, made before timing; each iteration copies one block in so the
    // search always sees fresh signal.
    std::vector<float> source (96000);
    std::minstd_rand random (7);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (auto& v : source)
        v = noise (random);

    // Past the start-up, so that every timed block is in the steady splice-and-search cycle.
    std::vector<float> block (blockSize);
    size_t pos = 0;
    auto next = [&] {
        std::copy_n (source.begin() + static_cast<long> (pos), blockSize, block.begin());
        pos = (pos + blockSize) % source.size();
        float* channel = block.data();
        shifter.process (&channel, 1, blockSize);
    };
    for (int i = 0; i < 48000 / blockSize; ++i)
        next();

    for (auto _ : state)
    {
        next();
        benchmark::DoNotOptimize (block.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (shiftOneBlock)->Arg (24)->Arg (7)->ArgName ("semitones");

// Prints each result as the figure that matters for the engine: nanoseconds per sample.
class PerSampleReporter : public lumeral::bench::ConsoleReport
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
        {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier (run.time_unit);
            std::printf ("%s: %.2f ns per sample\n", run.benchmark_name().c_str(), seconds * 1e9 / blockSize);
        }
    }
};
} // namespace

int main (int argc, char** argv)
{
    PerSampleReporter reporter;
    return lumeral::bench::runBenchmarks (argc, argv, reporter);
}
