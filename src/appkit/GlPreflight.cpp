/*
 * Opens an X connection, looks for a frame-buffer configuration, creates a 3.2 core context, makes
 * it current and reads back its version, ending early when a step leaves nothing to test. X errors
 * arrive asynchronously through a process-wide handler, so the probe traps those of its own
 * connection and calls XSync before it trusts the count. The trap's state sits in plain globals,
 * so two probes must not overlap. Only the Result outlives a run.
 */
#include "appkit/GlPreflight.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace keldaworks::appkit
{

namespace
{
    // Xlib's error handler is process-wide: while the probe runs, errors on its own connection
    // are counted here and every other connection's go on to the handler that was installed.
    Display* probeDisplay = nullptr;
    int probeErrors = 0;
    XErrorHandler previousHandler = nullptr;

    // Xlib's default handler ends the process, so swallowing the probe's errors here turns a
    // refused request into a count that `run` can test.
    int countProbeErrors (Display* display, XErrorEvent* event)
    {
        if (display == probeDisplay)
        {
            ++probeErrors;
            return 0;
        }
        return previousHandler != nullptr ? previousHandler (display, event) : 0;
    }

    // Must not be nested: a second trap would save countProbeErrors as its own previousHandler,
    // and an error from another connection would then recurse without end.
    struct ScopedErrorTrap
    {
        explicit ScopedErrorTrap (Display* display)
        {
            probeDisplay = display;
            probeErrors = 0;
            previousHandler = XSetErrorHandler (countProbeErrors);
        }
        ~ScopedErrorTrap()
        {
            XSetErrorHandler (previousHandler);
            probeDisplay = nullptr;
        }
    };

    struct DisplayCloser { void operator() (Display* d) const { XCloseDisplay (d); } };
    struct XFreer { void operator() (GLXFBConfig* c) const { XFree (c); } };

    // The display JUCE connects to: $DISPLAY, else ":0.0".
    std::string displayName()
    {
        const char* name = std::getenv ("DISPLAY");
        return name != nullptr && *name != '\0' ? name : ":0.0";
    }

    // Reads the leading "major.minor" and ignores the rest: for 3.2, "4.6.0 X" passes because 4 >
    // 3, "3.1" fails on the minor, and text that does not start with a number fails.
    bool versionAtLeast (const char* text, int wantMajor, int wantMinor)
    {
        int major = 0, minor = 0;
        if (text == nullptr || std::sscanf (text, "%d.%d", &major, &minor) != 2)
            return false;
        return major > wantMajor || (major == wantMajor && minor >= wantMinor);
    }

    using CreateContextAttribs = GLXContext (*) (Display*, GLXFBConfig, GLXContext, Bool, const int*);
}

GlPreflight::Result GlPreflight::run (const PixelFormat& format)
{
    const std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (displayName().c_str()));
    if (display == nullptr)
        return { Outcome::cannotCreate, "no X display" };

    auto* const dpy = display.get();
    // Declared after `display`, so it is destroyed first: the previous handler is back before the
    // connection closes.
    const ScopedErrorTrap trap (dpy);

    // The attributes JUCE's context asks for with its default pixel format.
    std::vector<int> attributes {
        GLX_RENDER_TYPE, GLX_RGBA_BIT,
        GLX_DOUBLEBUFFER, True,
        GLX_RED_SIZE, format.red, GLX_GREEN_SIZE, format.green, GLX_BLUE_SIZE, format.blue,
        GLX_ALPHA_SIZE, format.alpha,
        GLX_DEPTH_SIZE, format.depth, GLX_STENCIL_SIZE, format.stencil,
        GLX_ACCUM_RED_SIZE, 0, GLX_ACCUM_GREEN_SIZE, 0, GLX_ACCUM_BLUE_SIZE, 0, GLX_ACCUM_ALPHA_SIZE, 0,
    };
    const auto chooseConfigs = [&] (std::vector<int> extra) {
        auto all = attributes;
        all.insert (all.end(), extra.begin(), extra.end());
        all.push_back (None);
        int count = 0;
        std::unique_ptr<GLXFBConfig, XFreer> configs (glXChooseFBConfig (dpy, DefaultScreen (dpy), all.data(), &count));
        if (count <= 0)
            configs.reset();
        return configs;
    };

    // With no drawable type given, GLX looks for window-capable configurations. Only this search
    // can yield cannotCreate; the pbuffer search below merely picks the configuration to test
    // with.
    const auto windowConfigs = chooseConfigs ({});
    if (windowConfigs == nullptr)
        return { Outcome::cannotCreate, "no frame-buffer configuration for the pixel format" };

    const auto createAttribs = reinterpret_cast<CreateContextAttribs> (
        glXGetProcAddressARB (reinterpret_cast<const GLubyte*> ("glXCreateContextAttribsARB")));
    if (createAttribs == nullptr)
        return { Outcome::cannotInitialise, "no glXCreateContextAttribsARB" };

    const auto pbufferConfigs = chooseConfigs ({ GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT });
    const GLXFBConfig config = pbufferConfigs != nullptr ? pbufferConfigs.get()[0] : windowConfigs.get()[0];

    const int contextAttributes[] = {
        GLX_CONTEXT_MAJOR_VERSION_ARB, 3,
        GLX_CONTEXT_MINOR_VERSION_ARB, 2,
        GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_CORE_PROFILE_BIT_ARB,
        None
    };
    GLXContext context = createAttribs (dpy, config, nullptr, True, contextAttributes);
    // Waits until the server has answered, since a refusal may otherwise still be on its way while
    // probeErrors reads 0.
    XSync (dpy, False);
    if (context == nullptr || probeErrors > 0)
    {
        // An X error can accompany a non-null context, which still has to be freed.
        if (context != nullptr)
            glXDestroyContext (dpy, context);
        return { Outcome::cannotInitialise, "no 3.2 core context" };
    }

    // A 1x1 pbuffer to make the context current on; with no pbuffer format the context is
    // made current with no drawable, which 3.x contexts allow.
    GLXPbuffer pbuffer = 0;
    if (pbufferConfigs != nullptr)
    {
        const int size[] = { GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None };
        pbuffer = glXCreatePbuffer (dpy, config, size);
    }

    Result result;
    if (glXMakeContextCurrent (dpy, pbuffer, pbuffer, context) != True)
    {
        result = { Outcome::cannotInitialise, "the core context cannot be made current" };
    }
    else
    {
        const auto* version = reinterpret_cast<const char*> (glGetString (GL_VERSION));
        if (! versionAtLeast (version, 3, 2))
            result = { Outcome::cannotInitialise, std::string ("GL ") + (version != nullptr ? version : "?") };
        // Released before the destroy calls, because GLX puts off destroying a context that is
        // still current.
        glXMakeContextCurrent (dpy, None, None, nullptr);
    }

    if (pbuffer != 0)
        glXDestroyPbuffer (dpy, pbuffer);
    glXDestroyContext (dpy, context);
    // Collects late errors, such as a failed pbuffer creation, while the trap is still installed.
    // They replace only an ok outcome, so an earlier, more exact reason is kept.
    XSync (dpy, False);
    if (result.outcome == Outcome::ok && probeErrors > 0)
        result = { Outcome::cannotInitialise, "X errors while testing the context" };
    return result;
}

} // namespace keldaworks::appkit
