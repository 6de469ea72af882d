// libFuzzer target for the outside bytes that reach the processor's state: state blobs and files,
// stored state text and whole settings files. Built with clang under AddressSanitizer and
// UndefinedBehaviorSanitizer, our sources and JUCE's core and data-structure modules (XML, value
// trees, settings files) instrumented. With LUMERAL_FUZZ_SEEDS set it first writes real states
// and settings files into that folder, to start from.

#include "StateInputChecks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace
{
// Never destroyed: the fuzzer ends the process from inside its loop.
juce::ScopedJuceInitialiser_GUI* juceRunning = nullptr;
statefuzz::StateInputChecks* checks = nullptr;

/** A home folder of the run's own (below TMPDIR), so that no settings of the user are touched. */
void isolateHome()
{
    auto pattern = (std::filesystem::temp_directory_path() / "lumeral-state-fuzz-XXXXXX").string();
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot make a home folder");
    ::setenv ("HOME", pattern.c_str(), 1);
    ::setenv ("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    isolateHome();
    juceRunning = new juce::ScopedJuceInitialiser_GUI();
    if (const char* seeds = std::getenv ("LUMERAL_FUZZ_SEEDS"); seeds != nullptr && *seeds != 0)
        statefuzz::StateInputChecks::writeSeeds (juce::File (seeds));
    checks = new statefuzz::StateInputChecks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    checks->run (data, size, [] (const char* what)
    {
        std::fprintf (stderr, "property broken: %s\n", what);
        std::abort();
    });
    return 0;
}
