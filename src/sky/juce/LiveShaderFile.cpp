#include "sky/juce/LiveShaderFile.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumeral::sky
{

LiveShaderFile::Access LiveShaderFile::fileSystem()
{
    Access a;
    a.now = []
    {
        using namespace std::chrono;
        return duration<double> (steady_clock::now().time_since_epoch()).count();
    };
    a.writeTime = [] (const std::string& path) -> std::optional<int64_t>
    {
        std::error_code error;
        const auto time = std::filesystem::last_write_time (path, error);
        if (error)
            return std::nullopt;
        return static_cast<int64_t> (time.time_since_epoch().count());
    };
    a.read = [] (const std::string& path) -> std::optional<std::string>
    {
        std::error_code error;
        if (! std::filesystem::is_regular_file (path, error) || error)
            return std::nullopt;
        const auto size = std::filesystem::file_size (path, error);
        if (error || size > maxBytes)
            return std::nullopt;
        std::ifstream in (path, std::ios::binary);
        if (! in)
            return std::nullopt;
        std::string text;
        text.reserve (static_cast<std::size_t> (size));
        // The cap holds even when the file grew since its size was asked.
        std::istreambuf_iterator<char> it (in), end;
        for (; it != end && text.size() <= maxBytes; ++it)
            text.push_back (*it);
        if (text.size() > maxBytes)
            return std::nullopt;
        return text;
    };
    return a;
}

LiveShaderFile::LiveShaderFile (Access accessToUse) : access (std::move (accessToUse)) {}

void LiveShaderFile::reset (std::string path)
{
    liveFile = std::move (path);
    liveWriteTime = -1;
    livePolled = -1.0;
    refused = false;
}

std::optional<std::string> LiveShaderFile::poll()
{
    refused = false;
    if (liveFile.empty())
        return std::nullopt;
    const double now = access.now();
    if (livePolled >= 0.0 && now - livePolled < pollInterval)
        return std::nullopt;
    livePolled = now;

    const auto time = access.writeTime (liveFile);
    if (! time || *time == liveWriteTime)
        return std::nullopt;
    // Remembered before reading, so a file that cannot be read is not retried until it changes.
    liveWriteTime = *time;
    auto text = access.read (liveFile);
    refused = ! text.has_value();
    return text;
}

} // namespace lumeral::sky
