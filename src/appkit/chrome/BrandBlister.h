#pragma once

#include "appkit/chrome/ChromeTheme.h"
#include "appkit/chrome/HeaderLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit::chrome
{

/** The tab that hangs below the header's strip at the left and holds the brand mark: filled in
    the theme's background, its lower edge running in smooth shoulders. */
class BrandBlister : public juce::Component
{
public:
    /** Holds `content` (the mark), which fills it; forgets it when it is deleted. */
    BrandBlister (const HeaderGeometry&, const ChromeTheme&, juce::Component& content);

    juce::Component* content() const noexcept { return held.getComponent(); }

    /** The blister's outline for its size: the strip's part across the top and the hanging part
        below it, closed. */
    juce::Path outline() const;

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    const HeaderGeometry geometry;
    const ChromeTheme theme;
    juce::Component::SafePointer<juce::Component> held;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrandBlister)
};

} // namespace keldaworks::appkit::chrome
