#pragma once

#include <string>

namespace lumeral::testing
{

/** Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for the whole test run, so no
    test reads or writes the settings of the user running it, and TMPDIR at a folder inside it,
    so the files a test makes (and the processes it starts) go with it. */
class IsolatedHome
{
public:
    IsolatedHome();
    ~IsolatedHome();

    const std::string& path() const noexcept { return folder; }

private:
    std::string folder;
};

} // namespace lumeral::testing
