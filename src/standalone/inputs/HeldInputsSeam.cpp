/*
 * Passes an editor's calls on to the one live picker, looked up through Picker::instance each
 * time, so the seam itself holds no state. start creates that picker; while none exists, the other
 * calls return empty values or do nothing.
 */
#include "standalone/inputs/HeldInputsSeam.h"

#include "standalone/StandalonePluginHolder.h"
#include "standalone/inputs/HeldInputsPicker.h"
#include "standalone/inputs/LumeralInputs.h"

namespace lumeral
{

namespace
{
using keldaworks::appkit::standalone_inputs_held::PickKind;
using keldaworks::appkit::standalone_inputs_held::StandaloneInputs;
using Picker = StandaloneInputs::Picker;
} // namespace

void HeldInputsSeam::start (keldaworks::appkit::InputListStyle style)
{
    // Later editors stop here, so the style given by the first successful start stays in force.
    if (Picker::instance != nullptr)
        return;
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr)
        return;
    // Owned by JUCE's shutdown list (the picker is DeletedAtShutdown), so it outlives every editor;
    // it installs itself into the holder under the audio callback lock.
    new Picker (holder, heldInputsConfig (std::move (style)));
}

bool HeldInputsSeam::hasPicker() const
{
    return Picker::instance != nullptr;
}

int HeldInputsSeam::numInputs() const
{
    return Picker::instance != nullptr ? Picker::instance->getNumInputs() : 0;
}

HeldInputsSeam::Pick HeldInputsSeam::published() const
{
    if (Picker::instance == nullptr)
        return {};
    const auto& pick = Picker::instance->getPublished();
    // Translates the picker's kind into the seam's own enum; whatever is neither summed nor pair
    // becomes single.
    const auto shape = pick.kind == PickKind::summed ? PickShape::summed
                     : pick.kind == PickKind::pair   ? PickShape::pair
                                                     : PickShape::single;
    return { shape, pick.first, pick.second };
}

void HeldInputsSeam::addTo (juce::PopupMenu& menu, bool upperCaseHints)
{
    if (Picker::instance != nullptr)
        Picker::instance->addTo (menu, upperCaseHints);
}

void installHeldInputsSeam()
{
    // The static object outlives the call, which the pointer passed to install needs, and repeated
    // calls install the same one.
    static HeldInputsSeam seam;
    keldaworks::appkit::InputPickerSeam::install (&seam);
}

} // namespace lumeral
