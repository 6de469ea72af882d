#pragma once

#include "appkit/chrome/ChromeTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace keldaworks::appkit::chrome
{

/** One compare register's lettered mark: a click selects it, a right-button press asks for its
    menu, a drag carries it onto another register (which copies it there), and a dot shows that
    the register has been edited. */
class RegisterButton : public juce::TextButton, public juce::DragAndDropTarget
{
public:
    /** `count` is the number of registers of the cell, so a drop names one that exists. */
    RegisterButton (int index, int count, const ChromeTheme& theme);

    const int index;

    /** Right-button press. */
    std::function<void()> onMenu;
    /** Another register (source) dropped onto this one (target). */
    std::function<void (int source, int target)> onDrop;

    /** Letter colours that replace the theme's when set: idle, hovered, active. */
    std::optional<juce::Colour> idleText, hoveredText, activeText;

    void setMarked (bool shouldBeMarked);
    bool isMarked() const noexcept { return marked; }
    bool isDragOver() const noexcept { return dragOver; }
    bool isDraggingFrom() const noexcept { return dragging; }

    static constexpr float fontHeight = 12.5f;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void setDragOver (bool over);

    const int registerCount;
    const ChromeTheme theme;
    bool dragging = false;
    bool marked = false;
    bool dragOver = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RegisterButton)
};

} // namespace keldaworks::appkit::chrome
