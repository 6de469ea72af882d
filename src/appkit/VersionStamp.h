#pragma once

#include "update/UpdateChecker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace keldaworks::appkit
{

/** The header's one-line version, right-aligned: "v0.1.5 · Standalone", or just "v0.1.5" where
    the whole line does not fit; a "+" marks a build that is not a plain release. A dot stands
    beside it once a check has announced a newer release (asked twice a second, so a check run
    from any panel shows here). A click calls `onClick`; the stamp starts no check itself. */
class VersionStamp : public juce::Component, public juce::SettableTooltipClient, private juce::Timer
{
public:
    /** `checker` must outlive the stamp (the processor's; the editor deletes the stamp first). */
    VersionStamp (UpdateChecker* checker, const juce::String& formatName);
    ~VersionStamp() override;

    std::function<void()> onClick;

    // The owner may replace these after construction.
    juce::Typeface::Ptr typeface;   // empty: the default font
    float tracking = 0.0f;          // extra letter spacing, a fraction of the font height
    juce::Colour normalColour { 0x6bffffff };
    juce::Colour hoverColour { 0xffd8d8d8 };
    juce::Colour dotColour { 0xffff8a3d };

    /** The width `text` takes in the stamp's font with its tracking. */
    float preferredWidth (const juce::String& text) const;

    /** Whether the stamp shows that a newer release has been seen. */
    bool showsNewer() const noexcept { return newer; }
    const juce::String& getShortText() const noexcept { return shortText; }
    const juce::String& getFullText() const noexcept { return fullText; }

    /** The text the stamp shows at its present width. */
    const juce::String& shownText() const;

    /** The stamp's tooltips: with and without a newer release. */
    static juce::String tooltipFor (bool newerSeen);

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }

private:
    void timerCallback() override;
    juce::Font stampFont() const;
    float availableWidth() const;

    UpdateChecker* checker;
    juce::String shortText, fullText;
    bool newer = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionStamp)
};

} // namespace keldaworks::appkit
