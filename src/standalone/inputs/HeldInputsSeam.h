#pragma once

#include "appkit/InputPickerSeam.h"

namespace lumeral
{

/** The standalone application's side of the input-picker seam: it creates the process's one
    held-inputs picker for the holder (with this product's configuration and the editor's style)
    and hands the editor the picker's pick, input count and menu rows. */
class HeldInputsSeam final : public keldaworks::appkit::InputPickerSeam
{
public:
    void start (keldaworks::appkit::InputListStyle style) override;
    bool hasPicker() const override;
    int numInputs() const override;
    Pick published() const override;
    void addTo (juce::PopupMenu& menu, bool upperCaseHints) override;
};

/** Installs the application's one seam (a process-wide object) for its editors. */
void installHeldInputsSeam();

} // namespace lumeral
