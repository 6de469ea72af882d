#pragma once

#include <functional>

namespace lumeral::testing
{

/** Runs JUCE's message loop on the calling thread (the test thread is the message thread) for
    `seconds`, handling whatever arrives: X events, timers, repaints, async calls. */
void pumpFor (double seconds);

/** Runs the message loop until `condition` holds, checking it every few milliseconds, for at most
    `timeoutSeconds`. Whether it held. */
bool pumpUntil (const std::function<bool()>& condition, double timeoutSeconds = 5.0);

} // namespace lumeral::testing
