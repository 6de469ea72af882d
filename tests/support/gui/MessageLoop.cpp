/*
 * Pumps JUCE's message loop in short slices on the calling thread, until a time has passed or a
 * condition holds, with deadlines taken from JUCE's high-resolution millisecond counter.
 */
#include "MessageLoop.h"

#include <juce_events/juce_events.h>

#if ! JUCE_MODAL_LOOPS_PERMITTED
 #error "The GUI test host pumps the message loop itself: JUCE_MODAL_LOOPS_PERMITTED must be 1"
#endif

namespace lumeral::testing
{

namespace
{
constexpr int kSliceMs = 5;
}

void pumpFor (double seconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (kSliceMs);
}

bool pumpUntil (const std::function<bool()>& condition, double timeoutSeconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutSeconds * 1000.0;
    for (;;)
    {
        // Tested before the deadline, so a condition that already holds succeeds even with a
        // timeout of 0.
        if (condition())
            return true;
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (kSliceMs);
    }
}

} // namespace lumeral::testing
