#include "appkit/WindowEventDrain.h"

#if JUCE_LINUX || JUCE_BSD
 // JUCE keeps its X display behind XWindowSystem, declared only with the X headers; it loads
 // the same libX11 this file links against.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include <juce_gui_basics/juce_gui_basics.h>
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace keldaworks::appkit
{

namespace
{
#if JUCE_LINUX || JUCE_BSD
    ::Display* juceDisplay()
    {
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    }
#endif
} // namespace

WindowEventDrain::WindowEventDrain()
{
#if JUCE_LINUX || JUCE_BSD
    startTimerHz (checksPerSecond);
#endif
}

WindowEventDrain::~WindowEventDrain()
{
    stopTimer();
}

int WindowEventDrain::heldEventCount()
{
#if JUCE_LINUX || JUCE_BSD
    if (auto* display = juceDisplay())
    {
        // JUCE turns on Xlib's threads, and its GL thread shares the connection: hold its lock.
        XLockDisplay (display);
        const int held = XEventsQueued (display, QueuedAlready);
        XUnlockDisplay (display);
        return held;
    }
#endif
    return 0;
}

void WindowEventDrain::dispatchHeldEvents()
{
#if JUCE_LINUX || JUCE_BSD
    if (auto* display = juceDisplay())
        // JUCE's handler for the connection reads and dispatches until Xlib holds nothing more.
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (ConnectionNumber (display));
#endif
}

void WindowEventDrain::timerCallback()
{
    if (heldEventCount() > 0)
        dispatchHeldEvents();
}

} // namespace keldaworks::appkit
