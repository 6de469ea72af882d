#pragma once

#include "appkit/chrome/ChromeTheme.h"
#include "appkit/chrome/FlatItem.h"
#include "appkit/chrome/PresetMenu.h"
#include "appkit/chrome/StepArrow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace keldaworks::appkit::chrome
{

/** The header cell that names the current preset: previous and next arrows, the name (a click
    opens the preset menu) and a dot after it while the sound is edited. It works out the steps
    itself and hands them to its owner, which loads the preset. */
class PresetSlotCell : public juce::Component
{
public:
    explicit PresetSlotCell (const ChromeTheme& theme);

    /** Where the owner shows the preset menu: the name item is the anchor. */
    std::function<void (juce::Component& anchor)> onOpenMenu;
    /** The preset an arrow steps to; nothing is stepped while unset. */
    std::function<void (const presetmenu::Step&)> onStep;

    /** Takes the owner's preset state. True when the widest name changed, so the header must be
        laid out again. */
    bool update (const presetmenu::State&);
    const presetmenu::State& state() const noexcept { return current; }

    /** The widest of the default label and every preset's name, + 4: the room the cell would
        like for its name. */
    int widestName() const noexcept { return widest; }
    /** The room the header gives the name (at least 48 there); lays the items out again. */
    void setNameWidth (int width);
    int nameWidth() const noexcept { return givenNameWidth; }

    /** The name's laid-out width (the room it got, or less for a short name) and where the
        edited dot goes. */
    int shownNameWidth() const noexcept { return shownWidth; }
    int dotX() const noexcept { return dotLeft; }

    static constexpr float nameFontHeight = 12.0f;

    StepArrow& previousArrow() noexcept { return prevArrow; }
    StepArrow& nextArrow() noexcept { return nextStepArrow; }
    FlatItem& nameButton() noexcept { return nameItem; }

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    void layoutItems();
    void step (int direction);
    int measuredWidth (const juce::String& text, const juce::String& prefix) const;

    const ChromeTheme theme;
    StepArrow prevArrow, nextStepArrow;
    FlatItem nameItem;
    presetmenu::State current;
    bool measured = false;
    int widest = 0;
    int textWidth = 4;
    int givenNameWidth = 48;
    int shownWidth = 0;
    int dotLeft = 41;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSlotCell)
};

} // namespace keldaworks::appkit::chrome
