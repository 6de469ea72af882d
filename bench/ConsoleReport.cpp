/*
 * Catches the library's header as text to swap one line of it, and carries a benchmark main from
 * command line to exit code.
 */
#include "ConsoleReport.h"

#include <cstring>
#include <sstream>
#include <string>

namespace lumeral::bench
{

bool ConsoleReport::ReportContext (const Context& context)
{
    auto& out = GetErrorStream();
    std::ostringstream header;
    // The base class writes its header to the error stream, which is a string for this one call;
    // the real stream must be back before `header` goes out of scope.
    SetErrorStream (&header);
    const bool ok = ConsoleReporter::ReportContext (context);
    SetErrorStream (&out);

    std::istringstream lines (header.str());
    for (std::string line; std::getline (lines, line);)
    {
#ifdef NDEBUG
        if (line.find ("Library was built as DEBUG") != std::string::npos)
        {
            out << "Timed: this project's optimised build (the library's own DEBUG note is about Debian's package)\n";
            continue;
        }
#endif
        out << line << '\n';
    }
    return ok;
}

int runBenchmarks (int argc, char** argv, benchmark::BenchmarkReporter& console)
{
    // Looked up before Initialize takes its own flags out of argv. The prefix is 19 characters
    // long, so "--benchmark_format=json" compares "json" and sets this.
    bool otherFormat = false;
    for (int i = 1; i < argc; ++i)
        otherFormat = otherFormat
                      || (std::strncmp (argv[i], "--benchmark_format=", 19) == 0 && std::strcmp (argv[i] + 19, "console") != 0);

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    if (otherFormat)
        benchmark::RunSpecifiedBenchmarks();
    else
        benchmark::RunSpecifiedBenchmarks (&console);
    benchmark::Shutdown();
    return 0;
}

} // namespace lumeral::bench
