#pragma once

#include "standalone/inputs/StandaloneInputs.h"

namespace lumeral
{

/** The held-inputs picker's configuration for this product: one layout, and the choices kept in
    the processor's product settings file. The picker outlives every editor, so nothing here
    refers to one; an editor that adapts `style` must give it functions that hold no editor
    either (plain colours, and fonts that live for the whole process). */
keldaworks::appkit::standalone_inputs_held::StandaloneInputs::Config heldInputsConfig (
    keldaworks::appkit::InputListStyle style = {});

} // namespace lumeral
