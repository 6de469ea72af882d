#pragma once

#include "editor/ui/FaceControl.h"

namespace lumeral::ui
{

/** The header's toothed wheel that opens the setup menu. */
class GearButton : public FaceButton
{
public:
    void paint (juce::Graphics&) override;
};

} // namespace lumeral::ui
