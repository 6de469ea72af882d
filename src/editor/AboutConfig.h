#pragma once

#include "appkit/LoadPanel.h"
#include "appkit/VersionBadge.h"

namespace lumeral
{

/** What the about panel tells of this build: the product record and its page, the maker, the
    build's commit, date, platform and processor, the libraries it is built on and the theme's
    colours. The privacy notes keep the kit's own wordings, so the panel names the host a check
    really asks. */
keldaworks::appkit::VersionBadge::Config aboutConfig();

/** The DSP-load panel of this product: its name, the processor's two stages (the engine host's
    chain and the rest of the block) and the theme's colours. */
keldaworks::appkit::LoadPanel::Config loadPanelConfig();

/** The platform and processor words of this build ("Linux", "x86_64" here). */
juce::String buildPlatform();
juce::String buildArchitecture();

/** The DSP library's short label and its build stamp (a commit hash; empty when the build names
    none), settings of the build shown in the about panel and the setup menu's footer. */
juce::String dspLibraryLabel();
juce::String dspBuildStamp();

} // namespace lumeral
