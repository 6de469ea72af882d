#pragma once

#include "editor/ui/FaceControl.h"

namespace lumeral::ui
{

/** The PRO on/off pill: warm with its thumb at the right and "ON" while PRO is on, violet with
    the thumb at the left and "OFF" while it is off. */
class ProSwitch : public FaceButton
{
public:
    /** Shows PRO on or off; repaints and returns true only when it changed. */
    bool setOn (bool isOn) { return changeFlag (on, isOn); }
    bool isOn() const noexcept { return on; }

    void paint (juce::Graphics&) override;

private:
    bool on = false;
};

} // namespace lumeral::ui
