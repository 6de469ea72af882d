// STAND-IN: see VersionBadge.h.
#include "appkit/VersionBadge.h"

namespace keldaworks::appkit
{

VersionBadge::VersionBadge (UpdateChecker* updateChecker, Config config, const juce::String& formatName)
    : checker (updateChecker), configuration (std::move (config)), format (formatName)
{
    if (configuration.product.has_value() && configuration.productName.isEmpty())
        configuration.productName = ProductInfo::text (configuration.product->displayName);
}

void VersionBadge::showAbout (juce::Component*)
{
}

} // namespace keldaworks::appkit
