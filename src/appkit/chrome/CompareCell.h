#pragma once

#include "appkit/chrome/ChromeTheme.h"
#include "appkit/chrome/HistoryArrowButton.h"
#include "appkit/chrome/RegisterButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace keldaworks::appkit::chrome
{

/** The labels of the newest undo and redo steps of the active register. */
struct CellTexts
{
    juce::String undoLabel, redoLabel;
};

/** The header cell of the compare registers: a lettered mark per register (click to switch,
    right-click for its menu, drag onto another to copy), and undo and redo arrows for the active
    register. It keeps only what its owner last told it through `update`, and reports every
    action through `callbacks`. */
class CompareCell : public juce::Component, public juce::DragAndDropContainer
{
public:
    /** `registerCount` is clamped to 1..8. */
    CompareCell (int registerCount, const ChromeTheme& theme);

    /** What the user asks for; each is skipped while unset. */
    struct Callbacks
    {
        std::function<void (int index)> onSelect;
        std::function<void (int source, int target)> onCopy;
        std::function<void()> onUndo;
        std::function<void()> onRedo;
        std::function<void (int index)> onRegisterMenu;
    };
    Callbacks callbacks;

    /** The registers' state as the owner's history sees it. */
    struct State
    {
        int active = -1;
        std::array<bool, 8> marked {};  // edited registers
        bool canUndo = false, canRedo = false;
        CellTexts labels;
    };

    void update (const State&);
    const State& state() const noexcept { return shown; }

    int registerCount() const noexcept { return count; }
    /** Register `index`'s mark, or null outside the count (the register menu opens at it). */
    RegisterButton* registerButton (int index) const noexcept;
    detail::HistoryArrowButton& undoButton() noexcept { return undoArrow; }
    detail::HistoryArrowButton& redoButton() noexcept { return redoArrow; }

    /** The width the cell needs for its registers. */
    int preferredWidth() const noexcept;

    void resized() override;

private:
    const int count;
    const ChromeTheme theme;
    detail::HistoryArrowButton undoArrow, redoArrow;
    std::vector<std::unique_ptr<RegisterButton>> marks;
    State shown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompareCell)
};

} // namespace keldaworks::appkit::chrome
