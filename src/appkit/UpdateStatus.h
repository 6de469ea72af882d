#pragma once

#include "update/UpdateChecker.h"

#include <juce_graphics/juce_graphics.h>

namespace keldaworks::appkit
{

/** What the update panel's status row says: nothing yet, "Checking for updates", "Up to date",
    "Could not check (offline?)", or a link to a newer release. A release once shown is
    remembered, so a later failed check shows it again; a check that finds the running version
    current forgets it. The texts come translated. */
class UpdateStatus
{
public:
    enum class Shown
    {
        nothing,
        message,  // `text` in `colour`
        link      // `text` leads to `address`
    };

    static inline const juce::Colour neutral { 0xff9a9aa4 };
    static inline const juce::Colour upToDate { 0xff7be29a };
    static inline const juce::Colour failed { 0xffb0b0b8 };

    /** `releaseBuild`: the running version is a release (the link then says "Update available",
        else "Latest release"). */
    explicit UpdateStatus (bool releaseBuild) : isReleaseBuild (releaseBuild) {}

    void checking();
    /** A check's outcome; `releasesPage` stands in for a newer release's empty address. */
    void apply (const UpdateChecker::Result& result, const juce::String& releasesPage);
    /** Shows and remembers the link to a newer release. */
    void showUpdate (const juce::String& version, const juce::URL& address);

    Shown shown() const noexcept { return what; }
    const juce::String& text() const noexcept { return message; }
    juce::Colour colour() const noexcept { return tint; }
    const juce::URL& address() const noexcept { return link; }
    const juce::String& rememberedVersion() const noexcept { return remembered; }
    bool isChecking() const noexcept { return busy; }

private:
    void say (const char* englishText, juce::Colour colour);

    bool isReleaseBuild;
    Shown what = Shown::nothing;
    juce::String message;
    juce::Colour tint = neutral;
    juce::URL link;
    juce::String remembered;
    juce::URL rememberedAddress;
    bool busy = false;
};

} // namespace keldaworks::appkit
