#pragma once

// The GUI test host: what a test of the face needs to use it as a person does. Each GUI test runs
// in a process and on an Xvfb of its own (lumeral_gui_test in tests/CMakeLists.txt), with the test
// thread as JUCE's message thread:
//
//     TestWindow window (component);                    // borderless, at (0, 0), focused
//     ASSERT_TRUE (window.waitUntilShown());
//     ASSERT_TRUE (xdo::drag ({ 50, 50 }, { 50, 10 }));  // real X input through xdotool
//     Screen screen;                                     // what the X server shows, GL included
//     EXPECT_TRUE (pumpUntil ([&] { return pixelNear (screen.grab(), { 50, 50 }, expected); }));
//     writePng (screen.grab(), "Knob.dragUp");           // build/gui-screenshots/Knob.dragUp.png

#include "MessageLoop.h"
#include "PixelChecks.h"
#include "Screen.h"
#include "TestWindow.h"
#include "Xdo.h"
