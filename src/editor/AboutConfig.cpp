#include "editor/AboutConfig.h"

#include "appkit/Theme.h"
#include "editor/LumeralProduct.h"

// Settings of the build; empty (or 0) unless the build sets them.
#ifndef LUMERAL_SITE_URL
 #define LUMERAL_SITE_URL ""
#endif
#ifndef LUMERAL_BUILD_COMMIT
 #define LUMERAL_BUILD_COMMIT ""
#endif
#ifndef LUMERAL_BUILD_DATE
 #define LUMERAL_BUILD_DATE 0
#endif
#ifndef LUMERAL_DSP_NAME
 #define LUMERAL_DSP_NAME "lumeral-dsp"
#endif
#ifndef LUMERAL_DSP_STAMP
 #define LUMERAL_DSP_STAMP ""
#endif
#ifndef LUMERAL_DONATION_LABEL
 #define LUMERAL_DONATION_LABEL ""
#endif
#ifndef LUMERAL_DONATION_URL
 #define LUMERAL_DONATION_URL ""
#endif

namespace lumeral
{

namespace theme = keldaworks::appkit::theme;
using keldaworks::appkit::ProductInfo;
using keldaworks::appkit::VersionBadge;

juce::String buildPlatform()
{
#if JUCE_WINDOWS
    return "Windows";
#elif JUCE_MAC
    return "macOS";
#elif JUCE_LINUX
    return "Linux";
#else
    return "unknown";
#endif
}

juce::String buildArchitecture()
{
#if defined(__x86_64__) || defined(_M_X64)
    return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return "arm64";
#elif defined(__i386__) || defined(_M_IX86)
    return "x86";
#else
    return "unknown";
#endif
}

VersionBadge::Config aboutConfig()
{
    VersionBadge::Config c;
    const auto& product = productInfo();

    c.productName = {};
    c.byline = "by Tallowmere";
    const auto page = ProductInfo::text (product.page);
    if (page.isNotEmpty())
        c.pageUrl = page + "?utm_source=" + ProductInfo::text (product.key) + "&utm_medium=plugin";
    c.siteUrl = LUMERAL_SITE_URL;
    c.buildCommit = LUMERAL_BUILD_COMMIT;
    c.buildDate = (juce::int64) LUMERAL_BUILD_DATE;
    c.buildDirty = false;
    c.platform = buildPlatform();
    c.architecture = buildArchitecture();
    c.buildNote = {};
    c.subtitle = {};

    const juce::String dspStamp = LUMERAL_DSP_STAMP;
    if (dspStamp.isNotEmpty())
        c.components.push_back ({ LUMERAL_DSP_NAME, dspStamp, {}, {}, {} });
    c.components.push_back ({ "JUCE", juce::SystemStats::getJUCEVersion().fromFirstOccurrenceOf (" ", false, false), {}, {}, {} });

    c.product = product;
    c.markColour = theme::lilacBright;
    c.markColour2 = juce::Colours::white;
    c.colours = { theme::accent, theme::accentSoft, theme::warm, theme::text, theme::bgPanel };
    c.footnote = {};
    c.donationPrompt = "Like the app?";
    c.donationLabel = LUMERAL_DONATION_LABEL;
    c.donationUrl = LUMERAL_DONATION_URL;
    return c;
}

} // namespace lumeral
