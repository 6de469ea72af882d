#include "processor/Workspace.h"

namespace lumeral
{

Workspace::Workspace (juce::AudioProcessor& owner, juce::AudioProcessorValueTreeState& state)
    : processor (owner), parameters (state)
{
}

void Workspace::save (juce::MemoryBlock& destination)
{
    juce::ValueTree root ("LumeralState");
    root.setProperty ("version", 1, nullptr);
    root.setProperty ("showVoiceB", showVoiceB.load(), nullptr);
    root.setProperty ("showBloom", showBloom.load(), nullptr);
    root.setProperty ("showDuck", showDuck.load(), nullptr);
    root.setProperty ("pro", pro.load(), nullptr);
    root.appendChild (parameters.copyState(), nullptr);
    if (auto xml = root.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

void Workspace::restore (const void* data, int sizeInBytes)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr)
        return;
    const auto root = juce::ValueTree::fromXml (*xml);
    if (! root.hasType ("LumeralState"))
        return;

    showVoiceB = static_cast<bool> (root.getProperty ("showVoiceB", false));
    showBloom = static_cast<bool> (root.getProperty ("showBloom", true));
    showDuck = static_cast<bool> (root.getProperty ("showDuck", true));
    pro = static_cast<bool> (root.getProperty ("pro", false));
    const auto live = root.getChildWithName (parameters.state.getType());
    if (live.isValid())
        parameters.replaceState (live.createCopy());
}

} // namespace lumeral
