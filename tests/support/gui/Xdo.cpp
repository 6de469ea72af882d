#include "Xdo.h"

#include "MessageLoop.h"

#include <juce_core/juce_core.h>

namespace lumeral::testing::xdo
{

namespace
{
// The X server handles one client's requests in order, and xdotool's connection is flushed and
// synced as it exits, so a move is done before whatever follows it ("mousemove --sync" is not
// needed, and in Debian's xdotool it hangs when the pointer is already there).
// Long enough for the loop to take the events from its X connection and paint what they changed:
constexpr double kSettleSeconds = 0.03;
constexpr double kLongestRunSeconds = 10.0;

juce::String point (int v) { return juce::String (v); }
} // namespace

::testing::AssertionResult run (const juce::StringArray& arguments)
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    const auto line = command.joinIntoString (" ");

    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return ::testing::AssertionFailure() << "could not start `" << line << "` (is xdotool installed?)";

    // xdotool's events only arrive while the loop runs.
    const bool ended = pumpUntil ([&] { return ! process.isRunning(); }, kLongestRunSeconds);
    const auto output = process.readAllProcessOutput();
    if (! ended)
    {
        process.kill();
        return ::testing::AssertionFailure() << "`" << line << "` did not end within " << kLongestRunSeconds << " s";
    }
    const auto code = process.getExitCode();
    pumpFor (kSettleSeconds);
    if (code != 0)
        return ::testing::AssertionFailure() << "`" << line << "` failed (" << static_cast<int> (code) << "): " << output;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult moveTo (juce::Point<int> at)
{
    return run ({ "mousemove", point (at.x), point (at.y) });
}

::testing::AssertionResult press (int button)
{
    return run ({ "mousedown", point (button) });
}

::testing::AssertionResult release (int button)
{
    return run ({ "mouseup", point (button) });
}

::testing::AssertionResult click (juce::Point<int> at, int button)
{
    return run ({ "mousemove", point (at.x), point (at.y), "click", point (button) });
}

::testing::AssertionResult drag (juce::Point<int> from, juce::Point<int> to, int steps, int button)
{
    // One xdotool run for the whole gesture, so the motion events follow each other as closely as
    // a hand's do; the loop still handles each as it arrives.
    juce::StringArray arguments { "mousemove", point (from.x), point (from.y), "mousedown", point (button) };
    steps = juce::jmax (1, steps);
    for (int i = 1; i <= steps; ++i)
    {
        const auto p = from + (to - from) * i / steps;
        arguments.addArray ({ "mousemove", point (p.x), point (p.y) });
    }
    arguments.addArray ({ "mouseup", point (button) });
    return run (arguments);
}

::testing::AssertionResult wheel (juce::Point<int> at, int notches)
{
    if (notches == 0)
        return moveTo (at);
    // X reports the wheel as buttons 4 (up) and 5 (down).
    return run ({ "mousemove", point (at.x), point (at.y),
                  "click", "--repeat", point (std::abs (notches)), "--delay", "20", notches > 0 ? "4" : "5" });
}

::testing::AssertionResult holdKey (const juce::String& key)
{
    return run ({ "keydown", key });
}

::testing::AssertionResult releaseKey (const juce::String& key)
{
    return run ({ "keyup", key });
}

::testing::AssertionResult key (const juce::String& keys)
{
    return run ({ "key", keys });
}

::testing::AssertionResult type (const juce::String& text)
{
    return run ({ "type", "--delay", "10", text });
}

} // namespace lumeral::testing::xdo
