// A click that Xlib has already read off the X connection. Any reply the message thread waits
// for (the paint check of an animated face, a GL context's end) brings the events before it
// into Xlib's queue; JUCE, which waits for the socket, then never sees them unless more input
// follows. The test strands a real click that way and looks for it at the component.

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "GuiTestHost.h"

#include "appkit/WindowEventDrain.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumeral::testing;
using keldaworks::appkit::WindowEventDrain;

struct ClickCounter : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkslategrey); }
    void mouseDown (const juce::MouseEvent&) override { ++downs; }
    void mouseUp (const juce::MouseEvent&) override { ++ups; }
    int downs = 0, ups = 0;
};

/** Runs xdotool without turning the message loop, so JUCE cannot read what it sends. */
bool runXdotoolAlone (const juce::String& arguments)
{
    return std::system (("xdotool " + arguments + " >/dev/null 2>&1").toRawUTF8()) == 0;
}

/** Waits for the server's reply on JUCE's connection until Xlib holds at least `count` events. */
bool strandEvents (int count)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    for (int tries = 0; tries < 200; ++tries)
    {
        XLockDisplay (display);
        XSync (display, False);
        XUnlockDisplay (display);
        if (WindowEventDrain::heldEventCount() >= count)
            return true;
        juce::Thread::sleep (10);
    }
    return false;
}

TEST (WindowEventDrain, AClickXlibHasAlreadyReadReachesTheComponent)
{
    ClickCounter target;
    target.setSize (200, 120);
    TestWindow window (target);
    ASSERT_TRUE (window.waitUntilShown());
    ASSERT_TRUE (xdo::moveTo ({ 100, 60 })); // the pointer's entry is handled before the click
    pumpFor (0.2);

    ASSERT_TRUE (runXdotoolAlone ("click 1"));
    ASSERT_TRUE (strandEvents (2)) << "the press and the release never reached the queue";

    // JUCE alone leaves them there: nothing more comes over the socket.
    pumpFor (0.3);
    ASSERT_EQ (target.downs, 0) << "JUCE found the held click by itself; this test no longer strands it";
    ASSERT_GE (WindowEventDrain::heldEventCount(), 2);

    const WindowEventDrain drain;
    EXPECT_TRUE (pumpUntil ([&] { return target.ups == 1; }, 1.0));
    EXPECT_EQ (target.downs, 1);
    EXPECT_EQ (WindowEventDrain::heldEventCount(), 0);

    // Once drained, input flows the ordinary way and each click arrives once.
    ASSERT_TRUE (xdo::click ({ 100, 60 }));
    EXPECT_TRUE (pumpUntil ([&] { return target.ups == 2; }, 1.0));
    EXPECT_EQ (target.downs, 2);
}

} // namespace
