#include "appkit/ExternalLinks.h"

#include "update/Addresses.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace keldaworks::appkit
{

namespace
{
// JUCE's ChildProcess never waits for its child, so each one is kept until it has finished;
// asking a finished one whether it runs collects it, and no zombie is left behind.
bool startDetached (const juce::StringArray& command)
{
    static std::vector<std::unique_ptr<juce::ChildProcess>> running;
    running.erase (std::remove_if (running.begin(), running.end(),
                                   [] (const auto& p) { return ! p->isRunning(); }),
                   running.end());

    auto process = std::make_unique<juce::ChildProcess>();
    if (! process->start (command, 0))
        return false;
    running.push_back (std::move (process));
    return true;
}

// The refused address as it may safely appear in a log line: printable ASCII only, cut short.
std::string printable (const juce::String& text)
{
    std::string out;
    for (const auto c : text.substring (0, 200))
        out.push_back (c >= 0x20 && c < 0x7f ? (char) c : '?');
    return out;
}
} // namespace

CommandLauncher& linkLauncher()
{
    static CommandLauncher launcher = startDetached;
    return launcher;
}

bool openExternalUrl (const juce::URL& url)
{
    const auto address = url.toString (true);
    if (! update_rules::isLinkAddress (address.toStdString()))
    {
        std::fprintf (stderr, "Refused to open a link that is not a plain https address: %s\n", printable (address).c_str());
        return false;
    }
    const auto& launch = linkLauncher();
    return launch != nullptr && launch ({ "xdg-open", address });
}

} // namespace keldaworks::appkit
