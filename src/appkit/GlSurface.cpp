#include "appkit/GlSurface.h"

#include "appkit/GlPreflight.h"

#include <cstdio>

namespace keldaworks::appkit
{

using namespace juce::gl;

namespace
{
    bool versionAtLeast (const GLubyte* text, int wantMajor, int wantMinor)
    {
        int major = 0, minor = 0;
        if (text == nullptr || std::sscanf (reinterpret_cast<const char*> (text), "%d.%d", &major, &minor) != 2)
            return false;
        return major > wantMajor || (major == wantMajor && minor >= wantMinor);
    }

    // JUCE's request for a 3.2 core profile quietly ends in a legacy context where the driver
    // has none; the scene needs GL 3.2 and GLSL 1.50, so anything less counts as a context
    // that could not be initialised.
    bool contextCarriesCoreProfile()
    {
        return versionAtLeast (glGetString (GL_VERSION), 3, 2)
            && juce::OpenGLShaderProgram::getLanguageVersion() >= 1.5 - 1.0e-6;
    }
}

//==============================================================================
// JUCE's renderer: forwards to the surface's client, then draws the component layer.
class GlSurface::Adapter : public juce::OpenGLRenderer
{
public:
    explicit Adapter (GlSurface& s) : surface (s) {}

    void newOpenGLContextCreated() override
    {
        initFailed = surface.env.glFailHook ("init") || ! contextCarriesCoreProfile();
        if (initFailed)
        {
            surface.fail (couldNotInitialise);
            return;
        }
        if (surface.client != nullptr)
            surface.client->newOpenGLContextCreated();
    }

    void renderOpenGL() override
    {
        GLint viewport[4] = { 0, 0, 0, 0 };
        glGetIntegerv (GL_VIEWPORT, viewport);

        if (initFailed)
            juce::OpenGLHelpers::clear (surface.clearColour);
        else if (surface.client != nullptr)
            surface.client->renderOpenGL();

        if (surface.layered)
            surface.layer.composite (surface.context, viewport[2], viewport[3]);
    }

    void openGLContextClosing() override
    {
        if (! initFailed && surface.client != nullptr)
            surface.client->openGLContextClosing();
        surface.layer.releaseGl();
        initFailed = false;
    }

private:
    GlSurface& surface;
    bool initFailed = false; // GL thread only
};

//==============================================================================
// Sits on the target as its cached image and so sees every repaint of the target's tree, with
// its area. While JUCE's context draws, a repaint only marks the component layer; otherwise
// the target paints as if nothing were there.
class GlSurface::Interceptor : public juce::CachedComponentImage
{
public:
    Interceptor (GlSurface& s, juce::Component& t) : surface (s), target (t) {}

    void paint (juce::Graphics& g) override
    {
        if (! surface.interceptorActive())
            target.paintEntireComponent (g, false);
    }

    bool invalidateAll() override
    {
        surface.layerRepaintRequested ({}, true);
        return ! surface.interceptorActive();
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        surface.layerRepaintRequested (area, false);
        return ! surface.interceptorActive();
    }

    void releaseResources() override {}

private:
    GlSurface& surface;
    juce::Component& target;
};

//==============================================================================
// The empty child that JUCE's context is attached to in the layered mode: it covers the
// target, takes no clicks and paints nothing; the GL window sits over its area.
class GlSurface::Backdrop : public juce::Component, private juce::ComponentListener
{
public:
    explicit Backdrop (juce::Component& t) : target (t)
    {
        setComponentID ("glSurface");
        setInterceptsMouseClicks (false, false);
        setOpaque (false);
        setWantsKeyboardFocus (false);
        setAccessible (false);
        target.addAndMakeVisible (*this, 0);
        setBounds (target.getLocalBounds());
        target.addComponentListener (this);
    }

    ~Backdrop() override
    {
        target.removeComponentListener (this);
        target.removeChildComponent (this);
    }

private:
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        if (wasResized)
            setBounds (target.getLocalBounds());
    }

    juce::Component& target;
};

