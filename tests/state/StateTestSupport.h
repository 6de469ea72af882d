#pragma once

#include "processor/LumeralProcessor.h"

#include <functional>
#include <memory>
#include <vector>

namespace statetest
{

using lumeral::LumeralProcessor;
using lumeral::Workspace;

float plain (LumeralProcessor& p, const char* id);

/** Sets a value as a host would: no gesture, nothing the workspace hears of. */
void setPlain (LumeralProcessor& p, const char* id, float plainValue);

/** A knob drag: one gesture from mouse-down to mouse-up. */
void drag (Workspace& w, const char* id, float plainValue);

/** One mouse-wheel step, as a knob makes it: the value callback, then the change bracketed
    by the parameter's own gesture. */
void wheelStep (lumeral::params::Handle& h, float plainValue);

void ticks (Workspace& w, int count);

/** What the editor would show: every parameter's text, the flags, bypass and the register. */
juce::String describe (LumeralProcessor& p);

juce::MemoryBlock saved (LumeralProcessor& p);
void restore (LumeralProcessor& p, const juce::MemoryBlock& bytes);
/** Restores each state in turn on a thread that is not the message thread, as a host may. */
void restoreFromAnotherThread (LumeralProcessor& p, const std::vector<juce::MemoryBlock>& states);

juce::MemoryBlock binaryOf (const juce::XmlElement& xml);
juce::MemoryBlock binaryOf (const juce::String& xmlText);
std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& bytes);

/** A processor with something in every corner of its state: A active and edited, B and C
    filled, a preset name, the view flags away from their defaults and bypass on. */
std::unique_ptr<LumeralProcessor> busyProcessor();

/** Holds what a workspace posts to the message thread instead of posting it. */
struct HeldPosts
{
    explicit HeldPosts (Workspace& w, bool accept = true);
    std::vector<std::function<void()>> posted;
};

/** Runs the message loop in short slices until `done` or a generous number of slices. */
bool pumpUntil (const std::function<bool()>& done);

} // namespace statetest
