#pragma once

// Every way outside bytes reach the processor's state, with the properties each way must keep.
// Shared by the fuzz target and by the state tests, which replay every input the fuzzer ever
// broke a property with.

#include "appkit/DamagedSettings.h"
#include "processor/LumeralProcessor.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace statefuzz
{

/** Called with a short description when a property is broken. */
using Broken = std::function<void (const char* what)>;

class StateInputChecks
{
public:
    /** Needs JUCE's message manager on this thread, and a home folder of the run's own (the
        settings route writes files below it). */
    StateInputChecks();
    ~StateInputChecks();

    /** Hands the bytes to every entry point in turn:
        - as processor state: a refused state changes nothing; an accepted one survives a block,
          its save is readable, and restoring that save over a busy state and saving again
          changes nothing; a state that carries a live state saves the same whether it was
          restored over the defaults or over a busy state;
        - as stored state text, read as UTF-8 and (when it divides) as UTF-32 characters of any
          value: decoding never goes wrong and yields exactly the count it claims;
        - as a settings file: opened through the kit's helper (a damaged file is set aside, never
          read), its stored state and device set-up taken as the holder takes them, and saved
          again (which runs every value through JUCE's parser once more) into a file that passes
          its own check. */
    void run (const std::uint8_t* data, std::size_t size, const Broken& broken);

    /** Real states to start the fuzzer from: the defaults, each factory preset, and a processor
        with every register filled; as state bytes and inside settings files. */
    static void writeSeeds (const juce::File& folder);

private:
    void checkRestore (const void* data, std::size_t size, const Broken& broken);
    void checkStoredText (const std::uint8_t* data, std::size_t size, const Broken& broken);
    void checkSettingsFile (const std::uint8_t* data, std::size_t size, const Broken& broken);

    std::unique_ptr<lumeral::LumeralProcessor> restored, again;
    juce::MemoryBlock baseline, busyBaseline;
    juce::AudioBuffer<float> block;
    juce::File folder;
    int damagedFiles = 0;
    keldaworks::appkit::DamagedSettingsNotifier previousNotifier;
};

} // namespace statefuzz
