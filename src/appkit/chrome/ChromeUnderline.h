#pragma once

#include "appkit/chrome/ChromeTheme.h"
#include "appkit/chrome/HeaderLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit::chrome
{

/** The one-pixel line under the header's strip that runs around the blister. It covers the
    whole header and lets every click through. */
class ChromeUnderline : public juce::Component, private juce::ComponentListener
{
public:
    /** Follows `blister`, a sibling in the same parent; draws nothing once it is deleted. */
    ChromeUnderline (const HeaderGeometry&, const ChromeTheme&, juce::Component& blister);
    ~ChromeUnderline() override;

    juce::Component* watchedBlister() const noexcept { return watched; }

    /** The line for the blister's current place; empty without one. */
    juce::Path line() const;

    void paint (juce::Graphics&) override;

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component&) override;

    const HeaderGeometry geometry;
    const ChromeTheme theme;
    juce::Component* watched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChromeUnderline)
};

} // namespace keldaworks::appkit::chrome
