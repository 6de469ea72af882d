#pragma once

#include "editor/ui/FaceControl.h"

namespace lumeral::ui
{

/** The bypass button: a power symbol that glows warm while its lamp is lit (bypass on). */
class PowerButton : public FaceButton
{
public:
    /** Lights or darkens the lamp; repaints and returns true only when it changed. */
    bool setLit (bool isLit) { return changeFlag (lit, isLit); }
    bool isLit() const noexcept { return lit; }

    void paint (juce::Graphics&) override;

private:
    bool lit = false;
};

} // namespace lumeral::ui
