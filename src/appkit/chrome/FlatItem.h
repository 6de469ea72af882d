#pragma once

#include "appkit/chrome/ChromeTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit::chrome
{

/** A text button drawn as bare text in the chrome's font and letter spacing: dim when idle,
    bright when hovered, with an optional dimmed prefix, and, when asked to, its text shortened
    with "..." to fit. */
class FlatItem : public juce::TextButton
{
public:
    explicit FlatItem (const ChromeTheme& theme, float fontHeight = 12.0f);

    const float fontHeight;
    bool fitText = false;

    void setPrefix (const juce::String&);
    const juce::String& getPrefix() const noexcept { return prefix; }

    /** The width the button's text and prefix need. */
    float textWidth() const;
    /** The text as it is drawn at the current width. */
    juce::String shownText() const;

    /** The font of a flat item: the theme's typeface at `height`, else the default font. */
    static juce::Font fontFor (const ChromeTheme&, float height);
    /** What `text` needs in a flat item of that theme and height, with `prefix` before it (a
        prefix adds its own width and a gap of 0.45 x the height). */
    static float measure (const ChromeTheme&, float height, const juce::String& text, const juce::String& prefix);

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    float prefixPart() const;

    const ChromeTheme theme;
    const juce::Font font;
    juce::String prefix;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FlatItem)
};

} // namespace keldaworks::appkit::chrome
