#pragma once

// STAND-IN for the DSP-load panel, until the badges and panels arrive: its name and the call
// that opens it, which opens nothing yet.

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit
{

/** Opens the DSP-load panel over `editor`, pointing at its latency badge (stand-in: nothing
    opens). */
void openLoadPanel (juce::Component& editor);

} // namespace keldaworks::appkit
