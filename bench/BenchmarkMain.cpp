// The main of the benchmarks that need no JUCE.
#include "ConsoleReport.h"

int main (int argc, char** argv)
{
    lumeral::bench::ConsoleReport report;
    return lumeral::bench::runBenchmarks (argc, argv, report);
}
