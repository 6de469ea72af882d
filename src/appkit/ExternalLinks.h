#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The one way the kit opens a link in the user's browser. JUCE's own URL::launchInDefaultBrowser
    hands the address to a shell on Linux, where "$", backticks or quotes in it would run as
    commands; here only a plain https address is opened, through xdg-open started with an
    argument vector, and anything else is refused with one line on the standard error stream.
    Message thread. */
namespace keldaworks::appkit
{

/** Starts a program from its argument vector (program first); whether it started. */
using CommandLauncher = std::function<bool (const juce::StringArray& command)>;

/** The launcher `openExternalUrl` uses: by default it starts the command as a child process, its
    output discarded. Tests replace it, so no browser opens. */
CommandLauncher& linkLauncher();

/** Opens `url` (with its query) in the default browser when it is a plain https address
    (update_rules::isLinkAddress): runs { "xdg-open", address } through `linkLauncher`. Whether
    the launcher started; false, with one line on stderr, for a refused address. */
bool openExternalUrl (const juce::URL& url);

} // namespace keldaworks::appkit
