#pragma once

#include "update/UpdateChecker.h"

namespace lumeral
{

/** The update checker's configuration for this product. The endpoint and the product page
    come from the build (LUMERAL_UPDATE_ENDPOINT, LUMERAL_PRODUCT_PAGE) and are empty unless set
    there; with no endpoint a check reaches nothing. */
keldaworks::appkit::UpdateChecker::Config productUpdateConfig (const juce::String& currentVersion,
                                                               std::function<juce::PropertiesFile*()> settings);

} // namespace lumeral
