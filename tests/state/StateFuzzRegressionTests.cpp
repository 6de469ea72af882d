// Every input that once broke a property of the state fuzzer (or crashed, hung or overflowed it)
// is kept in fuzz/regressions and replayed here through the same checks.
#include "fuzz/StateInputChecks.h"

#include <gtest/gtest.h>

TEST (StateFuzzRegressions, EveryInputTheFuzzerEverBrokeKeepsItsProperties)
{
    const juce::File folder (LUMERAL_STATE_FUZZ_REGRESSIONS);
    auto inputs = folder.findChildFiles (juce::File::findFiles, false);
    inputs.sort(); // one order every time: the checks' processors carry over from one input to the next
    ASSERT_FALSE (inputs.isEmpty()) << folder.getFullPathName();

    statefuzz::StateInputChecks checks;
    for (const auto& input : inputs)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (input.loadFileAsData (bytes));
        // Twice, as the fuzzer may: its processors live on from one input to the next, and it
        // runs an input again when it looks for leaks.
        for (int run = 1; run <= 2; ++run)
            checks.run (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize(),
                        [&input, run] (const char* what) { ADD_FAILURE() << input.getFileName() << " (run " << run << "): " << what; });
    }
}
