#pragma once

#include <string>
#include <sys/types.h>

namespace lumeral::testing
{

/** The application binary run as a child process with the test's environment, its output
    going to a log file. The destructor kills a child that is still running. */
class AppProcess
{
public:
    AppProcess (const std::string& binary, const std::string& logFile);
    ~AppProcess();

    bool started() const noexcept { return pid > 0; }
    /** Whether the child still runs (reaps it when it has ended). */
    bool isRunning();
    void signal (int sig) const;
    /** Waits up to `seconds` for the child to end; its exit code, 128 + signal number when a
        signal ended it, or -1 when it was still running (then it is killed). */
    int waitForExit (double seconds);

    AppProcess (const AppProcess&) = delete;
    AppProcess& operator= (const AppProcess&) = delete;

private:
    pid_t pid = -1;
    int status = -1;
};

} // namespace lumeral::testing
