#pragma once

// Google Benchmark's console report for our benchmarks, and the run every benchmark main makes.

#include <benchmark/benchmark.h>

namespace lumeral::bench
{

/** The library's console report with a header that tells the build being timed. Debian's
    Google Benchmark is compiled without NDEBUG, so its header says "Library was built as DEBUG.
    Timings may be affected"; that is about the library's own checks, while the timed loops are
    our code, compiled here. In an optimised build of ours the line is left out and the header
    says so instead; in a build without NDEBUG the library's warning stays. */
class ConsoleReport : public benchmark::ConsoleReporter
{
public:
    bool ReportContext (const Context& context) override;
};

/** Initialises the library with the command line, runs the benchmarks it selects, shuts down.
    The figures go to `console`, unless --benchmark_format asks for another format (then the
    library's own reporter for it is used). The exit code for main. */
int runBenchmarks (int argc, char** argv, benchmark::BenchmarkReporter& console);

} // namespace lumeral::bench
