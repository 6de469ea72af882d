/*
 * Fills the gear shape in one of two text colours, picked by the hover flag whose changes
 * FaceControl repaints.
 */
#include "editor/ui/GearButton.h"

#include "appkit/Theme.h"
#include "editor/ui/FaceShapes.h"

namespace lumeral::ui
{

namespace theme = keldaworks::appkit::theme;

void GearButton::paint (juce::Graphics& g)
{
    g.setColour (isHovered() ? theme::text : theme::textDim);
    g.fillPath (gearShape (getLocalBounds().toFloat()));
}

} // namespace lumeral::ui