//==============================================================================
class GlSurface::RepaintRequest : public juce::AsyncUpdater
{
public:
    explicit RepaintRequest (GlSurface& s) : surface (s) {}
    void handleAsyncUpdate() override { surface.triggerRepaint(); }

private:
    GlSurface& surface;
};

//==============================================================================
GlSurface::GlSurface (GlEnvironment environment)
    : env (std::move (environment)),
      adapter (std::make_unique<Adapter> (*this)),
      repaintRequest (std::make_unique<RepaintRequest> (*this))
{
    context.setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
    context.setContinuousRepainting (false);
}

GlSurface::~GlSurface()
{
    alive->store (false);
    detach();
}

void GlSurface::setFailureCallback (std::function<void (const juce::String&)> callback)
{
    onFailed = std::move (callback);
}

juce::String GlSurface::failureText() const
{
    const std::lock_guard<std::mutex> lock (textLock);
    return failure;
}

void GlSurface::fail (const juce::String& text)
{
    {
        const std::lock_guard<std::mutex> lock (textLock);
        failure = text;
    }
    failed.store (true);

    juce::MessageManager::callAsync ([this, token = alive, text]
    {
        if (! token->load())
            return;
        if (target != nullptr)
            target->repaint();
        if (onFailed)
            onFailed (text);
    });
}

void GlSurface::attachTo (juce::Component& newTarget)
{
    detach();
    failed.store (false);
    {
        const std::lock_guard<std::mutex> lock (textLock);
        failure.clear();
    }
    target = &newTarget;

    if (env.glFailHook ("create"))
    {
        fail (couldNotCreate);
        return;
    }

    // JUCE 7 neither reports a missing pixel format (its render thread crashes on it later)
    // nor a context it could not make: find out first, and never attach JUCE then.
    const juce::OpenGLPixelFormat format;
    const auto probe = GlPreflight::run ({ format.redBits, format.greenBits, format.blueBits, format.alphaBits,
                                           format.depthBufferBits, format.stencilBufferBits });
    if (probe.outcome != GlPreflight::Outcome::ok)
    {
        fail (probe.outcome == GlPreflight::Outcome::cannotCreate ? couldNotCreate : couldNotInitialise);
        return;
    }

    context.setRenderer (adapter.get());
    layered = sceneFirst && newTarget.getCachedComponentImage() == nullptr;
    context.setComponentPaintingEnabled (! layered);

    if (! layered)
    {
        context.attachTo (newTarget);
        return;
    }

    layer.setTarget (&newTarget);
    backdrop = std::make_unique<Backdrop> (newTarget);
    interceptor = new Interceptor (*this, newTarget);
    newTarget.setCachedComponentImage (interceptor); // the target owns it from here
    context.attachTo (*backdrop);
}

void GlSurface::detach()
{
    detaching.store (true);
    repaintRequest->cancelPendingUpdate();

    const bool wasLayered = layered;
    if (interceptor != nullptr && target != nullptr && target->getCachedComponentImage() == interceptor)
        target->setCachedComponentImage (nullptr);
    interceptor = nullptr;

    // Joins JUCE's render thread: the client's closing call has run when this returns.
    context.detach();
    context.setRenderer (nullptr);
    backdrop.reset();
    layer.setTarget (nullptr);
    layered = false;

    // Where the GL window was, the components paint themselves again.
    if (wasLayered && target != nullptr)
        target->repaint();
    target = nullptr;
    detaching.store (false);
}

bool GlSurface::hasNativeContext() const
{
    return context.isAttached();
}

bool GlSurface::interceptorActive() const
{
    return backdrop != nullptr && backdrop->getCachedComponentImage() != nullptr;
}

void GlSurface::layerRepaintRequested (juce::Rectangle<int> area, bool whole)
{
    if (! layered)
        return;
    if (whole)
        layer.markAllDirty();
    else
        layer.markDirty (area);

    if (! deferRepaints && interceptorActive())
        repaintRequest->triggerAsyncUpdate();
}

void GlSurface::triggerRepaint()
{
    if (layered)
        layer.paintDirtyAreas();
    context.triggerRepaint();
}

bool GlSurface::isComponentLayerDirty() const
{
    return layered && layer.isDirty();
}

} // namespace keldaworks::appkit
