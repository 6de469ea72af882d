#pragma once

#include "appkit/GpuScene.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace lumeral::testing
{

/** A scene that fills its viewport with one colour and counts what the host asks of it. */
struct TestScene : keldaworks::appkit::GpuScene
{
    juce::Colour colour { 0xffd02020 };
    std::atomic<int> created { 0 }, closed { 0 }, frames { 0 };
    std::atomic<bool> animating { true };
    std::atomic<int> renderMs { 0 };     // how long each frame takes
    juce::String refuseWhenCreated;       // non-empty: refuse with it in contextCreated
    std::atomic<int> lastWidth { 0 }, lastHeight { 0 };

    void contextCreated() override
    {
        ++created;
        if (refuseWhenCreated.isNotEmpty())
            refuse (refuseWhenCreated);
    }

    void render (const keldaworks::appkit::GpuFrame& frame) override
    {
        using namespace juce::gl;
        glEnable (GL_SCISSOR_TEST);
        glScissor (frame.x, frame.y, frame.width, frame.height);
        glClearColor (colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), 1.0f);
        glClear (GL_COLOR_BUFFER_BIT);
        // Left as the scene leaves it: the layer must draw over the whole surface regardless.
        lastWidth = frame.width;
        lastHeight = frame.height;
        if (const auto ms = renderMs.load(); ms > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (ms));
        ++frames;
    }

    void contextClosing() override { ++closed; }
    bool isAnimating() override { return animating.load(); }
};

/** A plain panel of one colour, standing for a control of the face. */
struct Panel : juce::Component
{
    explicit Panel (juce::Colour c) : colour (c) { setOpaque (true); }
    void paint (juce::Graphics& g) override { g.fillAll (colour); }
    juce::Colour colour;
};

} // namespace lumeral::testing
