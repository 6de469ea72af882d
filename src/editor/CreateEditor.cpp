// The processor makes its editor here, so the processor's own sources never include the face.
#include "editor/LumeralEditor.h"

namespace lumeral
{

juce::AudioProcessorEditor* LumeralProcessor::createEditor()
{
    return new LumeralEditor (*this);
}

} // namespace lumeral
