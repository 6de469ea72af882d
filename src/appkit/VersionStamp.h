#pragma once

// STAND-IN for the version stamp, until the badges and panels arrive: the stamp's names, its
// texts and its click; no newer-release dot and no timer yet.

#include "update/UpdateChecker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace keldaworks::appkit
{

/** The header's one-line version ("v0.1.5 · Standalone"), right-aligned; a click calls
    `onClick` (stand-in). */
class VersionStamp : public juce::Component, public juce::SettableTooltipClient
{
public:
    VersionStamp (UpdateChecker* checker, const juce::String& formatName);

    std::function<void()> onClick;

    juce::Typeface::Ptr typeface;
    float tracking = 0.0f;
    juce::Colour normalColour { 0x6bffffff };
    juce::Colour hoverColour { 0xffd8d8d8 };
    juce::Colour dotColour { 0xffff8a3d };

    /** The width `text` takes in the stamp's font with its tracking. */
    float preferredWidth (const juce::String& text) const;

    /** Whether a newer release has been seen (stand-in: never). */
    bool showsNewer() const noexcept { return newer; }

    const juce::String& getShortText() const noexcept { return shortText; }
    const juce::String& getFullText() const noexcept { return fullText; }

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }

private:
    juce::Font stampFont() const;

    UpdateChecker* checker;
    juce::String shortText, fullText;
    bool newer = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionStamp)
};

} // namespace keldaworks::appkit
