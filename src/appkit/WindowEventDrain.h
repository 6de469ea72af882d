#pragma once

#include <juce_events/juce_events.h>

namespace keldaworks::appkit
{

/** Hands JUCE the window events that Xlib already holds.

    JUCE reads X events when the X connection's socket becomes readable. Any Xlib call on the
    message thread that waits for a reply (JUCE's own check for finished shared-memory paints,
    which runs on every frame of an animated face, a window's creation or a GL context's end)
    reads every event that came before the reply into Xlib's queue. The socket then reads empty
    and the events wait, unseen, until some later byte arrives: a click, or a whole drag begun
    while the face was busy, can sit there while the face goes on drawing. A light timer looks
    at the queue (no round trip to the server) and lets JUCE dispatch what it finds.

    Hold one for as long as a window is shown; more than one do no harm. Message thread only.
    Elsewhere than on X11 it does nothing. */
class WindowEventDrain final : private juce::Timer
{
public:
    WindowEventDrain();
    ~WindowEventDrain() override;

    /** How many events Xlib holds read and not yet dispatched on JUCE's connection (0 without
        one). Asks the server nothing. */
    static int heldEventCount();

    /** Dispatches the held events through JUCE's own X event handler; what the timer does. */
    static void dispatchHeldEvents();

    /** How often the queue is looked at: a held event waits at most this long. */
    static constexpr int checksPerSecond = 100;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE (WindowEventDrain)
};

} // namespace keldaworks::appkit
