/*
 * Carries a signal to the message thread through a pipe: the handler writes, `drain` empties the
 * pipe and calls `onQuit`.
 */
#include "standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace lumeral::standalone
{

namespace
{
std::atomic<int> signalWriteFd { -1 };
struct sigaction previousInt {}, previousTerm {};

extern "C" void onQuitSignal (int)
{
    // `write` may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const int fd = signalWriteFd.load();
    if (fd >= 0)
    {
        const char byte = 'q';
        [[maybe_unused]] const auto written = ::write (fd, &byte, 1);
    }
    errno = savedErrno;
}
} // namespace

QuitSignals::QuitSignals (std::function<void()> onQuitRequested) : onQuit (std::move (onQuitRequested))
{
    int fds[2];
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the read loop in
    // `drain` ends once the pipe is empty.
    if (::pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readFd = fds[0];
    writeFd = fds[1];
    // Set before the handlers go in, so that the first signal already finds the pipe.
    signalWriteFd.store (writeFd);

    juce::LinuxEventLoop::registerFdCallback (readFd, [this] (int) { drain(); });

    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction (SIGINT, &action, &previousInt);
    ::sigaction (SIGTERM, &action, &previousTerm);
}

QuitSignals::~QuitSignals()
{
    if (readFd < 0)
        return;
    ::sigaction (SIGINT, &previousInt, nullptr);
    ::sigaction (SIGTERM, &previousTerm, nullptr);
    // Cleared before the pipe closes, since its number could be reused.
    signalWriteFd.store (-1);
    juce::LinuxEventLoop::unregisterFdCallback (readFd);
    ::close (readFd);
    ::close (writeFd);
}

void QuitSignals::drain()
{
    char bytes[64];
    bool any = false;
    while (::read (readFd, bytes, sizeof (bytes)) > 0)
        any = true;
    // Several signals before the loop came round still ask for one quit.
    if (any && onQuit)
        onQuit();
}

} // namespace lumeral::standalone
