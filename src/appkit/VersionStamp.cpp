/*
 * Draws one right-aligned version line and keeps its newer-release dot current. The constructor
 * builds a short and a full text once, and each paint picks one by the present width. A timer
 * polls the checker twice a second; the flag it keeps in `newer` decides the tooltip, the dot and
 * the room left for text.
 */
#include "appkit/VersionStamp.h"

#include "appkit/TrackedText.h"
#include "appkit/VersionTexts.h"

#include <cmath>

namespace keldaworks::appkit
{

namespace
{
constexpr float dotRoom = 13.0f;  // what the newer-release dot takes from the text's width
} // namespace

VersionStamp::VersionStamp (UpdateChecker* updateChecker, const juce::String& formatName) : checker (updateChecker)
{
    const auto texts = StampTexts::make (checker != nullptr ? checker->config().currentVersion : juce::String(), formatName);
    shortText = texts.shortText;
    fullText = texts.fullText;
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // Read here as well as in the timer, so a release seen before the stamp existed shows from the
    // first paint.
    newer = checker != nullptr && checker->newerSeen();
    setTooltip (tooltipFor (newer));
    startTimerHz (2);
}

VersionStamp::~VersionStamp()
{
    stopTimer();
}

juce::String VersionStamp::tooltipFor (bool newerSeen)
{
    return newerSeen ? "A newer release is available. Click for version and updates" : "Version, build stamp and updates";
}

juce::Font VersionStamp::stampFont() const
{
    return typeface != nullptr ? juce::Font (typeface).withHeight (11.0f) : juce::Font (11.0f);
}

float VersionStamp::preferredWidth (const juce::String& text) const
{
    return trackedWidth (stampFont(), text, tracking);
}

float VersionStamp::availableWidth() const
{
    // The dot's room counts only while the dot shows: at width 100 a text of 90 fits without it,
    // but not in the 87 left beside it.
    return (float) getWidth() - (newer ? dotRoom : 0.0f);
}

const juce::String& VersionStamp::shownText() const
{
    return availableWidth() >= preferredWidth (fullText) ? fullText : shortText;
}

void VersionStamp::paint (juce::Graphics& g)
{
    const auto& text = shownText();
    auto area = getLocalBounds();
    if (newer)
    {
        const int textWidth = (int) std::lround (preferredWidth (text));
        // At width 100 a text of 60 gives a lead of 40, so the dot spans 31 to 37, just left of
        // the text.
        const int lead = juce::jlimit (0, getWidth(), getWidth() - textWidth);
        area = area.withTrimmedLeft (lead);
        g.setColour (dotColour);
        g.fillEllipse ((float) (area.getX() - 9), (float) (getHeight() / 2 - 3), 6.0f, 6.0f);
    }
    g.setColour (isMouseOver() ? hoverColour : normalColour);
    drawTracked (g, stampFont(), text, area.toFloat(), juce::Justification::centredRight, tracking);
}

void VersionStamp::mouseUp (const juce::MouseEvent& e)
{
    // A press that is dragged off the stamp before release is no click.
    if (onClick && getLocalBounds().contains (e.getPosition()))
        onClick();
}

void VersionStamp::timerCallback()
{
    const bool seen = checker != nullptr && checker->newerSeen();
    if (seen == newer)
        return;
    // Set before the parent lays out, so `showsNewer` and `shownText` already answer for the new
    // state.
    newer = seen;
    setTooltip (tooltipFor (newer));
    // The preferred width grew or shrank by the dot: the owner lays its row out again.
    if (auto* parent = getParentComponent())
        parent->resized();
    repaint();
}

} // namespace keldaworks::appkit
