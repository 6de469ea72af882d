/*
 * Creates a uniquely named folder under the system's temporary directory, points the process
 * environment at it, and removes it with its contents on destruction.
 */
#include "IsolatedHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace lumeral::testing
{

IsolatedHome::IsolatedHome()
{
    const auto base = (std::filesystem::temp_directory_path() / "lumeral-test-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable, null-terminated
    // copy.
    std::vector<char> pattern (base.begin(), base.end());
    pattern.push_back ('\0');
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary home folder");
    folder = pattern.data();

    const auto config = folder + "/.config";
    const auto temporary = folder + "/tmp";
    std::filesystem::create_directories (config);
    std::filesystem::create_directories (temporary);
    ::setenv ("HOME", folder.c_str(), 1);
    ::setenv ("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv ("TMPDIR", temporary.c_str(), 1);
}

IsolatedHome::~IsolatedHome()
{
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}

} // namespace lumeral::testing
