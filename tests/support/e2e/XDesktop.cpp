/*
 * Finds, locates, moves and closes windows over an X connection of its own, and counts the X
 * errors raised on it. Each open connection is listed in a process-wide table that the error
 * handler consults: errors on a listed display are counted, others go to the handler that was set
 * before. A window vanishing in mid-request thus adds to a count instead of ending the process
 * through Xlib's default handler. Without a display the methods do nothing or return an empty
 * result.
 */
#include "XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <map>
#include <mutex>

namespace lumeral::testing
{

namespace
{
/** The errors of every open XDesktop connection, and the handler for all others. Xlib has one
    error handler per process, installed once here and never taken away: a handler restored while
    JUCE's or another one had been set on top would drop that one. */
struct ErrorCounts
{
    std::mutex lock;
    // An entry marks a display as one of ours, even while its count is 0.
    std::map<Display*, int> byDisplay;
    XErrorHandler previous = nullptr;
};

ErrorCounts& errorCounts()
{
    static ErrorCounts counts;
    return counts;
}

int onXError (Display* display, XErrorEvent* error)
{
    auto& counts = errorCounts();
    XErrorHandler forward = nullptr;
    {
        const std::lock_guard<std::mutex> held (counts.lock);
        const auto ours = counts.byDisplay.find (display);
        if (ours != counts.byDisplay.end())
        {
            ++ours->second;
            return 0;
        }
        // Copied under the lock but called after its release, so the mutex is not held while
        // another handler runs.
        forward = counts.previous;
    }
    return forward != nullptr ? forward (display, error) : 0;
}
} // namespace

XDesktop::XDesktop()
{
    display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;
    auto& counts = errorCounts();
    static std::once_flag installed;
    // A second installation would return onXError itself as the previous handler, and forwarding
    // would then recurse without end.
    std::call_once (installed, [&counts] { counts.previous = XSetErrorHandler (onXError); });
    const std::lock_guard<std::mutex> held (counts.lock);
    counts.byDisplay[display] = 0;
}

XDesktop::~XDesktop()
{
    if (display == nullptr)
        return;
    // Closing syncs with the server and can still deliver errors, so the entry is erased only
    // afterwards.
    XCloseDisplay (display);
    auto& counts = errorCounts();
    const std::lock_guard<std::mutex> held (counts.lock);
    counts.byDisplay.erase (display);
}

int XDesktop::errorCount() const
{
    if (display == nullptr)
        return 0;
    // Waits until the server has handled all earlier requests, so their errors are in the count.
    // The lock must come after this: the handler runs inside XSync on this thread and takes the
    // same non-recursive mutex.
    XSync (display, False);
    auto& counts = errorCounts();
    const std::lock_guard<std::mutex> held (counts.lock);
    return counts.byDisplay[display];
}

unsigned long XDesktop::findWindow (const std::string& title) const
{
    if (display == nullptr)
        return 0;
    ::Window root = DefaultRootWindow (display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Lists only direct children of the root; a window that a window manager has put inside a
    // frame is not visited itself.
    if (XQueryTree (display, root, &root, &parent, &children, &count) == 0)
        return 0;

    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes (display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        // JUCE stores the title as UTF8_STRING, which XFetchName does not hand out. The window
        // can go between the two calls: then this one fails too.
        XTextProperty name {};
        if (XGetWMName (display, children[i], &name) != 0 && name.value != nullptr)
        {
            // The match is exact and byte for byte, with the length taken from nitems.
            if (title == std::string (reinterpret_cast<const char*> (name.value), name.nitems))
                found = children[i];
            XFree (name.value);
        }
    }
    if (children != nullptr)
        XFree (children);
    return found;
}

std::optional<XDesktop::Position> XDesktop::positionOf (unsigned long window) const
{
    if (display == nullptr || window == 0)
        return std::nullopt;
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display, window, &attributes) == 0)
        return std::nullopt;
    // Coordinates are relative to the parent, which is the root for windows from findWindow.
    return Position { attributes.x, attributes.y };
}

void XDesktop::move (unsigned long window, int x, int y) const
{
    if (display == nullptr || window == 0)
        return;
    XMoveWindow (display, window, x, y);
    // Xlib buffers requests; this sends the move and waits until the server has processed it.
    XSync (display, False);
}

void XDesktop::requestClose (unsigned long window) const
{
    if (display == nullptr || window == 0)
        return;
    // Asks the program to close the window itself, so its normal shutdown can run, instead of
    // destroying the window from outside.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long> (XInternAtom (display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window.
    XSendEvent (display, window, False, NoEventMask, &event);
    XSync (display, False);
}

} // namespace lumeral::testing
