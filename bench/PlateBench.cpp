// Cost of the plate per stereo frame at 48 kHz, run as the feedback engine runs it: 64-sample
// sub-blocks, the same mono signal on both inputs, the engine's settings.
#include "space/engines/DecayCalibration.h"
#include "space/engines/Tank.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace
{
using namespace keldaworks::space::engines;

void plateFrames (benchmark::State& state)
{
    constexpr double rate = 48000.0;
    constexpr int block = 64;
    const double modulation = static_cast<double> (state.range (0)) / 100.0;

    Tank tank;
    tank.prepare (rate, lumeralTankConfig());
    TankParameters p;
    p.preDelayMs = 0.0;
    p.lowCutHz = 150.0;
    p.toneHz = 9000.0;
    p.modulation = modulation;
    tank.setParameters (p, loopGainForDecay (kPlateCalibrationMode, 4.0, 9000.0));

    // One second of noise made before timing, read a block at a time.
    const int length = static_cast<int> (rate);
    std::vector<float> input (static_cast<std::size_t> (length));
    std::minstd_rand random (1);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (float& x : input)
        x = noise (random);
    std::vector<float> left (block), right (block);

    int at = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        tank.process (input.data() + at, input.data() + at, left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        at = (at + block) % (length - length % block);
    }

    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    const double frames = static_cast<double> (state.iterations()) * block;
    state.counters["ns_per_frame"] = elapsed.count() / frames;
    // What one frame may take in real time at 48 kHz.
    state.counters["budget_ns_per_frame"] = 1e9 / rate;
}
// The argument is the modulation in percent: 0 leaves the wandering taps still, 100 is the default.
BENCHMARK (plateFrames)->Arg (0)->Arg (100)->Arg (200);
} // namespace
