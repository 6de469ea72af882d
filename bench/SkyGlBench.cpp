// The live sky's renderer on the machine's GL (a headless EGL context, no window): GPU time per
// frame from its timer queries and CPU time per frame in the render call, at the two sizes the
// face is drawn at most. Prints its figures with the renderer's name; judges nothing.
//
//     bench_sky_gl [--seconds 2]
#include "sky/juce/HeadlessGl.h"
#include "sky/juce/SkyGl.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace lumeral::sky;
using namespace juce::gl;

namespace
{
SkyFrameValues sky (double seconds)
{
    // A busy sky: full coverage, both voices lit, the drift moving.
    SkyFrameValues v;
    v.seconds = seconds;
    v.coverage = v.density = 0.9f;
    v.feedbackLevel = v.wetLevel = 0.7f;
    v.roseTops = 0.6f;
    v.tintA = v.tintB = { 1.0f, 0.59f, 0.38f };
    v.tintTop = { 0.81f, 1.0f, 0.38f };
    const auto t = static_cast<float> (seconds);
    v.drift = { 0.018f * t, 0.03f * t, 0.042f * t };
    v.billow = 0.15f * t;
    v.life = 0.1f * t;
    v.rise = 0.035f * t;
    return v;
}

void run (SkyGl& gl, int width, int height, double seconds)
{
    GlOffscreenTarget target (width, height);
    if (! target.isComplete())
    {
        std::printf ("  %dx%d: no target of that size\n", width, height);
        return;
    }
    target.bind();
    std::vector<double> cpu;
    const auto start = std::chrono::steady_clock::now();
    double t = 0.0;
    for (int frame = 0;; ++frame, t += 1.0 / 30.0)
    {
        const auto before = std::chrono::steady_clock::now();
        gl.render (sky (t), 0, 0, width, height, 1.0f);
        const auto after = std::chrono::steady_clock::now();
        if (frame > 0)   // the first frame sizes the clouds target
            cpu.push_back (std::chrono::duration<double, std::milli> (after - before).count());
        glFinish();   // one frame at a time, as the host paces them
        if (std::chrono::duration<double> (after - start).count() > seconds && cpu.size() >= 5)
            break;
    }
    std::sort (cpu.begin(), cpu.end());
    std::printf ("  %4dx%-4d  GPU %8.3f ms a frame (median of the timer queries)   CPU %7.3f ms median, %7.3f ms worst in render, %zu frames\n",
                 width, height, gl.gpuMilliseconds(), cpu[cpu.size() / 2], cpu.back(), cpu.size() + 1);
}
} // namespace

int main (int argc, char** argv)
{
    double seconds = 2.0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp (argv[i], "--seconds") == 0)
            seconds = std::max (0.1, std::atof (argv[i + 1]));

    HeadlessGl context;
    if (! context.isReady())
    {
        std::printf ("bench_sky_gl: no headless GL here: %s\n", context.error().c_str());
        return 0;
    }
    std::printf ("bench_sky_gl: %s\n", SkyGl::describeGl().c_str());
    for (const auto [w, h] : { std::pair { 400, 225 }, std::pair { 1360, 765 } })
    {
        SkyGl gl;   // a fresh build per size, so each median holds that size's frames only
        gl.setLiveFileSource ([] { return std::string(); });
        if (! gl.build (false))
        {
            std::printf ("bench_sky_gl: the sky does not build: %s\n", gl.buildLog().c_str());
            return 0;
        }
        run (gl, w, h, seconds);
        gl.release();
    }
    return 0;
}
