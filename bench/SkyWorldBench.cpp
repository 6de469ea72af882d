// Cost of one step of the sky's world at 30 frames a second, with a crossing in flight and
// weather that moves every frame (followers, flashes, phases and the craft clock all working),
// and of the craft's pose that each frame then asks for.
#include "sky/CraftPose.h"
#include "sky/SkyWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace lumeral::sky;

namespace
{
SkyWorld worldWithACrossing()
{
    SkyWorld world;
    seedCraftScheduler (world.scheduler, 12345u);
    setCraftDebug (world.scheduler, 2);   // the caravan, 2 s in
    for (int frame = 0; frame < 90; ++frame)
        stepWorld (world, SkyParameters {}, Weather {}, 1.0 / 30.0);
    return world;
}

void stepOneFrame (benchmark::State& state)
{
    SkyWorld world = worldWithACrossing();
    SkyParameters parameters;
    parameters.intervalB = 7;
    parameters.duck = 0.5f;
    int frame = 0;
    for (auto _ : state)
    {
        // A level that swells and falls, so the followers move both ways.
        const float level = 0.05f + 0.04f * std::sin ((float) frame * 0.1f);
        parameters.amount = 0.5f + 0.3f * std::sin ((float) frame * 0.01f);
        stepWorld (world, parameters, Weather { level, level, level * 0.5f, level * 0.3f, false }, 1.0 / 30.0);
        benchmark::DoNotOptimize (world.coverage);
        ++frame;
    }
    state.counters["flying"] = world.scheduler.flying ? 1 : 0;
}
BENCHMARK (stepOneFrame);

void poseOfTheCrossing (benchmark::State& state)
{
    SkyWorld world = worldWithACrossing();
    for (auto _ : state)
    {
        advanceCraftClock (world.scheduler, 1e-6);
        const CraftPose pose = craftPose (world.scheduler);
        benchmark::DoNotOptimize (pose.x);
    }
    state.counters["flying"] = world.scheduler.flying ? 1 : 0;
}
BENCHMARK (poseOfTheCrossing);
} // namespace
