#pragma once

#include "appkit/GlComponentLayer.h"
#include "appkit/GlEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace keldaworks::appkit
{

/** Our layer over JUCE 7's OpenGL context, giving the GPU host what the stock context lacks:
    a pre-flight and a failed flag with a failure callback, component repaints deferred to the
    next triggered frame, the scene drawn under a component layer of our own without the message
    thread's lock, a core profile with a version check, and the "create" and "init" fault hooks.

    In the layered mode (scene before components) JUCE's context is attached to a private,
    empty child that covers the target, and the target carries a pass-through image of ours
    that sees every repaint in its tree. With the switch off, JUCE's own component painting on
    the target is used as it stands. */
class GlSurface
{
public:
    static constexpr const char* couldNotCreate = "the native OpenGL context could not be created";
    static constexpr const char* couldNotInitialise = "the native OpenGL context could not be initialised";

    explicit GlSurface (GlEnvironment environment = GlEnvironment::fromProcess());
    ~GlSurface();

    // Before attaching.
    void setRenderer (juce::OpenGLRenderer* renderer) noexcept { client = renderer; }
    /** On: a repaint in the target's tree only marks the component layer dirty; the next
        triggered frame paints it. Off: it asks for a frame at once. */
    void setDeferComponentRepaints (bool shouldDefer) noexcept { deferRepaints = shouldDefer; }
    /** On: frames draw the scene, then our component layer, never waiting for the message
        thread. Off: JUCE paints the components itself under the message thread's lock. */
    void setSceneBeforeComponents (bool shouldDrawSceneFirst) noexcept { sceneFirst = shouldDrawSceneFirst; }
    /** What a frame shows under the components once the context has failed. */
    void setClearColour (juce::Colour colour) noexcept { clearColour = colour; }

    /** Called on the message thread with the failure text when the native context cannot be
        created or initialised. */
    void setFailureCallback (std::function<void (const juce::String&)> callback);

    /** Always builds a new attachment, even for the component already attached. */
    void attachTo (juce::Component& target);
    void detach();

    /** Paints the dirty component layer and asks for one GL frame. */
    void triggerRepaint();
    bool isComponentLayerDirty() const;

    bool hasFailed() const noexcept { return failed.load(); }
    juce::String failureText() const;

    double getRenderingScale() const noexcept { return context.getRenderingScale(); }
    juce::Component* getTargetComponent() const noexcept { return target; }
    bool isLayered() const noexcept { return layered; }
    /** True while JUCE's native context exists on the target (attached and shown). */
    bool hasNativeContext() const;

    /** Set from the start of `detach` until it returns; the guard's hang fault waits on it. */
    const std::atomic<bool>& detachingFlag() const noexcept { return detaching; }

    /** The component layer as last painted (tests and benchmarks). */
    juce::Image layerSnapshot() { return layer.snapshot(); }
    GlComponentLayer& componentLayer() noexcept { return layer; }

private:
    class Adapter;
    class Interceptor;
    class Backdrop;
    class RepaintRequest;

    void fail (const juce::String& text);
    void layerRepaintRequested (juce::Rectangle<int> area, bool whole);
    bool interceptorActive() const;

    const GlEnvironment env;
    juce::OpenGLContext context;
    std::unique_ptr<Adapter> adapter;
    std::unique_ptr<Backdrop> backdrop;
    std::unique_ptr<RepaintRequest> repaintRequest;
    Interceptor* interceptor = nullptr; // owned by the target while installed
    GlComponentLayer layer;

    juce::Component::SafePointer<juce::Component> target;
    juce::OpenGLRenderer* client = nullptr;
    bool deferRepaints = true, sceneFirst = true, layered = false;
    juce::Colour clearColour { 0xff000000 };

    std::atomic<bool> failed { false };
    std::atomic<bool> detaching { false };
    mutable std::mutex textLock;
    juce::String failure;
    std::function<void (const juce::String&)> onFailed;
    // Posted failure calls check this before touching the surface.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
};

} // namespace keldaworks::appkit
