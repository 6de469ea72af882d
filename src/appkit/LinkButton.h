#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace keldaworks::appkit
{

/** A hyperlink whose click goes through `open` (by default the kit's openExternalUrl), never
    through JUCE's own launchInDefaultBrowser, which hands the address to a shell. */
class LinkButton : public juce::HyperlinkButton
{
public:
    LinkButton();

    /** Opens the link's address; whether it did. */
    std::function<bool (const juce::URL&)> open;

    /** The link's font, at its own size whatever the link's height; drawn left-aligned. */
    void setLinkFont (const juce::Font& font);
    const juce::Font& linkFont() const noexcept { return font; }

    /** The width of the link's text in its font, rounded up. */
    int textWidth() const;

    void clicked() override;
    void clicked (const juce::ModifierKeys&) override { clicked(); }

private:
    juce::Font font { 13.0f };
};

} // namespace keldaworks::appkit
