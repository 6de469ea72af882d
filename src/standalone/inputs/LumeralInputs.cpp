/*
 * Builds the picker's configuration with a settings lookup that captures nothing, so it depends
 * only on the processor passed to each call.
 */
#include "standalone/inputs/LumeralInputs.h"

#include "processor/LumeralProcessor.h"

namespace lumeral
{

keldaworks::appkit::standalone_inputs_held::StandaloneInputs::Config heldInputsConfig (keldaworks::appkit::InputListStyle style)
{
    keldaworks::appkit::standalone_inputs_held::StandaloneInputs::Config config;
    config.settingsFor = [] (juce::AudioProcessor& processor) -> juce::PropertySet*
    {
        // A processor of another type yields null, meaning no settings store.
        if (auto* ours = dynamic_cast<LumeralProcessor*> (&processor))
            return &ours->getSettings().file();
        return nullptr;
    };
    config.style = std::move (style);
    return config;
}

} // namespace lumeral
