/*
 * Queues damage reports under a lock and shows them together later, under the latest report's
 * title.
 */
#include "standalone/SettingsNotices.h"

#include "appkit/DamagedSettings.h"

namespace lumeral::standalone
{

SettingsNotices::SettingsNotices (Show showMessage)
    : show (std::move (showMessage))
{
    keldaworks::appkit::setDamagedSettingsNotifier ([this] (const keldaworks::appkit::DamagedSettings& report)
    {
        {
            const std::lock_guard<std::mutex> hold (lock);
            title = report.title();
            waiting.add (report.message());
        }
        triggerAsyncUpdate();
    });
}

SettingsNotices::~SettingsNotices()
{
    // Detached before the cancel, so that no later report can trigger another update.
    keldaworks::appkit::setDamagedSettingsNotifier ({});
    cancelPendingUpdate();
}

void SettingsNotices::handleAsyncUpdate()
{
    juce::String heading;
    juce::StringArray messages;
    {
        const std::lock_guard<std::mutex> hold (lock);
        heading = title;
        // The swap also empties `waiting`, so nothing is shown twice; `show` then runs without the
        // lock.
        messages.swapWith (waiting);
    }
    if (! messages.isEmpty())
        show (heading, messages.joinIntoString ("\n\n"));
}

} // namespace lumeral::standalone
