#pragma once

#include <functional>

namespace lumeral::standalone
{

/** Turns SIGINT and SIGTERM into a call on the message thread, so that a signal quits the way
    the close button does (state saved first). On Linux JUCE itself would quit on SIGINT without
    the application's save path and let SIGTERM kill the process.

    The handler only writes one byte to a pipe (all a signal handler may safely do); the read end
    is watched by JUCE's event loop, which calls `onQuitRequested` on the message thread. One
    instance at a time; the previous handlers come back when it is destroyed. */
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitRequested);
    ~QuitSignals();

    /** Whether the pipe and the handlers are in place. */
    bool isActive() const noexcept { return readFd >= 0; }

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;

private:
    void drain();

    std::function<void()> onQuit;
    int readFd = -1;
    int writeFd = -1;
};

} // namespace lumeral::standalone
