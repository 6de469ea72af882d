#pragma once

#include "editor/ui/FaceControl.h"

namespace lumeral::ui
{

/** The full-width "PRO MODE" strip over the second row: a click opens or folds the row; its
    lamp glows orange while PRO is on and its arrow points up while the row is open. */
class ProStrip : public FaceButton
{
public:
    /** Sets the lamp (PRO on) and the arrow (the second row open or opening); repaints and
        returns true only when either changed. */
    bool setLamps (bool isProOn, bool isOpen);
    bool isProOn() const noexcept { return proOn; }
    bool isOpen() const noexcept { return open; }

    void paint (juce::Graphics&) override;

private:
    bool proOn = false;
    bool open = false;
};

} // namespace lumeral::ui
