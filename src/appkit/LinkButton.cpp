/*
 * Sends a link's click through a replaceable function and measures its text in the same font that
 * draws it.
 */
#include "appkit/LinkButton.h"

#include "appkit/ExternalLinks.h"

#include <cmath>

namespace keldaworks::appkit
{

LinkButton::LinkButton() : open ([] (const juce::URL& address) { return openExternalUrl (address); })
{
    setLinkFont (font);
    setTooltip ({});
}

void LinkButton::setLinkFont (const juce::Font& newFont)
{
    font = newFont;
    // The false stops JUCE from resizing the font to the button's height.
    setFont (font, false, juce::Justification::centredLeft);
}

int LinkButton::textWidth() const
{
    return (int) std::ceil (font.getStringWidthFloat (getButtonText()));
}

void LinkButton::clicked()
{
    const auto& address = getURL();
    if (open && ! address.isEmpty())
        open (address);
}

} // namespace keldaworks::appkit
