#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace lumeral::sky
{

/** Watches the live shader file while the sky's look is being worked on: at most one look at the
    file's write time every half second, and its text only when that time has changed. Only a
    regular file of at most `maxBytes` is read, so a device, a pipe or a huge file named by mistake
    can neither block the frame nor fill the memory. */
class LiveShaderFile
{
public:
    static constexpr double pollInterval = 0.5;                 // seconds
    static constexpr std::uintmax_t maxBytes = 4u * 1024 * 1024;

    /** What the watcher asks of the file system and the clock; tests hand in their own. */
    struct Access
    {
        std::function<double()> now;                                           // steady seconds
        std::function<std::optional<int64_t> (const std::string&)> writeTime;  // none: unreadable
        std::function<std::optional<std::string> (const std::string&)> read;   // none: not read
    };

    /** The real steady clock and file system; `read` refuses anything but a regular file of at
        most `maxBytes`. */
    static Access fileSystem();

    explicit LiveShaderFile (Access access = fileSystem());

    /** Starts watching `path` anew (empty: off); the file is read again at the next poll. */
    void reset (std::string path);

    /** The file's text when a poll is due and the file has changed since it was last read. */
    std::optional<std::string> poll();

    /** True when the last poll found the file changed but would not read it (not a regular file,
        or too big). */
    bool lastReadRefused() const noexcept { return refused; }

    const std::string& path() const noexcept { return liveFile; }
    bool isOn() const noexcept { return ! liveFile.empty(); }

private:
    Access access;
    std::string liveFile;
    int64_t liveWriteTime = -1;
    double livePolled = -1.0;
    bool refused = false;
};

} // namespace lumeral::sky
