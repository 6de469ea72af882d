/*
 * Turns mouse events into hover state and clicks: enter and exit set the hover flag and repaint,
 * and a release within the bounds calls releasedInside, which for a button runs its callback.
 */
#include "editor/ui/FaceControl.h"

namespace lumeral::ui
{

FaceControl::FaceControl()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

FaceControl::~FaceControl() = default;

void FaceControl::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void FaceControl::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void FaceControl::mouseUp (const juce::MouseEvent& e)
{
    if (getLocalBounds().contains (e.getPosition()))
        releasedInside();
}

bool FaceControl::changeFlag (bool& flag, bool value)
{
    if (flag == value)
        return false;
    flag = value;
    repaint();
    return true;
}

void FaceButton::releasedInside()
{
    // Calling an empty std::function would throw.
    if (onClick)
        onClick();
}

} // namespace lumeral::ui
