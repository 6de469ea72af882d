// STAND-IN for the sky's choice and status, until the sky choice arrives: the operations'
// names and the least the frame needs of them. No sky is built, so the face's backdrop is the
// theme's editor background; the editor's own timer drives the tick at 30 Hz.
#include "editor/LumeralEditor.h"

namespace lumeral
{

void LumeralEditor::buildSky (bool)
{
    gpuHost.detach();
    if (skyView != nullptr)
    {
        canvas.removeChildComponent (skyView.get());
        skyView = nullptr;
    }
    if (skyPictures != nullptr)
    {
        removeChildComponent (skyPictures.get());
        skyPictures = nullptr;
    }

    if (gpuHost.isLive() && gpuHost.isPacing())
        stopTimer();
    else if (! isTimerRunning())
        startTimerHz (30);

    statusTime = 0.0;
    statusFrames = 0;
    repaint();
}

bool LumeralEditor::skyForcedToPictures() const
{
    return env.variable ("LUMERAL_SKY").equalsIgnoreCase ("pictures");
}

void LumeralEditor::skyStatus()
{
    statusTime = env.nowMs();
    statusFrames = 0;
    tipArea.setTooltip ({});
}

} // namespace lumeral
