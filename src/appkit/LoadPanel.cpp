// STAND-IN: see LoadPanel.h.
#include "appkit/LoadPanel.h"

namespace keldaworks::appkit
{

void openLoadPanel (juce::Component&)
{
}

} // namespace keldaworks::appkit
