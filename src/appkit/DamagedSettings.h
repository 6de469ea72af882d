#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace keldaworks::appkit
{

/** A settings file that could not be read: what was wrong with it, and where it went.

    A damaged file is never read into the program and never written over: it is moved aside in
    its own folder, under its name followed by ".damaged-" and the date, and the program goes on
    with defaults for what it held. When even the move fails, the file stays where it is and
    nothing is saved over it for the rest of the run. Each case is told to the user once, through
    the notifier the application installs. */
struct DamagedSettings
{
    juce::File file;     // where the settings file was
    juce::File keptAs;   // where it is now; the same as `file` when it could not be moved
    juce::String problem; // what was wrong, in words ("not well-formed (invalid token) at line 1, column 9")

    bool wasMovedAside() const { return keptAs != file; }

    juce::String title() const;
    /** What the user is told: what happened, and where the old file is. */
    juce::String message() const;
};

/** Moves a damaged file aside (see DamagedSettings) and tells the notifier. */
DamagedSettings setDamagedSettingsAside (const juce::File& file, const juce::String& problem);

/** Receives every damaged settings file the program finds, on the thread that found it. */
using DamagedSettingsNotifier = std::function<void (const DamagedSettings&)>;

/** Installs the notifier and hands it, at once, every report made while none was installed;
    an empty function holds reports again until the next one. Returns the one it replaces. */
DamagedSettingsNotifier setDamagedSettingsNotifier (DamagedSettingsNotifier notifier);

/** Hands a report to the notifier, or keeps it for the next one. A file that stayed in place is
    reported only once per run, however often it is read. */
void reportDamagedSettings (const DamagedSettings& report);

} // namespace keldaworks::appkit
