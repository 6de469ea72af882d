/*
 * Drives a processor the way a host or a user would and reads the outcome back for the state
 * tests. Values go in straight through the parameter or through a workspace handle, and the two
 * leave different traces in the undo history. The workspace's timer callback is called by hand, so
 * a test decides how many ticks have passed. Text and byte snapshots let a test compare the state
 * before and after.
 */
#include "StateTestSupport.h"

#include <thread>

namespace statetest
{

float plain (LumeralProcessor& p, const char* id)
{
    auto* param = p.parameterState().getParameter (id);
    return param->convertFrom0to1 (param->getValue());
}

void setPlain (LumeralProcessor& p, const char* id, float plainValue)
{
    auto* param = p.parameterState().getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

void drag (Workspace& w, const char* id, float plainValue)
{
    auto h = w.handle (id);
    h.beginGesture();
    h.setValue (plainValue);
    h.endGesture();
}

void wheelStep (lumeral::params::Handle& h, float plainValue)
{
    // Telling the handle first is what sets this apart from setPlain: the step gets the control's
    // name as its label, where a bare outside change gets an empty one.
    h.notifyValueChange();
    auto* param = h.parameter();
    param->beginChangeGesture();
    param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
    param->endChangeGesture();
}

void ticks (Workspace& w, int count)
{
    for (int i = 0; i < count; ++i)
        w.timerCallback();
}

juce::String describe (LumeralProcessor& p)
{
    juce::String s;
    for (auto* id : lumeral::params::kIds)
    {
        auto* param = p.parameterState().getParameter (id);
        s << id << "=" << param->getText (param->getValue(), 32) << " ";
    }
    const auto& w = p.getWorkspace();
    s << "| voiceB=" << (int) w.showVoiceB.load() << " bloom=" << (int) w.showBloom.load()
      << " duck=" << (int) w.showDuck.load() << " pro=" << (int) w.pro.load()
      << " bypass=" << (int) (p.getBypassParameter()->getValue() >= 0.5f)
      << " register=" << w.compareHistory().activeRegister()
      << " preset=" << w.presetName() << "/" << w.presetIndex();
    return s;
}

juce::MemoryBlock saved (LumeralProcessor& p)
{
    juce::MemoryBlock bytes;
    p.getStateInformation (bytes);
    return bytes;
}

void restore (LumeralProcessor& p, const juce::MemoryBlock& bytes)
{
    p.setStateInformation (bytes.getData(), (int) bytes.getSize());
}

void restoreFromAnotherThread (LumeralProcessor& p, const std::vector<juce::MemoryBlock>& states)
{
    std::thread host ([&] {
        for (const auto& bytes : states)
            restore (p, bytes);
    });
    // The lambda holds p and states by reference, so the thread has to end before this returns.
    host.join();
}

juce::MemoryBlock binaryOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (xml, bytes);
    return bytes;
}

juce::MemoryBlock binaryOf (const juce::String& xmlText)
{
    const auto xml = juce::parseXML (xmlText);
    jassert (xml != nullptr);
    return binaryOf (*xml);
}

std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& bytes)
{
    return juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
}

std::unique_ptr<LumeralProcessor> busyProcessor()
{
    auto p = std::make_unique<LumeralProcessor>();
    auto& w = p->getWorkspace();
    w.loadFactoryPreset (1);
    drag (w, "decay", 6.0f);
    w.switchRegister (1);
    drag (w, "mix", 70.0f);
    w.switchRegister (2);
    drag (w, "tone", 3000.0f);
    drag (w, "predelay", 40.0f);
    // Back to A last, so that the next two drags land there and A is left active.
    w.switchRegister (0);
    drag (w, "amount", 0.25f);
    drag (w, "voiceb", 4.0f);
    w.setViewFlag (w.showVoiceB, true);
    w.setViewFlag (w.showBloom, false);
    w.setViewFlag (w.showDuck, false);
    w.setViewFlag (w.pro, true);
    p->getBypassParameter()->setValueNotifyingHost (1.0f);
    return p;
}

HeldPosts::HeldPosts (Workspace& w, bool accept)
{
    // The callback keeps this, so the object must stay in place for as long as the workspace may
    // post. With accept false the function is dropped and the workspace is told so.
    w.postToMessageThread = [this, accept] (std::function<void()> fn) {
        if (accept)
            posted.push_back (std::move (fn));
        return accept;
    };
}

bool pumpUntil (const std::function<bool()>& done)
{
    // At most 500 slices of 5 ms, about 2.5 seconds in the loop.
    for (int slice = 0; slice < 500 && ! done(); ++slice)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    return done();
}

} // namespace statetest
