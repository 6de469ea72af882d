#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lumeral::ui
{

/** What the face's small drawn controls share: a pointing hand, hover tracking, a tooltip the
    editor sets, and an action on a release inside the control (a press dragged out and released
    outside does nothing). They draw themselves from a few flags the editor writes. */
class FaceControl : public juce::Component, public juce::SettableTooltipClient
{
public:
    FaceControl();
    ~FaceControl() override;

    bool isHovered() const noexcept { return hovered; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

protected:
    /** A press was released inside the control. */
    virtual void releasedInside() = 0;

    /** Stores a flag; repaints and returns true only when it changed. */
    bool changeFlag (bool& flag, bool value);

private:
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE (FaceControl)
};

/** A face control that reports a click to its owner. */
class FaceButton : public FaceControl
{
public:
    /** Called once for each press released inside the button. */
    std::function<void()> onClick;

protected:
    void releasedInside() override;
};

} // namespace lumeral::ui
