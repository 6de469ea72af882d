#pragma once

#include "appkit/BuildTable.h"
#include "appkit/LinkButton.h"
#include "appkit/UpdateStatus.h"
#include "appkit/VersionBadge.h"
#include "appkit/chrome/BrandMark.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

namespace keldaworks::appkit
{

/** The panel about the build and its updates: the product's mark (or its name and the maker's
    byline), the table of the build and its libraries, which a click copies as a build stamp, the
    platform line, "Check for updates" with the "Automatically, once a day" switch and a note on
    where a check goes, the outcome of the last check with a link to the release, an optional
    footnote and a donation line. It never reaches the network itself: the Check button asks the
    badge's update checker, and only that button does. Message thread. */
class VersionBadge::Panel : public juce::Component, private juce::Timer
{
public:
    Panel (VersionBadge& badge, Config config, const juce::String& formatName, juce::Typeface::Ptr typeface);
    ~Panel() override;

    /** Asks the checker for a check (the Check button's action). */
    void runCheck();
    /** Applies a check's outcome. */
    void onCheckResult (const UpdateChecker::Result& result);
    /** Shows (and remembers) the link to a newer release. */
    void showUpdate (const juce::String& version, const juce::URL& address);

    /** Called by the Close button; the overlay sets it to its dismiss action. */
    std::function<void()> onClose;
    /** Opens an address of the panel's (the mark's, the links'); by default the kit's
        openExternalUrl. */
    std::function<bool (const juce::URL&)> openUrl;

    /** Shown inside an overlay: the panel paints its own background and shows its Close button. */
    void setInOverlay (bool);
    bool isInOverlay() const noexcept { return inOverlay; }

    /** The panel's size for a table width, its row count, the footnote's height and whether the
        donation line is shown. */
    static juce::Point<int> sizeFor (int tableWidth, int rowCount, int footnoteHeight, bool donationShown);

    // What the panel shows, for its owner and its tests.
    const UpdateStatus& updateStatus() const noexcept { return status; }
    juce::Label& statusLabel() noexcept { return statusText; }
    LinkButton& downloadLink() noexcept { return download; }
    juce::TextButton& checkButton() noexcept { return check; }
    juce::ToggleButton& autoCheckSwitch() noexcept { return autoCheck; }
    juce::Label& privacyNote() noexcept { return privacy; }
    juce::Label& platformLabel() noexcept { return platformText; }
    const LinkButton* pageLink() const noexcept { return page.get(); }
    const LinkButton* donationLink() const noexcept { return donation.get(); }
    const juce::URL& donationTarget() const noexcept { return donationAddress; }
    const juce::String& buildStamp() const noexcept { return stamp; }
    const BuildTable& buildTable() const noexcept { return table; }
    const BuildTable::Columns& buildColumns() const noexcept { return columns; }
    bool isReleaseBuild() const noexcept { return releaseBuild; }
    bool isCopyFlashOn() const noexcept { return copyFlash; }
    int copyTicksLeft() const noexcept { return copiedTicks; }
    const juce::String& hoverText() const noexcept { return hover; }
    juce::Rectangle<int> buildBoxArea() const noexcept { return buildBox; }
    juce::Rectangle<int> closeButtonArea() const noexcept { return closeArea; }
    juce::Rectangle<int> donationIconArea() const noexcept { return donationIcon; }
    const chrome::BrandMark* brandMark() const noexcept { return mark.get(); }
    /** The labels and links of one row of the build table, as they stand in the panel. */
    juce::Component* cellComponent (int row, BuildTable::Column column) const;

    /** Copies the build stamp and starts the "copied" flash (a click on the build box). */
    void copyBuildStamp();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    /** A plain button that draws nothing: the panel paints what stands on it. */
    class BareButton : public juce::Button
    {
    public:
        BareButton() : juce::Button ({}) {}
        void paintButton (juce::Graphics&, bool, bool) override {}
    };

    /** The title's link area when there is no product record. */
    class TitleHit : public juce::Component, public juce::SettableTooltipClient
    {
    public:
        juce::URL url;
        std::function<void (const juce::URL&)> open;
        std::function<void()> hoverChanged;

        void mouseUp (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
    };

private:
    /** One row of the build table: five labels and the two links; for version and commit, one
        of label and link is shown. */
    struct BuildRow
    {
        std::array<juce::Label, BuildTable::columnCount> labels;
        LinkButton versionLink, commitLink;
    };

    void timerCallback() override;
    void buildTitle();
    void buildUpdateControls();
    void buildDonationLine();
    void buildTable();
    void applyStatus();
    void layoutHeader (juce::Rectangle<int> header);
    void watchForHover (juce::Component& c);
    juce::String addressOf (const juce::Component* c) const;
    juce::Font panelFont (float height) const;
    int footnoteHeight() const;

    juce::WeakReference<juce::Component> badge;
    const Config config;
    const juce::String format;
    const juce::String releasesPage;
    juce::Typeface::Ptr typeface;
    juce::String stamp;

    bool copyFlash = false;
    int copiedTicks = 0;
    float glowPhase = 0.0f;

    juce::Rectangle<int> buildBox, header, titleSquare1, titleSquare2, closeArea, donationArea, donationIcon, hoverRow;
    float titleX = 0.0f;
    float titleSize = 34.0f;

    BuildTable table;
    juce::OwnedArray<BuildRow> rows;
    BuildTable::Columns columns;

    TitleHit titleHit;
    std::unique_ptr<chrome::BrandMark> mark;

    juce::Label statusText, privacy, subtitle, platformText, donationPrompt, footnote;
    LinkButton byline, download;
    std::unique_ptr<LinkButton> donation, page;
    BareButton donationButton, closeButton;

    bool inOverlay = false;
    bool releaseBuild = false;
    juce::URL donationAddress;
    juce::String hover;
    const juce::Component* hoverOwner = nullptr;

    juce::ToggleButton autoCheck;
    juce::TextButton check;
    bool donationShown = false;

    UpdateStatus status { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};

} // namespace keldaworks::appkit
