#pragma once

#include "appkit/chrome/ChromeTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit::chrome
{

/** The look of the kit's popup menus: colours from a chrome theme, and the theme's typeface with
    its letter spacing for items and section headers (JUCE's own fonts when the theme has none). */
class MenuLook : public juce::LookAndFeel_V4
{
public:
    explicit MenuLook (const ChromeTheme& theme);

    /** The theme's typeface at `height` with the theme's kerning; without one, the default font. */
    juce::Font menuFont (float height) const;

    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;

private:
    const juce::Typeface::Ptr font;
    const float kerning;

    JUCE_DECLARE_NON_COPYABLE (MenuLook)
};

} // namespace keldaworks::appkit::chrome
