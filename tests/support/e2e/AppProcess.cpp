/*
 * Starts a program with posix_spawn and follows it until its exit has been collected. The
 * constructor prepares redirections, signal defaults, process group, arguments and environment;
 * after that, pid and status carry the state. A pid of -1 means the spawn failed, a status of -1
 * that no exit has been collected. Both isRunning and kill collect it through waitpid, and signal
 * and signalGroup send nothing once status is set.
 */
#include "AppProcess.h"

#include <algorithm>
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

namespace
{
/** The test's environment with the launch's changes. */
std::vector<std::string> environmentFor (const AppProcess::Launch& launch)
{
    const auto nameOf = [] (const std::string& entry) { return entry.substr (0, entry.find ('=')); };
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry (*e);
        const auto name = nameOf (entry);
        const auto replaced = [&] (const std::string& other) { return nameOf (other) == name; };
        // Drops an inherited entry whose name is set or unset by the launch: HOME=/a goes when the
        // launch has HOME=/b. A name in both lists ends up set, because the launch's entries are
        // appended unfiltered.
        if (std::none_of (launch.setEnvironment.begin(), launch.setEnvironment.end(), replaced)
            && std::find (launch.unsetEnvironment.begin(), launch.unsetEnvironment.end(), name) == launch.unsetEnvironment.end())
            entries.push_back (entry);
    }
    entries.insert (entries.end(), launch.setEnvironment.begin(), launch.setEnvironment.end());
    return entries;
}

// The pointers refer into the given strings, which must stay alive and unchanged until the spawn.
// The final null marks the end of the array.
std::vector<char*> pointersTo (std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back (s.data());
    pointers.push_back (nullptr);
    return pointers;
}
} // namespace

AppProcess::AppProcess (const std::string& binary, const std::string& logFile) : AppProcess (binary, logFile, Launch())
{
}

AppProcess::AppProcess (const std::string& binary, const std::string& logFile, const Launch& launch)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // File actions run in the order added, so descriptor 1 must already be the log when 2 is
    // duplicated from it.
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);

    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    sigset_t defaults;
    sigemptyset (&defaults);
    // A signal ignored by the parent would otherwise stay ignored across exec.
    sigaddset (&defaults, SIGINT);
    sigaddset (&defaults, SIGTERM);
    posix_spawnattr_setsigdefault (&attributes, &defaults);
    short flags = POSIX_SPAWN_SETSIGDEF;
    if (launch.ownProcessGroup)
    {
        // Group 0 makes the child's own pid the group id, which is why -pid addresses the group
        // elsewhere.
        posix_spawnattr_setpgroup (&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags (&attributes, flags);

    std::vector<std::string> arguments { binary };
    arguments.insert (arguments.end(), launch.arguments.begin(), launch.arguments.end());
    auto environment = environmentFor (launch);
    auto argv = pointersTo (arguments);
    auto envp = pointersTo (environment);
    if (posix_spawn (&pid, binary.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0)
        pid = -1;
    leadsGroup = pid > 0 && launch.ownProcessGroup;
    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);
}

AppProcess::~AppProcess()
{
    if (isRunning())
        kill();
    else if (leadsGroup)
        ::kill (-pid, SIGKILL); // what the child left behind in its group
}

// Callers must have just seen isRunning return true: with a pid of -1, the system call would
// address every process the user may signal. The blocking waitpid then leaves no zombie.
void AppProcess::kill()
{
    ::kill (leadsGroup ? -pid : pid, SIGKILL);
    ::waitpid (pid, &status, 0);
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
    // Zero means no change yet. A waitpid error counts as not running but leaves status at -1,
    // which waitForExit reports as -1.
    return r == 0;
}

void AppProcess::signal (int sig) const
{
    if (pid > 0 && status == -1)
        ::kill (pid, sig);
}

void AppProcess::signalGroup (int sig) const
{
    if (leadsGroup && status == -1)
        ::kill (-pid, sig);
}

int AppProcess::waitForExit (double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
    while (isRunning())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill();
            return -1;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    if (status == -1)
        return -1;
    if (WIFEXITED (status))
        return WEXITSTATUS (status);
    // A child ended by SIGTERM (15) gives 143.
    if (WIFSIGNALED (status))
        return 128 + WTERMSIG (status);
    return -1;
}

} // namespace lumeral::testing
