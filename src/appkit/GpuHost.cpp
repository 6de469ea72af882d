/*
 * Carries one scene between two threads: the message thread attaches, measures and times it, while
 * JUCE's GL callbacks create, draw and close it. attach readies the guard, the surface and the
 * timer in that order; each tick copies the geometry under a lock and may trigger a frame, which
 * renderOpenGL turns into a GpuFrame. A refusal or an exception raises an atomic flag that stops
 * the scene's drawing and goes to the guard, whose fallback returns through handleFallBack and
 * detaches unless the GL thread is stuck.
 */
#include "appkit/GpuHost.h"

namespace keldaworks::appkit
{

void GpuScene::refuse (const juce::String& reason)
{
    // Loaded once, so the pointer tested is the pointer used; without a host the reason is
    // dropped.
    if (auto* h = host.load())
        h->sceneRefused (reason);
}

namespace
{
    GlGuard::Config guardConfig (const GpuHost::Options& o)
    {
        return { o.company, o.product, o.version, o.folder, o.healthyFrames, o.firstFrameTimeoutMs };
    }

    // Keeps the guard's in-callback count raised for exactly as long as a GL callback runs.
    struct InCallback
    {
        explicit InCallback (GlGuard& g) : guard (g) { guard.enterCallback(); }
        ~InCallback() { guard.leaveCallback(); }
        GlGuard& guard;
    };

