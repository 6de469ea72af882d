/*
 * Fills the checker's configuration with this product's fixed names, settings keys and times, and
 * adds the caller's version and settings source.
 */
#include "update/ProductUpdateConfig.h"

#ifndef LUMERAL_UPDATE_ENDPOINT
 // A build that sets this must supply a quoted string, since it is assigned as it stands.
 #define LUMERAL_UPDATE_ENDPOINT ""
#endif
#ifndef LUMERAL_PRODUCT_PAGE
 #define LUMERAL_PRODUCT_PAGE ""
#endif

namespace lumeral
{

keldaworks::appkit::UpdateChecker::Config productUpdateConfig (const juce::String& currentVersion,
                                                               std::function<juce::PropertiesFile*()> settings)
{
    keldaworks::appkit::UpdateChecker::Config c;
    c.appName = "Lumeral";
    c.currentVersion = currentVersion;
    c.settings = std::move (settings);
    c.keyLastSeen = "updateLastSeenLatest";
    c.keyLastCheck = "updateLastCheckEpoch";
    c.keyAutoCheck = "updateAutoCheck";
    // 24 * 60 * 60 * 1000 milliseconds, one day.
    c.intervalMs = 86400000;
    c.timeoutMs = 5000;
    c.productKey = "lumeral";
    c.endpointBase = LUMERAL_UPDATE_ENDPOINT;
    c.productPage = LUMERAL_PRODUCT_PAGE;
    return c;
}

} // namespace lumeral
