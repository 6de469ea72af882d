/*
 * Renames an unreadable settings file out of the way and passes a report of it to the installed
 * notifier. Whether the rename worked decides both the wording of the message and whether the
 * report is limited to one per path. The notifier, the held reports and the paths already told
 * share one mutex, and notifiers run after it is released, so one may call back into these
 * functions.
 */
#include "appkit/DamagedSettings.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <set>
#include <vector>

namespace keldaworks::appkit
{

namespace
{
struct Reports
{
    std::mutex lock;
    DamagedSettingsNotifier notifier;
    std::vector<DamagedSettings> waiting;
    std::set<juce::String> toldInPlace;
};

Reports& reports()
{
    static Reports r;
    return r;
}

juce::File asideName (const juce::File& file)
{
    const auto base = file.getFileName() + ".damaged-" + juce::Time::getCurrentTime().formatted ("%Y-%m-%d");
    auto candidate = file.getSiblingFile (base);
    // exists() follows a link, so a dangling one looks like a free name; the second test keeps the
    // rename from replacing it.
    for (int n = 2; candidate.exists() || candidate.isSymbolicLink(); ++n)
        candidate = file.getSiblingFile (base + "-" + juce::String (n));
    return candidate;
}
} // namespace

juce::String DamagedSettings::title() const
{
    return "Settings could not be read";
}

juce::String DamagedSettings::message() const
{
    const auto where = "The settings file \"" + file.getFullPathName() + "\" could not be read (" + problem + ").";
    if (wasMovedAside())
        return where + " It was moved aside to \"" + keptAs.getFullPathName()
               + "\", and the settings it held start again from their defaults.";
    return where + " It could not be moved aside either: the settings it held start from their defaults,"
                   " and nothing is saved over the file while it is there.";
}

DamagedSettings setDamagedSettingsAside (const juce::File& file, const juce::String& problem)
{
    // Both paths start equal, which wasMovedAside reads as a failed move.
    DamagedSettings report { file, file, problem };
    const auto aside = asideName (file);
    // One rename in one folder: the damaged bytes are kept exactly as they were.
    if (std::rename (file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) == 0)
        report.keptAs = aside;
    reportDamagedSettings (report);
    return report;
}

DamagedSettingsNotifier setDamagedSettingsNotifier (DamagedSettingsNotifier notifier)
{
    auto& r = reports();
    std::vector<DamagedSettings> held;
    DamagedSettingsNotifier previous;
    {
        const std::lock_guard<std::mutex> hold (r.lock);
        previous = std::exchange (r.notifier, notifier);
        // Reports are taken out only for a real notifier; an empty one leaves them waiting.
        if (notifier)
            held.swap (r.waiting);
    }
    for (const auto& report : held)
        notifier (report);
    return previous;
}

void reportDamagedSettings (const DamagedSettings& report)
{
    auto& r = reports();
    DamagedSettingsNotifier notifier;
    {
        const std::lock_guard<std::mutex> hold (r.lock);
        // The path is noted even when no notifier is installed, so a held report already counts as
        // told.
        if (! report.wasMovedAside() && ! r.toldInPlace.insert (report.file.getFullPathName()).second)
            return;
        if (! r.notifier)
        {
            r.waiting.push_back (report);
            return;
        }
        notifier = r.notifier;
    }
    notifier (report);
}

} // namespace keldaworks::appkit
