#pragma once

#include "appkit/VersionBadge.h"

namespace lumeral::testing
{

/** The product record of a product like this one, with no page address. */
inline const keldaworks::appkit::ProductInfo& testProduct()
{
    static const keldaworks::appkit::ProductInfo record { "Tallowmere", "Lumeral", "lumeral", "", "lumeral", "Lumeral", "",
                                                          0xff9778ff };
    return record;
}

/** An about record with the product, a build (commit c0ffee1, 18 December 2025 01:21:23 UTC) on
    Linux x86_64 and one library, JUCE v9.0.5. */
inline keldaworks::appkit::VersionBadge::Config testAboutConfig()
{
    keldaworks::appkit::VersionBadge::Config c;
    c.product = testProduct();
    c.buildCommit = "c0ffee1";
    c.buildDate = 20251218012123;
    c.platform = "Linux";
    c.architecture = "x86_64";
    c.components.push_back ({ "JUCE", "v9.0.5", {}, {}, {} });
    return c;
}

} // namespace lumeral::testing
