// STAND-IN: see VersionStamp.h.
#include "appkit/VersionStamp.h"

#include "appkit/TrackedText.h"

namespace keldaworks::appkit
{

VersionStamp::VersionStamp (UpdateChecker* updateChecker, const juce::String& formatName) : checker (updateChecker)
{
    auto version = checker != nullptr ? checker->config().currentVersion.trim() : juce::String();
    if (version.startsWithIgnoreCase ("v"))
        version = version.substring (1);
    shortText = "v" + (version.isEmpty() ? juce::String ("0.0.0") : version);
    fullText = shortText + juce::String::fromUTF8 (" \xc2\xb7 ") + formatName;
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setTooltip ("Version, build stamp and updates");
}

juce::Font VersionStamp::stampFont() const
{
    return typeface != nullptr ? juce::Font (typeface).withHeight (11.0f) : juce::Font (11.0f);
}

float VersionStamp::preferredWidth (const juce::String& text) const
{
    return trackedWidth (stampFont(), text, tracking);
}

void VersionStamp::paint (juce::Graphics& g)
{
    const auto& text = (float) getWidth() >= preferredWidth (fullText) ? fullText : shortText;
    g.setColour (isMouseOver() ? hoverColour : normalColour);
    drawTracked (g, stampFont(), text, getLocalBounds().toFloat(), juce::Justification::centredRight, tracking);
}

void VersionStamp::mouseUp (const juce::MouseEvent& e)
{
    if (onClick && getLocalBounds().contains (e.getPosition()))
        onClick();
}

} // namespace keldaworks::appkit
