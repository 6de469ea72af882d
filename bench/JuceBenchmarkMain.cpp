// The main of the benchmarks that use JUCE: the library is started for the whole run, as the
// application does, before any benchmark builds a processor.
#include "ConsoleReport.h"

#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    lumeral::bench::ConsoleReport report;
    return lumeral::bench::runBenchmarks (argc, argv, report);
}
