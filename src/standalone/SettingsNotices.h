#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <mutex>

namespace lumeral::standalone
{

/** Tells the user about settings files that were found damaged: while it lives it is the kit's
    notifier for them, and it gathers every report (from whichever thread) into one message that
    it hands to `show` on the message thread, so that two damaged files make one box. */
class SettingsNotices : private juce::AsyncUpdater
{
public:
    using Show = std::function<void (const juce::String& title, const juce::String& message)>;

    /** Takes over as the notifier; reports made before arrive at once. */
    explicit SettingsNotices (Show show);
    ~SettingsNotices() override;

private:
    void handleAsyncUpdate() override;

    Show show;
    std::mutex lock; // guards the two below
    juce::String title;
    juce::StringArray waiting;

    JUCE_DECLARE_NON_COPYABLE (SettingsNotices)
};

} // namespace lumeral::standalone