    juce::String describe (const std::exception* e)
    {
        return "the scene failed on the GL thread: " + juce::String (e != nullptr ? e->what() : "unknown exception");
    }
}

// Members are initialised in the header's order, and pacing, the guard and the surface read opts
// and env, so those two must stay declared first.
GpuHost::GpuHost (Options options, GlEnvironment environment)
    : opts (std::move (options)),
      env (std::move (environment)),
      pacing (env.pacingWanted()),
      glGuard (guardConfig (opts), env),
      glSurface (env)
{
    glSurface.setClearColour (opts.clearColour);
    glGuard.showingQuery = [this] { return isOnScreen(); };
    glGuard.onFallBack = [this] (const juce::String& reason, bool stuck) { handleFallBack (reason, stuck); };
}

GpuHost::~GpuHost()
{
    detach();
}

bool GpuHost::attach (juce::Component& newTarget, GpuScene& newScene, juce::Component* newSceneComponent)
{
    // Comes before the guard is asked, so an attach that returns false has still ended the earlier
    // one.
    detach();
    if (! glGuard.mayUseGl())
        return false;

    target = &newTarget;
    scene = &newScene;
    sceneComponent = newSceneComponent;
    refused.exchange (false);
    sceneCreated = false;
    newScene.host.exchange (this);

    // The first frame can come before the first tick, so the geometry must be there before the
    // surface attaches.
    updateViewport();

    glSurface.setRenderer (this);
    glSurface.setDeferComponentRepaints (pacing);
    glSurface.setSceneBeforeComponents (pacing);

    // The context's creation callback already calls the guard, so watching starts before the
    // surface attaches.
    glGuard.watch (glSurface, newTarget);
    glSurface.attachTo (newTarget);
    startTimerHz (pacingRate (opts.frameRate));
    return true;
}

void GpuHost::detach()
{
    stopTimer();
    glGuard.unwatch();
    glSurface.detach(); // the scene's closing call has run when this returns
    glGuard.finish();
    // GL callbacks read the scene pointer without a lock, so it is cleared only after the surface
    // has detached.
    if (scene != nullptr)
        scene->host.exchange (nullptr);
    scene = nullptr;
    target = nullptr;
    sceneComponent = nullptr;
}

bool GpuHost::isLive() const
{
    return target != nullptr && ! refused.load() && ! glSurface.hasFailed();
}

bool GpuHost::isOnScreen() const
{
    if (target == nullptr || ! target->isShowing())
        return false;
    if (! pacing)
        return true;

    auto* peer = target->getPeer();
    if (peer == nullptr)
        return false;
    if (peer->getNativeHandle() == nullptr)
        return true;
    return ! peer->isMinimised() && target->getTopLevelComponent()->isVisible();
}

void GpuHost::updateViewport()
{
    if (target == nullptr)
        return;

    // Without a scene component, or once it has been deleted, the scene gets the whole target.
    const auto area = sceneComponent != nullptr
                          ? target->getLocalArea (sceneComponent.getComponent(), sceneComponent->getLocalBounds().toFloat())
                          : target->getLocalBounds().toFloat();

    const std::lock_guard<std::mutex> lock (geometryLock);
    viewport = area;
    fullWidth = (float) target->getWidth();
    fullHeight = (float) target->getHeight();
}

void GpuHost::newOpenGLContextCreated()
{
    const InCallback inCallback (glGuard);
    sceneCreated = false;
    try
    {
        if (glGuard.checkRenderer())
        {
            if (scene != nullptr)
            {
                // Set first: a scene that refuses or throws half-way still gets its closing call.
                sceneCreated = true;
                scene->contextCreated();
            }
        }
        else
        {
            refused.exchange (true);
        }
    }
    catch (const std::exception& e)
    {
        sceneRefused (describe (&e));
    }
    catch (...)
    {
        sceneRefused (describe (nullptr));
    }
    lastFrameTime = nowSeconds();
}

void GpuHost::renderOpenGL()
{
    const InCallback inCallback (glGuard);
    // Cleared before the early return, so a refused scene leaves a plain background instead of old
    // pixels.
    juce::OpenGLHelpers::clear (opts.clearColour);

    if (refused.load() || ! sceneCreated || scene == nullptr)
        return;

    const auto now = nowSeconds();
    const auto sinceLast = now - lastFrameTime;
    // Moved on before the empty-size test below, so frames skipped there do not add up in the next
    // dt.
    lastFrameTime = now;

    juce::Rectangle<float> v;
    float fw = 0.0f, fh = 0.0f;
    {
        const std::lock_guard<std::mutex> lock (geometryLock);
        v = viewport;
        fw = fullWidth;
        fh = fullHeight;
    }
    const auto frame = makeFrame (v, fw, fh, (float) glSurface.getRenderingScale(), sinceLast, now);

    if (frame.width <= 0 || frame.height <= 0)
        return;

    try
    {
        scene->render (frame);
        glGuard.frameRendered();
    }
    catch (const std::exception& e)
    {
        sceneRefused (describe (&e));
    }
    catch (...)
    {
        sceneRefused (describe (nullptr));
    }
}

// Flips the rows: an area at (10, 20) of 300 x 200 in a 400 x 300 target at scale 2 gives x = 20,
// y = (300 - 220) * 2 = 160 and 600 x 400 pixels. A pause of 0.25 s gives a dt of 0.1, and a clock
// that steps back gives 0.
GpuFrame GpuHost::makeFrame (juce::Rectangle<float> v, float fw, float fh, float s, double sinceLast, double now)
{
    GpuFrame frame;
    frame.x = juce::roundToInt (v.getX() * s);
    frame.y = juce::roundToInt ((fh - (v.getY() + v.getHeight())) * s);
    frame.width = juce::roundToInt (v.getWidth() * s);
    frame.height = juce::roundToInt (v.getHeight() * s);
    frame.fullWidth = juce::roundToInt (fw * s);
    frame.fullHeight = juce::roundToInt (fh * s);
    frame.scale = s;
    frame.dt = (float) juce::jlimit (0.0, 0.1, sinceLast);
    frame.time = now;
    return frame;
}

void GpuHost::openGLContextClosing()
{
    try
    {
        // The refused flag is not tested, so a scene that gave up still releases its GL objects.
        if (sceneCreated && scene != nullptr)
            scene->contextClosing();
    }
    catch (...)
    {
        // The context is going away either way; its objects go with it.
    }
    sceneCreated = false;
}

void GpuHost::timerCallback()
{
    if (pacing && onTick)
        onTick();
    if (target == nullptr)
        return; // the tick may have detached

    updateViewport();
    if (! isOnScreen())
        return;

    const bool sceneRuns = ! refused.load() && scene != nullptr;
    // A still scene gets no frames of its own, except with pacing off or while the guard reports
    // itself registered.
    const bool sceneWantsFrame = sceneRuns && (scene->isAnimating() || ! pacing || glGuard.isRegistered());

    // A refused scene draws nothing, but the components above it still change: a dirty layer
    // always gets its frame, so the face never freezes while the guard decides.
    if (sceneWantsFrame || glSurface.isComponentLayerDirty())
        glSurface.triggerRepaint();
}

void GpuHost::sceneRefused (const juce::String& reason)
{
    refused.exchange (true);
    glGuard.refuse (reason);
}

void GpuHost::handleFallBack (const juce::String& reason, bool stuck)
{
    if (stuck)
        return; // detaching would wait for a thread that does not come back

    // detach clears target, so the component is kept here for the repaint that follows.
    const juce::Component::SafePointer<juce::Component> remembered (target.getComponent());
    detach();
    if (remembered != nullptr)
        remembered->repaint();
    if (onFailure)
        onFailure (reason);
}

} // namespace keldaworks::appkit
