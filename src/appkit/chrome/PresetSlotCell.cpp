/*
 * Keeps a copy of the owner's last preset state and derives from it the name's width, the arrows'
 * steps and the edited dot. Data comes in through update and setNameWidth, and both end in
 * layoutItems; clicks leave through the callbacks. The cell never changes its own preset, so the
 * owner must call update after loading one, or the next click steps from the old place.
 */
#include "appkit/chrome/PresetSlotCell.h"

namespace keldaworks::appkit::chrome
{

namespace
{
constexpr int kPrevX = 0, kNextX = 18, kArrowWidth = 18, kNameX = 40;

// Covers what the widest name is measured from; extras and group names do not enter that width.
bool sameList (const presetmenu::State& a, const presetmenu::State& b)
{
    return a.presets == b.presets && a.prefix == b.prefix && a.defaultLabel == b.defaultLabel;
}
} // namespace

PresetSlotCell::PresetSlotCell (const ChromeTheme& themeToUse)
    : theme (themeToUse), prevArrow (false, themeToUse), nextStepArrow (true, themeToUse),
      nameItem (themeToUse, nameFontHeight)
{
    nameItem.fitText = true;
    prevArrow.onClick = [this] { step (-1); };
    nextStepArrow.onClick = [this] { step (+1); };
    nameItem.onClick = [this] { if (onOpenMenu) onOpenMenu (nameItem); };
    addAndMakeVisible (prevArrow);
    addAndMakeVisible (nextStepArrow);
    addAndMakeVisible (nameItem);
}

int PresetSlotCell::measuredWidth (const juce::String& text, const juce::String& prefix) const
{
    const int width = juce::roundToInt (FlatItem::measure (theme, nameFontHeight, text, prefix));
    return width > 0 ? width + 4 : 4;
}

bool PresetSlotCell::update (const presetmenu::State& state)
{
    const bool listChanged = ! measured || ! sameList (state, current);
    current = state;

    const bool withPrefix = state.kind == presetmenu::listed || state.kind == presetmenu::extra;
    nameItem.setPrefix (withPrefix ? state.prefix : juce::String());
    nameItem.setButtonText (state.name);
    textWidth = measuredWidth (state.name, nameItem.getPrefix());

    // The first update returns true, because `widest` starts at 0 and a measured width is at least
    // 4.
    const int before = widest;
    if (listChanged)
    {
        widest = measuredWidth (state.defaultLabel, {});
        for (const auto& preset : state.presets)
            widest = juce::jmax (widest, measuredWidth (preset.name, state.prefix));
        measured = true;
    }

    // Needed even when the list is unchanged, since the shown name may be shorter or longer.
    layoutItems();
    return widest != before;
}

void PresetSlotCell::setNameWidth (int width)
{
    givenNameWidth = width;
    layoutItems();
}

void PresetSlotCell::resized()
{
    layoutItems();
}

void PresetSlotCell::layoutItems()
{
    const int h = getHeight();
    // With 48 given, a text of 30 is shown 30 wide and one of 90 is cut to 48; the dot then goes
    // to 71 or 89.
    shownWidth = juce::jmin (juce::jmax (givenNameWidth, 0), juce::jmax (textWidth, 0));
    dotLeft = shownWidth + kNameX + 1;
    prevArrow.setBounds (kPrevX, 0, kArrowWidth, h);
    nextStepArrow.setBounds (kNextX, 0, kArrowWidth, h);
    // Leaves 4 pixels above and below; under 9 the height becomes 0 rather than negative.
    nameItem.setBounds (kNameX, 4, shownWidth, h < 9 ? 0 : h - 8);
    repaint();
}

void PresetSlotCell::step (int direction)
{
    if (onStep)
        onStep (presetmenu::stepFrom (current, direction));
}

void PresetSlotCell::paint (juce::Graphics& g)
{
    if (! current.edited || ! nameItem.isVisible() || nameItem.getHeight() <= 0)
        return;
    const float ascent = juce::Font (12.0f).getAscent();
    const float y = (float) nameItem.getY() + (float) nameItem.getHeight() / 2.0f - ascent / 2.0f - 1.0f;
    g.setColour (theme.warm.withMultipliedAlpha (0.95f));
    g.fillEllipse ((float) dotLeft, y, 4.0f, 4.0f);
}

} // namespace keldaworks::appkit::chrome
