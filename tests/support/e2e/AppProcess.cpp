#include "AppProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace lumeral::testing
{

AppProcess::AppProcess (const std::string& binary, const std::string& logFile)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);

    char* argv[] = { const_cast<char*> (binary.c_str()), nullptr };
    if (posix_spawn (&pid, binary.c_str(), &actions, nullptr, argv, environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy (&actions);
}

AppProcess::~AppProcess()
{
    if (isRunning())
    {
        ::kill (pid, SIGKILL);
        ::waitpid (pid, &status, 0);
    }
}

bool AppProcess::isRunning()
{
    if (pid <= 0 || status != -1)
        return false;
    int s = 0;
    const auto r = ::waitpid (pid, &s, WNOHANG);
    if (r == pid)
    {
        status = s;
        return false;
    }
    return r == 0;
}

void AppProcess::signal (int sig) const
{
    if (pid > 0 && status == -1)
        ::kill (pid, sig);
}

int AppProcess::waitForExit (double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
    while (isRunning())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    if (status == -1)
        return -1;
    if (WIFEXITED (status))
        return WEXITSTATUS (status);
    if (WIFSIGNALED (status))
        return 128 + WTERMSIG (status);
    return -1;
}

} // namespace lumeral::testing
