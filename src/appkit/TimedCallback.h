#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace keldaworks::appkit
{

/** A message-thread timer that runs a function on each tick (JUCE 7 has no such class). The
    function is dropped when the timer is. */
class TimedCallback final : public juce::Timer
{
public:
    explicit TimedCallback (std::function<void()> callbackToRun) : callback (std::move (callbackToRun)) {}
    ~TimedCallback() override { stopTimer(); }

    void timerCallback() override
    {
        if (callback)
            callback();
    }

private:
    std::function<void()> callback;

    JUCE_DECLARE_NON_COPYABLE (TimedCallback)
};

} // namespace keldaworks::appkit
