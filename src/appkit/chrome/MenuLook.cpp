/*
 * Dresses popup menus in a chrome theme. The constructor copies what it needs, so a later change
 * to the caller's theme does not reach an existing look. Both font overrides test for a typeface
 * first: with one they go through menuFont, without one they hand over to JUCE's V2 drawing.
 */
#include "appkit/chrome/MenuLook.h"

namespace keldaworks::appkit::chrome
{

MenuLook::MenuLook (const ChromeTheme& theme)
    : font (theme.font), kerning (theme.kerning)
{
    // brighter() keeps the alpha, so a transparent theme background gives a transparent menu.
    setColour (juce::PopupMenu::backgroundColourId, theme.background.brighter (0.25f));
    setColour (juce::PopupMenu::textColourId, theme.text);
    setColour (juce::PopupMenu::headerTextColourId, theme.textDim);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, theme.accent.withAlpha (0.35f));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
}

juce::Font MenuLook::menuFont (float height) const
{
    if (font == nullptr)
        return juce::Font (height);
    return juce::Font (font).withHeight (height).withExtraKerningFactor (kerning);
}

void MenuLook::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                           const juce::String& sectionName)
{
    if (font == nullptr)
    {
        // menuFont could cope with a null typeface too, but V2 also keeps JUCE's own header
        // layout.
        juce::LookAndFeel_V2::drawPopupMenuSectionHeader (g, area, sectionName);
        return;
    }

    g.setFont (menuFont (12.0f));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // The text sits at the bottom of the upper 80% of the row: a row 20 high gives a text box of
    // 16.
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16,
                      (int) ((float) area.getHeight() * 0.8f), juce::Justification::bottomLeft, 1, 0.0f);
}

juce::Font MenuLook::getPopupMenuFont()
{
    if (font == nullptr)
        return juce::LookAndFeel_V2::getPopupMenuFont();
    return menuFont (14.0f);
}

} // namespace keldaworks::appkit::chrome
