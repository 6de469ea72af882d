#pragma once

#include "appkit/MakerAddresses.h"
#include "appkit/PrivacyNote.h"
#include "appkit/ProductInfo.h"
#include "update/UpdateChecker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace keldaworks::appkit
{

/** The running version over the plug-in format, with a dot once a newer release is known; a
    click opens the about and update panel in a call-out. It also owns the about overlay that
    `showAbout` puts over a host, and carries the record of everything that panel tells of the
    build. It never starts a check itself. */
class VersionBadge : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** One library of the build table. */
    struct BuildTexts
    {
        juce::String name;
        juce::String version;     // as `git describe` writes it, say; the table takes it apart
        juce::String repository;  // owner/name, for release and commit links; may be empty
        juce::String commit;      // replaces the commit read from the version when not empty
        juce::String tag;         // replaces the tag read from the version when not empty
    };

    /** Draws a picture centred on (centreX, centreY) in a square of side `size`. */
    using Painter = std::function<void (juce::Graphics&, float centreX, float centreY, float size)>;

    /** Everything the about panel tells of the build; copied into every panel the badge opens. */
    struct Config
    {
        juce::String productName;                  // empty with a product record: its display name
        juce::String byline { "by Tallowmere" };
        juce::String pageUrl;                      // the title's link
        juce::String siteUrl { maker::siteUrl() }; // the byline's link; empty: pageUrl
        juce::String buildCommit;                  // short hash
        juce::int64 buildDate = 0;                 // UTC as the digits YYYYMMDDhhmmss
        bool buildDirty = false;
        juce::String platform;
        juce::String architecture;
        juce::String buildNote;                    // appended to the platform line
        juce::String subtitle;                     // under the title block
        std::vector<BuildTexts> components;        // libraries of the build table
        juce::String coreLabel { "core " };
        juce::String coreVersion;                  // the core row exists only when this is set
        juce::String coreRepository;
        Painter logoPainter;                       // empty: the kit's default product mark
        Painter makerMarkPainter;                  // without a product record; empty: the kit's maker mark
        std::optional<ProductInfo> product;        // present: the title is the kit's brand mark
        juce::Colour markColour { 0xffac93ff };
        juce::Colour markColour2 { 0xffffffff };
        std::optional<juce::Colour> markAccent;    // absent: the theme's warm orange
        // [0] accent, [1] soft accent, [2] mark colour (newer dot, donation), [3] text, [4] background
        std::array<juce::Colour, 5> colours { juce::Colour (0xff7c4dff), juce::Colour (0xff9778ff), juce::Colour (0xffff8822),
                                              juce::Colour (0xffd8d8d8), juce::Colour (0xff111119) };
        // The kit's own wordings: while they stay, the panel shows the sentence that names where a
        // check really goes (appkit/PrivacyNote.h).
        juce::String githubNote { privacy::githubNote };
        juce::String githubNoteLong { privacy::githubNoteLong };
        juce::String footnote;
        juce::String donationPrompt { maker::donationPrompt };
        juce::String donationLabel { maker::donationLabel };
        juce::String donationUrl { maker::donationUrl() };  // empty: no donation line
    };

    class Panel;
    class AboutOverlay;

    /** `checker` must outlive the badge (the processor's; the editor deletes the badge first). */
    VersionBadge (UpdateChecker* checker, Config config, const juce::String& formatName);
    ~VersionBadge() override;

    /** Opens the panel in a call-out box pointing at the badge. */
    void openPanel();

    /** Puts the about overlay with a new panel over `host` (null: the badge's top-level
        component); with no host other than the badge itself, opens the call-out instead. Any
        overlay the badge still has goes first. */
    void showAbout (juce::Component* host);

    /** The overlay the badge owns now, or null. */
    AboutOverlay* aboutOverlay() const noexcept { return overlay.get(); }

    UpdateChecker* updateChecker() const noexcept { return checker; }
    const Config& config() const noexcept { return configuration; }
    const juce::String& formatName() const noexcept { return format; }

    /** Handed to the panels the badge opens; empty means the default font. */
    juce::Typeface::Ptr typeface;

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    UpdateChecker* checker;
    Config configuration;
    juce::String format;
    std::unique_ptr<AboutOverlay> overlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionBadge)
};

} // namespace keldaworks::appkit
