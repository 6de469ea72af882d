#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace lumeral::testing::xdo
{

// Input the way a person gives it: each call runs Debian's `xdotool`, whose events reach the
// window through the X server in DISPLAY. The message loop keeps running while xdotool runs and
// for a short while after it ends, so the events have arrived and been handled (and the repaints
// they caused are on their way) when a call returns. Points are screen pixels; a window of
// TestWindow sits at (0, 0), so they are its content's pixels too.
//
// Every call says whether xdotool succeeded, with its output when it did not:
//     ASSERT_TRUE (xdo::click ({ 40, 60 }));

/** Any xdotool command line, for example { "mousemove", "10", "20" } or { "key", "ctrl+z" }. */
::testing::AssertionResult run (const juce::StringArray& arguments);

::testing::AssertionResult moveTo (juce::Point<int> at);
/** Presses or releases a mouse button where the pointer is (1 left, 2 middle, 3 right). */
::testing::AssertionResult press (int button = 1);
::testing::AssertionResult release (int button = 1);
/** Moves to `at`, presses and releases. */
::testing::AssertionResult click (juce::Point<int> at, int button = 1);
/** Presses at `from`, moves to `to` in `steps` even steps (each its own motion event), releases
    there. For a drag with a key held part-way, use press, moveTo, holdKey and release. */
::testing::AssertionResult drag (juce::Point<int> from, juce::Point<int> to, int steps = 10, int button = 1);
/** Turns the mouse wheel over `at`: `notches` > 0 away from the user (up), < 0 towards. */
::testing::AssertionResult wheel (juce::Point<int> at, int notches);

/** Holds a key down until releaseKey, for example "shift" for a fine drag. */
::testing::AssertionResult holdKey (const juce::String& key);
::testing::AssertionResult releaseKey (const juce::String& key);
/** Presses and releases a key or a chord: "Return", "Escape", "ctrl+z", "shift+Tab". */
::testing::AssertionResult key (const juce::String& keys);
/** Types text as key strokes. */
::testing::AssertionResult type (const juce::String& text);

} // namespace lumeral::testing::xdo
