#pragma once

// STAND-IN for the version badge, until the badges and panels arrive: the badge's names, its
// Config record and `showAbout`, and nothing more. It opens no overlay; the editor keeps it as
// a hidden child, as it will keep the real one.

#include "appkit/PrivacyNote.h"
#include "appkit/ProductInfo.h"
#include "update/UpdateChecker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace keldaworks::appkit
{

/** The running version and the plug-in format, and the owner of the about overlay (stand-in). */
class VersionBadge : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** One library of the build table. */
    struct BuildTexts
    {
        juce::String name, version, repository, commit, tag;
    };

    /** Everything the about panel tells of the build. */
    struct Config
    {
        using Painter = std::function<void (juce::Graphics&, float centreX, float centreY, float size)>;

        juce::String productName;
        juce::String byline { "by Tallowmere" };
        juce::String pageUrl;
        juce::String siteUrl;
        juce::String buildCommit;
        juce::int64 buildDate = 0;
        bool buildDirty = false;
        juce::String platform;
        juce::String architecture;
        juce::String buildNote;
        juce::String subtitle;
        std::vector<BuildTexts> components;
        juce::String coreLabel { "core " };
        juce::String coreVersion;
        juce::String coreRepository;
        Painter logoPainter;
        Painter makerMarkPainter;
        std::optional<ProductInfo> product;
        juce::Colour markColour { 0xffac93ff };
        juce::Colour markColour2 { 0xffffffff };
        std::optional<juce::Colour> markAccent;
        std::array<juce::Colour, 5> colours { juce::Colour (0xff7c4dff), juce::Colour (0xff9778ff), juce::Colour (0xffff8822),
                                              juce::Colour (0xffd8d8d8), juce::Colour (0xff111119) };
        // The kit's own wordings: the panel picks the sentence that says where a check really goes.
        juce::String githubNote { privacy::githubNote };
        juce::String githubNoteLong { privacy::githubNoteLong };
        juce::String footnote;
        juce::String donationPrompt;
        juce::String donationLabel;
        juce::String donationUrl;
    };

    VersionBadge (UpdateChecker* checker, Config config, const juce::String& formatName);

    /** Puts the about overlay over `host` (stand-in: nothing opens yet). */
    void showAbout (juce::Component* host);

    const Config& config() const noexcept { return configuration; }

private:
    UpdateChecker* checker;
    Config configuration;
    juce::String format;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionBadge)
};

} // namespace keldaworks::appkit
