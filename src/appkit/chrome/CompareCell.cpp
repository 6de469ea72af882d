/*
 * Joins two history arrows and a row of register marks into one cell that passes clicks and drops
 * to its owner and shows what the owner sends back. A click doesn't change the stored state here;
 * the picture follows when the owner calls update. The count is clamped once in the constructor
 * and then bounds each loop over the marks.
 */
#include "appkit/chrome/CompareCell.h"

#include "appkit/chrome/RegisterRules.h"

namespace keldaworks::appkit::chrome
{

CompareCell::CompareCell (int requestedCount, const ChromeTheme& themeToUse)
    : count (registers::clampedCount (requestedCount)),
      theme (themeToUse),
      undoArrow (false, themeToUse),
      redoArrow (true, themeToUse)
{
    // The callback is looked up at the time of the click, so the owner may set or replace it after
    // construction.
    undoArrow.onClick = [this] { if (callbacks.onUndo) callbacks.onUndo(); };
    redoArrow.onClick = [this] { if (callbacks.onRedo) callbacks.onRedo(); };
    addAndMakeVisible (undoArrow);
    addAndMakeVisible (redoArrow);

    for (int i = 0; i < count; ++i)
    {
        auto mark = std::make_unique<RegisterButton> (i, count, theme);
        mark->onClick = [this, i] { if (callbacks.onSelect) callbacks.onSelect (i); };
        mark->onMenu = [this, i] { if (callbacks.onRegisterMenu) callbacks.onRegisterMenu (i); };
        mark->onDrop = [this] (int source, int target) { if (callbacks.onCopy) callbacks.onCopy (source, target); };
        addAndMakeVisible (*mark);
        // Moving the pointer leaves the button at its address, so the child added above stays
        // valid as the vector grows.
        marks.push_back (std::move (mark));
    }

    // Until the first update nothing can be undone: the arrows say so.
    update (shown);
}

RegisterButton* CompareCell::registerButton (int index) const noexcept
{
    // The cell keeps ownership of the button it hands out.
    return index >= 0 && index < count ? marks[(size_t) index].get() : nullptr;
}

int CompareCell::preferredWidth() const noexcept
{
    return registers::cellWidth (count);
}

void CompareCell::update (const State& state)
{
    shown = state;
    for (int i = 0; i < count; ++i)
    {
        auto& mark = *marks[(size_t) i];
        // Without dontSendNotification, setting the toggle could fire onClick and send the owner's
        // own update back as a new selection. An active index of -1 leaves every mark off.
        mark.setToggleState (i == state.active, juce::dontSendNotification);
        // The index is tested before the fixed-size array is read.
        mark.setMarked (i < registers::maxRegisters && state.marked[(size_t) i]);
    }
    undoArrow.setEnabled (state.canUndo);
    redoArrow.setEnabled (state.canRedo);
    undoArrow.setTooltip (registers::historyTooltip (false, state.canUndo, state.labels.undoLabel));
    redoArrow.setTooltip (registers::historyTooltip (true, state.canRedo, state.labels.redoLabel));
}

void CompareCell::resized()
{
    const int h = getHeight();
    // The arrows take 22 px each, side by side; at a height of 30 they are 20 tall, with 5 px free
    // above and below.
    undoArrow.setBounds (0, 5, 22, h - 10);
    redoArrow.setBounds (22, 5, 22, h - 10);
    for (int i = 0; i < count; ++i)
        marks[(size_t) i]->setBounds (registers::arrowsLead + registers::markWidth * i, 5, registers::markWidth, h - 10);
}

} // namespace keldaworks::appkit::chrome
