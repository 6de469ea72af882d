#pragma once

#include "appkit/GpuFrame.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace keldaworks::appkit
{

class GpuHost;

/** A scene the GPU host draws on the GL thread behind a component. A scene that cannot run
    says why through `refuse`; the host then stops calling it and its guard falls back. */
class GpuScene
{
public:
    virtual ~GpuScene() = default;

    /** GL thread, with the context current: build the scene's GL objects. */
    virtual void contextCreated() = 0;
    /** GL thread: draw one frame into the frame's viewport. */
    virtual void render (const GpuFrame& frame) = 0;
    /** GL thread, while the context still exists: release the scene's GL objects. */
    virtual void contextClosing() = 0;
    /** Message thread, on every pacing tick: true asks for a frame. */
    virtual bool isAnimating() { return true; }

    /** Any thread: gives up running; only the first reason of an attach counts. */
    void refuse (const juce::String& reason);

    /** The host that drives this scene, null while it is not attached; only the host writes it. */
    std::atomic<GpuHost*> host { nullptr };
};

} // namespace keldaworks::appkit
