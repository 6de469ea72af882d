/*
 * Fills in the settings for the about panel and the DSP-load panel from fixed texts, the build
 * stamp, the product record and the theme. The platform and processor words are picked by
 * preprocessor macros, so they describe the binary and not the machine it runs on. aboutConfig
 * takes those words and the DSP library's label and stamp through the small functions before it.
 */
#include "editor/AboutConfig.h"

#include "appkit/MakerMark.h"
#include "appkit/Theme.h"
#include "editor/BuildStamp.h"
#include "editor/LumeralProduct.h"

namespace
{
// The DSP library's name in the build table.
constexpr const char* dspLibraryName = "lumeral-dsp";
} // namespace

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

juce::String dspLibraryLabel()
{
    return dspLibraryName;
}

juce::String dspBuildStamp()
{
    return buildstamp::dspStamp();
}

VersionBadge::Config aboutConfig()
{
    VersionBadge::Config c;
    const auto& product = productInfo();

    c.productName = {};
    c.byline = "by Tallowmere";
    const auto page = ProductInfo::text (product.page);
    // Without a page the config keeps its own pageUrl, because the query alone would make no
    // usable link.
    if (page.isNotEmpty())
        c.pageUrl = page + "?utm_source=" + ProductInfo::text (product.key) + "&utm_medium=plugin";
    c.siteUrl = keldaworks::appkit::maker::siteUrl();
    c.buildCommit = buildstamp::buildCommit();
    // A number of fourteen digits does not fit in 32 bits, so the date must stay a 64-bit value.
    c.buildDate = (juce::int64) buildstamp::buildDate();
    c.buildDirty = false;
    c.platform = buildPlatform();
    c.architecture = buildArchitecture();
    c.buildNote = {};
    c.subtitle = {};

    // An empty stamp drops the DSP row altogether; otherwise the row comes before JUCE's, since
    // the table keeps the order of these pushes.
    if (const auto dspStamp = dspBuildStamp(); dspStamp.isNotEmpty())
        c.components.push_back ({ dspLibraryLabel(), dspStamp, {}, {}, {} });
    // JUCE's version text begins with its own name, so "JUCE vX.Y.Z" becomes "vX.Y.Z" and the name
    // is not shown twice in the row.
    c.components.push_back ({ "JUCE", juce::SystemStats::getJUCEVersion().fromFirstOccurrenceOf (" ", false, false), {}, {}, {} });

    // The product icon: 1024 pixels square with 824 of artwork, so the artwork spans `size`.
    c.logoPainter = [] (juce::Graphics& g, float centreX, float centreY, float size) {
        // For a size of 103 the side is 103 * 1024 / 824 = 128, so the artwork covers 103 and the
        // icon's border falls outside the requested size.
        const float side = size * 1024.0f / 824.0f;
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (keldaworks::appkit::productIcon(), juce::Rectangle<float> (side, side).withCentre ({ centreX, centreY }));
    };
    c.product = product;
    c.markColour = theme::lilacBright;
    c.markColour2 = juce::Colours::white;
    c.colours = { theme::accent, theme::accentSoft, theme::warm, theme::text, theme::bgPanel };
    c.footnote = {};
    c.donationPrompt = "Like the app?";
    c.donationLabel = keldaworks::appkit::maker::donationLabel;
    c.donationUrl = keldaworks::appkit::maker::donationUrl();
    return c;
}

keldaworks::appkit::LoadPanel::Config loadPanelConfig()
{
    keldaworks::appkit::LoadPanel::Config c;
    c.title = "Lumeral";
    c.stageNames = { "CHAIN", "OTHER" };
    // The colours are matched by position, so a change of order here recolours the panel without
    // any error.
    c.colours = { theme::text,      theme::textDim, theme::textFaint,        theme::bgDeep, theme::bgRaised,
                  theme::accentGlow, theme::accentGlowStrong, theme::accent, theme::accentSoft, theme::warm };
    return c;
}

} // namespace lumeral
