#pragma once

#include "appkit/GlEnvironment.h"
#include "appkit/GlGuard.h"
#include "appkit/GlSurface.h"
#include "appkit/GpuScene.h"
#include "appkit/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <functional>
#include <mutex>

namespace keldaworks::appkit
{

/** Runs one scene on JUCE's OpenGL render thread behind a component: attaches a GL surface to
    the target, draws the scene under the target's components clipped to a scene component's
    area, paces the frames from a message-thread timer, and owns the GL guard that decides
    whether GL may be tried and falls back when it fails. */
class GpuHost : private juce::OpenGLRenderer, private juce::Timer
{
public:
    struct Options
    {
        juce::String company;
        juce::String product;
        juce::String version;
        juce::File folder;             // of the guard's files; empty: the default folder
        int healthyFrames = 3;
        int firstFrameTimeoutMs = 3000;
        juce::Colour clearColour = theme::bgEditor;
        int frameRate = 30;            // clamped to 1..120 when used
    };

    explicit GpuHost (Options options, GlEnvironment environment = GlEnvironment::fromProcess());
    ~GpuHost() override;

    /** Message thread, with the reason, when the guard has fallen back and the host detached. */
    std::function<void (const juce::String& reason)> onFailure;
    /** Called on every pacing tick while pacing is on; the owner runs its own tick from it. */
    std::function<void()> onTick;

    /** False when the guard says GL must not be used now (nothing is attached then). */
    bool attach (juce::Component& target, GpuScene& scene, juce::Component* sceneComponent);
    /** Stops everything and drops the scene; safe when detached. */
    void detach();

    /** Attached, not refused, and the context has not failed. */
    bool isLive() const;
    /** Whether frames are paced by the host's timer (`KELDAWORKS_GL_PACING` is not "off"). */
    bool isPacing() const noexcept { return pacing; }
    /** On screen as far as pacing and the guard's first-frame clock are concerned. */
    bool isOnScreen() const;

    /** Copies the scene component's geometry for the GL thread. */
    void updateViewport();

    /** The frame for a scene area (`viewport`, logical, in a target of `fullWidth` x
        `fullHeight`) at `scale` device pixels per logical pixel: whole device pixels, rows
        counted up from the surface's bottom. */
    static GpuFrame makeFrame (juce::Rectangle<float> viewport, float fullWidth, float fullHeight, float scale,
                               double secondsSinceLastFrame, double now);

    /** The pacing rate for a wanted frame rate: 1 to 120 frames a second. */
    static int pacingRate (int wantedFrameRate) noexcept { return juce::jlimit (1, 120, wantedFrameRate); }

    GlGuard& guard() noexcept { return glGuard; }
    GlSurface& surface() noexcept { return glSurface; }
    const Options& options() const noexcept { return opts; }

private:
    friend class GpuScene;

    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;
    void timerCallback() override;

    void sceneRefused (const juce::String& reason);
    void handleFallBack (const juce::String& reason, bool stuck);
    double nowSeconds() const { return env.nowMs() / 1000.0; }

    const Options opts;
    const GlEnvironment env;
    const bool pacing;
    GlGuard glGuard;
    GlSurface glSurface;

    juce::Component::SafePointer<juce::Component> target;
    juce::Component::SafePointer<juce::Component> sceneComponent;
    GpuScene* scene = nullptr; // set before the context starts, cleared after it has closed
    std::atomic<bool> refused { false };

    std::mutex geometryLock;
    juce::Rectangle<float> viewport;
    float fullWidth = 0.0f, fullHeight = 0.0f;

    bool sceneCreated = false;  // GL thread (reset by attach before the context exists)
    double lastFrameTime = 0.0; // GL thread
};

} // namespace keldaworks::appkit
