/*
 * Measures and draws a button as bare text with an optional prefix before it. The static measure
 * gives the width without needing a button, and textWidth applies it to this one. Painting asks
 * shownText for the label, which is cut to the room left beside the prefix when fitText is set.
 * measure, prefixPart and paintButton each add up prefix and gap, so they must stay in step or
 * text will be cut too early or sit off centre.
 */
#include "appkit/chrome/FlatItem.h"

#include "appkit/TrackedText.h"
#include "appkit/chrome/TextFitting.h"

namespace keldaworks::appkit::chrome
{

namespace
{
// A fraction of the font height: 5.4 px at height 12.
constexpr float kPrefixGap = 0.45f;
}

FlatItem::FlatItem (const ChromeTheme& themeToUse, float height)
    : fontHeight (height), theme (themeToUse), font (fontFor (themeToUse, height))
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

juce::Font FlatItem::fontFor (const ChromeTheme& theme, float height)
{
    return theme.font != nullptr ? juce::Font (theme.font).withHeight (height) : juce::Font (height);
}

float FlatItem::measure (const ChromeTheme& theme, float height, const juce::String& text, const juce::String& prefix)
{
    const auto f = fontFor (theme, height);
    float width = trackedWidth (f, text, theme.kerning);
    if (prefix.isNotEmpty())
        width += trackedWidth (f, prefix, theme.kerning) + kPrefixGap * height;
    return width;
}

void FlatItem::setPrefix (const juce::String& newPrefix)
{
    // An unchanged prefix costs no repaint. A new one doesn't resize the button, so whoever lays
    // it out has to ask for textWidth again.
    if (prefix == newPrefix)
        return;
    prefix = newPrefix;
    repaint();
}

float FlatItem::textWidth() const
{
    // Uses the full text, not the shortened one, so the wanted width doesn't depend on the current
    // width.
    return measure (theme, fontHeight, getButtonText(), prefix);
}

float FlatItem::prefixPart() const
{
    return prefix.isEmpty() ? 0.0f : trackedWidth (font, prefix, theme.kerning) + kPrefixGap * fontHeight;
}

juce::String FlatItem::shownText() const
{
    const auto full = getButtonText();
    if (! fitText)
        return full;
    return fitWithEllipsis (full, (float) getWidth() - prefixPart(),
                            [this] (const juce::String& t) { return trackedWidth (font, t, theme.kerning); });
}

void FlatItem::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    // The disabled factor multiplies the theme colour's own alpha, and the prefix is halved again
    // below, to 0.2 when disabled.
    const auto colour = (highlighted ? theme.text : theme.textDim).withMultipliedAlpha (isEnabled() ? 1.0f : 0.4f);
    const auto label = shownText();
    const auto bounds = getLocalBounds().toFloat();

    if (prefix.isEmpty())
    {
        g.setColour (colour);
        drawTracked (g, font, label, bounds, juce::Justification::centred, theme.kerning);
        return;
    }

    // Prefix, gap and text as one group, centred.
    const float prefixWidth = trackedWidth (font, prefix, theme.kerning);
    const float gap = kPrefixGap * fontHeight;
    const float width = trackedWidth (font, label, theme.kerning);
    // In a width of 100, a prefix of 20, a gap of 5.4 and a label of 40 make 65.4, so the prefix
    // starts at 17.3 and the label at 42.7. A group wider than the button sticks out equally on
    // both sides.
    const float x = bounds.getX() + (bounds.getWidth() - (prefixWidth + gap + width)) / 2.0f;

    g.setColour (colour.withMultipliedAlpha (0.5f));
    drawTracked (g, font, prefix, { x, bounds.getY(), prefixWidth + 1.0f, bounds.getHeight() },
                 juce::Justification::centredLeft, theme.kerning);
    g.setColour (colour);
    drawTracked (g, font, label, { x + prefixWidth + gap, bounds.getY(), width + 1.0f, bounds.getHeight() },
                 juce::Justification::centredLeft, theme.kerning);
}

} // namespace keldaworks::appkit::chrome
