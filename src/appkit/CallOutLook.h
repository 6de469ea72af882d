#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit
{

/** A look for the components that open the kit's call-out panels: the boxes take their target's
    look, and with this one they stand in the kit's panel colours (a dark panel with a faint
    violet edge) instead of JUCE's grey-blue. Everything else is JUCE's V4 look. */
class CallOutLook : public juce::LookAndFeel_V4
{
public:
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path& outline, juce::Image& shadow) override;
};

} // namespace keldaworks::appkit
