// The test desktop's connection while other clients' windows come and go: a window that has gone
// fails only the call that met it, and the process goes on.

#include "XDesktop.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

using lumeral::testing::XDesktop;

/** Another client of the X server, as an application is. */
struct OtherClient
{
    OtherClient() : display (XOpenDisplay (nullptr)) {}
    ~OtherClient()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    ::Window mapNamed (const char* title) const
    {
        const auto w = XCreateSimpleWindow (display, DefaultRootWindow (display), 10, 10, 40, 30, 0, 0, 0);
        XStoreName (display, w, title);
        XMapWindow (display, w);
        XSync (display, False);
        return w;
    }

    void destroy (::Window w) const
    {
        XDestroyWindow (display, w);
        XSync (display, False);
    }

    Display* display;
};

/** The test desktop beside another client whose windows it looks at. */
class TestDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (desktop.isOpen());
        ASSERT_NE (other.display, nullptr);
    }

    XDesktop desktop;
    OtherClient other;
};

TEST_F (TestDesktop, CallsOnAWindowThatHasGoneFailAndTheProcessGoesOn)
{
    const auto window = other.mapNamed ("short-lived");
    ASSERT_TRUE (desktop.positionOf (window).has_value());
    ASSERT_EQ (desktop.errorCount(), 0);
    other.destroy (window);

    EXPECT_FALSE (desktop.positionOf (window).has_value());
    desktop.move (window, 5, 5);
    desktop.requestClose (window);
    // Each call met BadWindow and only counted it.
    EXPECT_EQ (desktop.errorCount(), 3);

    // The connection is still good for the windows that are there.
    const auto lasting = other.mapNamed ("lasting");
    EXPECT_TRUE (desktop.positionOf (lasting).has_value());
    EXPECT_EQ (desktop.errorCount(), 3);
}

TEST_F (TestDesktop, WindowsVanishingDuringTheWalkAreSteppedOver)
{
    const auto wanted = other.mapNamed ("wanted");

    // Another client maps and destroys windows as fast as it can, the way menus and tooltips come
    // and go, while the desktop walks the tree; some of the windows it lists are gone by the time
    // it asks for their attributes or names.
    std::atomic<bool> stop { false };
    std::thread churn ([&stop]
    {
        OtherClient quick;
        while (! stop.load())
            quick.destroy (quick.mapNamed ("flicker"));
    });

    // A title no window has makes the walk look at every window, the newest (listed last) too.
    int walks = 0;
    bool foundEveryTime = true, missedEveryTime = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    while (desktop.errorCount() < 5 && std::chrono::steady_clock::now() < deadline)
    {
        missedEveryTime = missedEveryTime && desktop.findWindow ("no such window") == 0;
        foundEveryTime = foundEveryTime && desktop.findWindow ("wanted") == wanted;
        ++walks;
    }
    stop.store (true);
    churn.join();

    EXPECT_GE (desktop.errorCount(), 5) << "no window vanished during " << walks << " walks";
    EXPECT_TRUE (foundEveryTime);
    EXPECT_TRUE (missedEveryTime);
    EXPECT_EQ (desktop.findWindow ("flicker"), 0u);
    std::printf ("%d walks met %d windows that had gone\n", walks, desktop.errorCount());
}

} // namespace
