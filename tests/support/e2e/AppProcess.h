#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace lumeral::testing
{

/** The application binary (or a script that starts it) run as a child process with the test's
    environment, its output going to a log file. SIGINT and SIGTERM start out with their default
    action in the child, as from a terminal, whatever the test process does with them. The
    destructor kills a child that is still running (its whole process group when it has one). */
class AppProcess
{
public:
    /** How the child is started beyond the test's own environment. */
    struct Launch
    {
        std::vector<std::string> arguments;
        /** "NAME=value" entries that replace or add to the environment. */
        std::vector<std::string> setEnvironment;
        std::vector<std::string> unsetEnvironment;
        /** A process group of its own, led by the child, as a terminal gives a job. */
        bool ownProcessGroup = false;
    };

    AppProcess (const std::string& binary, const std::string& logFile);
    AppProcess (const std::string& binary, const std::string& logFile, const Launch& launch);
    ~AppProcess();

    bool started() const noexcept { return pid > 0; }
    pid_t processId() const noexcept { return pid; }
    /** Whether the child still runs (reaps it when it has ended). */
    bool isRunning();
    void signal (int sig) const;
    /** Sends `sig` to every process of the child's own group, as a Ctrl-C in a terminal does. */
    void signalGroup (int sig) const;
    /** Waits up to `seconds` for the child to end; its exit code, 128 + signal number when a
        signal ended it, or -1 when it was still running (then it is killed). */
    int waitForExit (double seconds);

    AppProcess (const AppProcess&) = delete;
    AppProcess& operator= (const AppProcess&) = delete;

private:
    void kill();

    pid_t pid = -1;
    bool leadsGroup = false;
    int status = -1;
};

} // namespace lumeral::testing
