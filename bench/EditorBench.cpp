// What the face costs while nothing moves and while everything does: one editor tick with
// nothing changed and with all fourteen knobs changed (microseconds), and the real application's
// CPU use over a stretch of idle seconds on the X server in DISPLAY. Prints its figures; judges
// nothing.
//
//     bench_editor [benchmark options]
//     bench_editor --idle-cpu [--app PATH] [--seconds 10]
#include "ConsoleReport.h"
#include "editor/LumeralEditor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
const char* const kKnobIds[] = { "interval", "amount", "decay", "tone", "mix", "voiceb", "voiceblevel",
                                 "predelay", "bloom", "mod", "density", "lowcut", "duck", "output" };

void editorTickIdle (benchmark::State& state)
{
    lumeral::LumeralProcessor processor;
    lumeral::LumeralEditor editor (processor);
    editor.timerCallback();
    for (auto _ : state)
        editor.timerCallback();
}
BENCHMARK (editorTickIdle)->Unit (benchmark::kMicrosecond);

void editorTickEveryKnobChanged (benchmark::State& state)
{
    lumeral::LumeralProcessor processor;
    lumeral::LumeralEditor editor (processor);
    std::vector<juce::RangedAudioParameter*> knobs;
    for (const char* id : kKnobIds)
        knobs.push_back (processor.parameterState().getParameter (id));
    int turn = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ++turn;
        for (size_t i = 0; i < knobs.size(); ++i)
            knobs[i]->setValueNotifyingHost ((float) ((turn + (int) i) % 2 == 0 ? 0.3 : 0.7));
        state.ResumeTiming();
        editor.timerCallback();
    }
}
BENCHMARK (editorTickEveryKnobChanged)->Unit (benchmark::kMicrosecond);

/** User and system time of a process so far, in seconds (from /proc); negative when unknown. */
double cpuSecondsOf (int pid)
{
    std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
    std::string line;
    if (! std::getline (stat, line))
        return -1.0;
    // The fields after the command name, which is in brackets and may hold blanks.
    const auto close = line.rfind (')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream rest (line.substr (close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
    {
        if (i == 14)
            utime = std::stoull (field);
        if (i == 15)
            stime = std::stoull (field);
    }
    return (double) (utime + stime) / (double) sysconf (_SC_CLK_TCK);
}

int idleCpu (const juce::String& app, double seconds)
{
    const std::string path = app.toStdString();
    char* const args[] = { const_cast<char*> (path.c_str()), nullptr };
    pid_t pid = -1;
    if (posix_spawn (&pid, path.c_str(), nullptr, nullptr, args, environ) != 0)
    {
        std::printf ("could not start %s\n", path.c_str());
        return 1;
    }

    juce::Thread::sleep (4000);  // start-up, the first paint and the face's start-up actions
    const double before = cpuSecondsOf (pid);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    juce::Thread::sleep ((int) (seconds * 1000.0));
    const double after = cpuSecondsOf (pid);
    const double wall = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    const bool stillRunning = waitpid (pid, nullptr, WNOHANG) == 0;

    kill (pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid (pid, nullptr, WNOHANG) == 0; ++i)
        juce::Thread::sleep (100);
    if (waitpid (pid, nullptr, WNOHANG) == 0)
    {
        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);
    }

    if (! stillRunning || before < 0.0 || after < 0.0)
        std::printf ("idle application: no CPU figures (it %s)\n", stillRunning ? "gave none" : "ended early");
    else
        std::printf ("idle application: %.1f %% of one core over %.1f s (%.3f s of CPU), nothing moving on the face\n",
                     100.0 * (after - before) / wall, wall, after - before);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // The editor keeps its zoom and the GL guard its records in the user's folders: the runs here
    // use a folder of their own.
    char folder[] = "/tmp/lumeral-bench-editor.XXXXXX";
    if (mkdtemp (folder) != nullptr)
    {
        setenv ("HOME", folder, 1);
        setenv ("XDG_CONFIG_HOME", folder, 1);
    }

    juce::String app = LUMERAL_APP_PATH;
    double seconds = 10.0;
    bool cpu = false;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String a (argv[i]);
        if (a == "--idle-cpu")
            cpu = true;
        else if (a == "--app" && i + 1 < argc)
            app = argv[++i];
        else if (a == "--seconds" && i + 1 < argc)
            seconds = juce::String (argv[++i]).getDoubleValue();
    }

    int result = 0;
    if (cpu)
    {
        result = idleCpu (app, seconds);
    }
    else
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        lumeral::bench::ConsoleReport report;
        result = lumeral::bench::runBenchmarks (argc, argv, report);
    }
    juce::File (folder).deleteRecursively();
    return result;
}
