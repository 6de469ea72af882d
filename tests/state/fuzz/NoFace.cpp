// The processor's editor is defined with the face (src/editor), which the state fuzzer leaves
// out: the fuzzer never opens an editor, so its processor has none.
#include "processor/LumeralProcessor.h"

juce::AudioProcessorEditor* lumeral::LumeralProcessor::createEditor()
{
    return nullptr;
}
