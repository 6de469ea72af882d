#include "appkit/ProcessProbe.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace keldaworks::appkit
{

namespace
{
    // The executable behind /proc/<pid>/exe as device and inode, so a rename or a link to the
    // same file still compares equal; false when the link cannot be followed.
    bool executableIdentity (const std::string& procExe, dev_t& device, ino_t& inode)
    {
        struct stat info {};
        if (::stat (procExe.c_str(), &info) != 0)
            return false;
        device = info.st_dev;
        inode = info.st_ino;
        return true;
    }
}

int ProcessProbe::currentId()
{
    return static_cast<int> (::getpid());
}

bool ProcessProbe::isOurProgramRunning (int pid)
{
    if (pid <= 0)
        return false;

    if (::kill (static_cast<pid_t> (pid), 0) != 0 && errno != EPERM)
        return false;

    dev_t ownDevice {}, otherDevice {};
    ino_t ownInode {}, otherInode {};
    if (! executableIdentity ("/proc/self/exe", ownDevice, ownInode))
        return true; // no /proc to ask: an existing id is the best answer there is

    if (! executableIdentity ("/proc/" + std::to_string (pid) + "/exe", otherDevice, otherInode))
    {
        // Another user's process hides its executable; one of ours never does. A zombie has
        // no executable left either, and it is gone as far as GL is concerned.
        return false;
    }

    return ownDevice == otherDevice && ownInode == otherInode;
}

} // namespace keldaworks::appkit
