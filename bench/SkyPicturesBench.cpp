// The picture sky on the embedded picture set, one core, no GL: a frame as its timer makes it
// (the world's step, the drift and the cloud frame composed, the billow blend redone every third
// frame) and the paint of that frame, at the face's design size and at twice it; the memory the
// decoded set takes is printed with them. Judges nothing.
#include "sky/SkyResources.h"
#include "sky/juce/SkyPictures.h"

#include <benchmark/benchmark.h>

using namespace lumeral::sky;

namespace
{
SkyPictures::Environment embedded()
{
    SkyPictures::Environment e;
    e.loader = &loadPictureResource;
    return e;
}

// A busy sky: a voice glowing, voice B shown, the clear band half open.
void busy (SkyPictures& sky)
{
    sky.skyParameters.intervalB = 7;
    sky.skyParameters.preDelay = 60.0f;
    sky.weatherSource = [] { return Weather { 0.2f, 0.3f, 0.3f, 0.2f, false }; };
}

void composeOneFrame (benchmark::State& state)
{
    SkyPictures sky (embedded());
    sky.setSize (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)));
    busy (sky);
    double t = 1.0;
    for (int i = 0; i < 10; ++i, t += 1.0 / 30.0)
        sky.tick (t);
    for (auto _ : state)
    {
        sky.tick (t);
        t += 1.0 / 30.0;
    }
    state.counters["decodedMB"] = static_cast<double> (sky.pictureSet()->decodedBytes()) / (1024.0 * 1024.0);
    state.counters["frameWidth"] = sky.cloudFrame().getWidth();
}
BENCHMARK (composeOneFrame)->Args ({ 1360, 765 })->Args ({ 2720, 1530 })->Unit (benchmark::kMillisecond);

void paintOneFrame (benchmark::State& state)
{
    SkyPictures sky (embedded());
    const int w = static_cast<int> (state.range (0)), h = static_cast<int> (state.range (1));
    sky.setSize (w, h);
    busy (sky);
    double t = 1.0;
    for (int i = 0; i < 10; ++i, t += 1.0 / 30.0)
        sky.tick (t);
    juce::Image target (juce::Image::RGB, w, h, true);
    for (auto _ : state)
    {
        juce::Graphics g (target);
        sky.paintEntireComponent (g, true);
    }
}
BENCHMARK (paintOneFrame)->Args ({ 1360, 765 })->Args ({ 2720, 1530 })->Unit (benchmark::kMillisecond);
} // namespace
