/*
 * Builds, lays out and paints the about and update panel. The constructor fills the child
 * components and the build table, then derives the panel's size from them. A check runs from
 * `runCheck` through the checker's callback to `onCheckResult`, and `UpdateStatus` decides what
 * `applyStatus` then shows. `resized` stores the rectangles that `paint`, the mouse handlers and
 * the timer use, so those must agree with it. The badge is held weakly and looked up at each use,
 * since it may be gone before the panel.
 */
#include "appkit/VersionBadgePanel.h"

#include "appkit/Clipboard.h"
#include "appkit/DisplayVersion.h"
#include "appkit/DonationAddress.h"
#include "appkit/ExternalLinks.h"
#include "appkit/Localisation.h"
#include "appkit/MakerMark.h"
#include "appkit/PanelMarks.h"
#include "appkit/Theme.h"
#include "appkit/Translations.h"
#include "appkit/VersionTexts.h"

#include <cmath>

namespace keldaworks::appkit
{

namespace
{
namespace keys = translations::keys;

const juce::Colour grey { 0xff9a9aa4 };
const juce::Colour dim { 0xff6f6f79 };
const juce::Colour noteGrey { 0xff60606a };

// Shared by `sizeFor`, `resized` and the separator lines in `paint`, which must agree on it.
constexpr int rowHeight = 18;
// At the timer's 24 ticks a second, 27 ticks keep the word "copied" up for about 1.1 seconds.
constexpr int copyFlashTicks = 27;
// Radians for each tick: a full turn takes about 45 ticks, a little under two seconds.
constexpr float glowStep = 0.14f;

juce::Font monoFont()
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain);
}

void styleLabel (juce::Label& label, const juce::Font& font, juce::Colour colour, juce::Justification justification)
{
    label.setFont (font);
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (justification);
    // Without a border the text starts at the label's left edge, so table cells and rows line up
    // with their bounds.
    label.setBorderSize ({});
}

void styleLink (LinkButton& link, const juce::Font& font, juce::Colour colour)
{
    link.setLinkFont (font);
    link.setColour (juce::HyperlinkButton::textColourId, colour);
}

juce::String checkerVersion (const UpdateChecker* checker)
{
    return checker != nullptr ? checker->config().currentVersion : juce::String();
}

juce::String checkerHost (const UpdateChecker* checker)
{
    // `isValidEndpoint` gives a string here, and the constructor takes an empty one, as without a
    // checker, to mean that no check can go out.
    return checker != nullptr ? UpdateChecker::isValidEndpoint (checker->config().endpointBase) : juce::String();
}

UpdateChecker* checkerOf (const juce::WeakReference<juce::Component>& badge)
{
    // The weak reference turns null when the badge is deleted, so a click that comes later finds
    // no checker instead of a dangling pointer.
    auto* b = dynamic_cast<VersionBadge*> (badge.get());
    return b != nullptr ? b->updateChecker() : nullptr;
}
} // namespace

//==============================================================================
void VersionBadge::Panel::TitleHit::mouseUp (const juce::MouseEvent& e)
{
    // The click counts only when the button is let go inside the title; an empty address makes the
    // title inert.
    if (getLocalBounds().contains (e.getPosition()) && ! url.isEmpty() && open)
        open (url);
}

void VersionBadge::Panel::TitleHit::mouseEnter (const juce::MouseEvent&)
{
    if (hoverChanged)
        hoverChanged();
}

void VersionBadge::Panel::TitleHit::mouseExit (const juce::MouseEvent&)
{
    if (hoverChanged)
        hoverChanged();
}

//==============================================================================
VersionBadge::Panel::Panel (VersionBadge& owner, Config configToShow, const juce::String& formatName,
                            juce::Typeface::Ptr typefaceToUse)
    : openUrl ([] (const juce::URL& url) { return openExternalUrl (url); }),
      badge (&owner),
      config (std::move (configToShow)),
      format (formatName),
      releasesPage (owner.updateChecker() != nullptr ? owner.updateChecker()->releasesPage() : juce::String()),
      typeface (std::move (typefaceToUse))
{
    // These only need `config`, `format` and the badge. `buildDonationLine` also settles
    // `donationShown`, which the sizing further down reads.
    buildTitle();
    buildUpdateControls();
    buildDonationLine();

    closeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    closeButton.setTooltip (tr (keys::close));
    closeButton.onClick = [this] {
        if (onClose)
            onClose();
    };
    // Added hidden; `setInOverlay` shows it.
    addChildComponent (closeButton);

    if (config.footnote.isNotEmpty())
    {
        styleLabel (footnote, juce::Font (13.0f), dim, juce::Justification::topLeft);
        // A scale of 1 stops the label from squeezing the text sideways, so long text wraps as
        // `footnoteHeight` measures it.
        footnote.setMinimumHorizontalScale (1.0f);
        footnote.setText (config.footnote, juce::dontSendNotification);
        addAndMakeVisible (footnote);
    }

    // Where a check goes, in the words that fit the checker's endpoint. A build without a valid
    // endpoint asks nothing at all, so it says nothing about where a request would go.
    const auto host = checkerHost (owner.updateChecker());
    styleLabel (privacy, juce::Font (13.0f), noteGrey, juce::Justification::centredLeft);
    if (host.isNotEmpty())
    {
        privacy.setText (noteText (config.githubNote, privacy::githubNote, privacy::makerNote, host), juce::dontSendNotification);
        const auto longNote = noteText (config.githubNoteLong, privacy::githubNoteLong, privacy::makerNoteLong, host);
        privacy.setTooltip (longNote);
        // The switch decides whether requests go out by themselves, so it carries the same
        // explanation as the note.
        autoCheck.setTooltip (longNote);
    }
    addAndMakeVisible (privacy);

    // Must come before the status and the sizing: it sets `releaseBuild`, `columns` and the
    // table's rows.
    buildTable();

    // Replaces the whole status object, so it has to happen before `showUpdate` below, whose
    // wording depends on the release flag.
    status = UpdateStatus (releaseBuild);
    // A newer version found earlier is shown at once, without a new request. Only its number is
    // taken from the checker here, so the link leads to the general releases page.
    if (auto* checker = owner.updateChecker(); checker != nullptr && checker->newerSeen())
        showUpdate (checker->lastSeenLatest(), juce::URL (releasesPage));

    startTimerHz (24);
    // The footnote wraps at the panel's width, so its height is known only once the width is set.
    // The first `setSize` therefore uses height 0, for which `resized` must cope with having no
    // room, and the second sets the real height.
    const int width = sizeFor (columns.tableWidth, (int) table.rows.size(), 0, donationShown).x;
    setSize (width, 0);
    setSize (width, sizeFor (columns.tableWidth, (int) table.rows.size(), footnoteHeight(), donationShown).y);

    // Hovering an address shows it in the panel's bottom row instead of a tooltip.
    for (auto* link : { &byline, &download, donation.get(), page.get() })
        if (link != nullptr)
            watchForHover (*link);
    for (auto* row : rows)
    {
        watchForHover (row->versionLink);
        watchForHover (row->commitLink);
    }
    // Just one of the two title forms exists, and a null `mark` tells which.
    if (mark != nullptr)
        watchForHover (*mark);
    else
        watchForHover (titleHit);
    watchForHover (donationButton);
}

VersionBadge::Panel::~Panel()
{
    // No tick may reach the panel while its members are being destroyed.
    stopTimer();
}

juce::Point<int> VersionBadge::Panel::sizeFor (int tableWidth, int rowCount, int footnoteHeight, bool donationLine)
{
    // The 48 is a margin of 24 on both sides of the table, matching the cell offset in `resized`.
    // A table 600 wide gives 648; one 500 wide gives the minimum, 560.
    const int width = juce::jmax (tableWidth + 48, 560);
    // The 346 covers the fixed rows of `resized`: 220 from the top to the end of the status row
    // without table rows, 72 for the donation line, 36 kept below, and 18 to spare. Five table
    // rows without a footnote make 436, or 364 without the donation line. A row added in `resized`
    // needs its height added here too.
    const int height = 346 + rowHeight * rowCount + footnoteHeight - (donationLine ? 0 : 72);
    return { width, height };
}

juce::Font VersionBadge::Panel::panelFont (float height) const
{
    return typeface != nullptr ? juce::Font (typeface).withHeight (height) : juce::Font (height);
}

void VersionBadge::Panel::watchForHover (juce::Component& c)
{
    if (auto* tip = dynamic_cast<juce::SettableTooltipClient*> (&c))
        tip->setTooltip ({});
    // The events arrive with the watched component as `eventComponent`, which is how the mouse
    // handlers tell them from the panel's own. The `false` leaves out nested children.
    c.addMouseListener (this, false);
}

void VersionBadge::Panel::buildTitle()
{
    // With a product record the mark stands for the whole title, and `byline` and `titleHit` are
    // never added. Layout, painting and the hover address all branch on `mark` in the same way.
    if (config.product.has_value())
    {
        // The lambda keeps its own copy of the painter, so painting the mark does not reach back
        // into the panel.
        const auto painter = config.logoPainter;
        mark = std::make_unique<chrome::BrandMark> (
            *config.product, [painter] (juce::Graphics& g, juce::Rectangle<float> box, bool hovered) {
                const float size = juce::jmin (box.getWidth(), box.getHeight());
                if (painter)
                    painter (g, box.getCentreX(), box.getCentreY(), size);
                else
                    defaultProductMark (g, box.getCentreX(), box.getCentreY(), size, hovered);
            });
        mark->nameColour = config.markColour;
        // The same colour for both states, so the name stays as it is under the mouse and only the
        // product colour changes.
        mark->nameHoverColour = config.markColour;
        mark->productColour = config.markColour2;
        mark->productHoverColour = config.markAccent.value_or (theme::warm);
        mark->openPage = [this] (const juce::URL& url) {
            if (openUrl)
                openUrl (url);
        };
        addAndMakeVisible (*mark);
        return;
    }

    const auto bylineAddress = config.siteUrl.isNotEmpty() ? config.siteUrl : config.pageUrl;
    byline.setButtonText (config.byline);
    byline.setURL (juce::URL (bylineAddress));
    styleLink (byline, juce::Font (19.0f), config.colours[1]);
    // Without any address the byline is plain text, so it keeps the normal cursor.
    byline.setMouseCursor (bylineAddress.isNotEmpty() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    byline.open = [this] (const juce::URL& url) { return openUrl && openUrl (url); };
    addAndMakeVisible (byline);

    // An empty page address gives an empty URL, for which `TitleHit` ignores clicks.
    titleHit.url = juce::URL (config.pageUrl);
    if (config.pageUrl.isNotEmpty())
        titleHit.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    titleHit.open = [this] (const juce::URL& url) {
        if (openUrl)
            openUrl (url);
    };
    // The title's text and picture are drawn by the panel's `paint`, so a hover change has to
    // repaint the panel.
    titleHit.hoverChanged = [this] { repaint(); };
    addAndMakeVisible (titleHit);
}

void VersionBadge::Panel::buildUpdateControls()
{
    check.setButtonText (tr (keys::checkForUpdates));
    check.setColour (juce::TextButton::buttonColourId, config.colours[4].brighter (0.12f));
    check.setColour (juce::TextButton::textColourOffId, config.colours[3]);
    check.setColour (juce::ComboBox::outlineColourId, config.colours[0].withAlpha (0.35f));
    check.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    check.onClick = [this] { runCheck(); };
    addAndMakeVisible (check);

    auto* checker = checkerOf (badge);
    auto* settings = checker != nullptr ? checker->settingsFile() : nullptr;
    const auto key = checker != nullptr ? checker->config().keyAutoCheck : juce::String();
    autoCheck.setButtonText (tr (keys::automaticallyOnceADay));
    // A settings file without the key counts as on; without a settings file the switch shows off.
    autoCheck.setToggleState (settings != nullptr && settings->getBoolValue (key, true), juce::dontSendNotification);
    autoCheck.setColour (juce::ToggleButton::textColourId, grey);
    autoCheck.setColour (juce::ToggleButton::tickColourId, config.colours[1]);
    autoCheck.setColour (juce::ToggleButton::tickDisabledColourId, grey.withAlpha (0.5f));
    // The switch only keeps the choice for the checker; the panel starts no check of its own.
    autoCheck.onClick = [this] {
        // Looked up again at each click, because the badge and its checker may have gone since the
        // panel was built.
        auto* c = checkerOf (badge);
        auto* file = c != nullptr ? c->settingsFile() : nullptr;
        if (file == nullptr)
            return;
        const auto& k = c->config().keyAutoCheck;
        const bool on = autoCheck.getToggleState();
        // Writes only when the choice is missing or differs. With true stored and the switch on,
        // the file is left alone; with no key, the first click stores its choice either way.
        if (! file->containsKey (k) || file->getBoolValue (k, ! on) != on)
        {
            file->setValue (k, on);
            file->saveIfNeeded();
        }
    };
    addAndMakeVisible (autoCheck);

    styleLabel (statusText, juce::Font (13.0f), UpdateStatus::neutral, juce::Justification::centredLeft);
    addAndMakeVisible (statusText);

    download.setButtonText (tr (keys::download));
    styleLink (download, juce::Font (13.0f, juce::Font::underlined), config.colours[2]);
    download.open = [this] (const juce::URL& url) { return openUrl && openUrl (url); };
    // Starts hidden, because it shares one row with `statusText`; `applyStatus` shows one of the
    // two and replaces this first text with the status text.
    addChildComponent (download);
}

void VersionBadge::Panel::buildDonationLine()
{
    // Leaves `donation` null and `donationShown` false, so `sizeFor` takes off the line's 72
    // pixels and `resized` lays nothing out.
    if (config.donationUrl.isEmpty())
        return;
    donationShown = true;

    // Only the kit's own prompt has a translation to look up; a prompt the host has changed is
    // shown as written.
    const auto prompt = config.donationPrompt == juce::String (maker::donationPrompt) ? tr (maker::donationPrompt)
                                                                                      : config.donationPrompt;
    styleLabel (donationPrompt, juce::Font (18.0f), grey, juce::Justification::centredLeft);
    donationPrompt.setText (prompt, juce::dontSendNotification);
    addAndMakeVisible (donationPrompt);

    const auto name = config.product.has_value() ? ProductInfo::text (config.product->applicationName) : config.productName;
    // Built once and kept, so the text link, the icon button and the hover row all give the same
    // address.
    donationAddress = appkit::donationAddress (name, config.donationUrl, format, config.platform);

    donation = std::make_unique<LinkButton>();
    donation->setButtonText (config.donationLabel);
    donation->setURL (donationAddress);
    styleLink (*donation, juce::Font (18.0f, juce::Font::bold), config.colours[2]);
    donation->open = [this] (const juce::URL& url) { return openUrl && openUrl (url); };
    addAndMakeVisible (*donation);

    donationButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    donationButton.onClick = [this] {
        if (openUrl)
            openUrl (donationAddress);
    };
    addAndMakeVisible (donationButton);
}

void VersionBadge::Panel::buildTable()
{
    auto* checker = checkerOf (badge);
    const auto running = checkerVersion (checker);
    // Without a checker the running version is empty, and the table is built from the
    // configuration alone.
    table = BuildTable::make (config, running, maker::repositoryBase());
    releaseBuild = BuildTable::isReleaseBuild (running);

    const auto mono = monoFont();
    // Measured with the font the cells are drawn in; another font here would cut texts off or
    // leave the columns uneven.
    columns = table.columns ([&mono] (const juce::String& text) { return mono.getStringWidthFloat (text); });

    for (const auto& r : table.rows)
    {
        // Added in the order of `table.rows`, so one index serves both lists.
        auto* row = rows.add (new BuildRow());
        // One colour for each column, indexed by the loop below, so a new column needs an entry
        // here. Only the first cell sets the product's row apart.
        const juce::Colour colours[] = { r.isProduct ? config.colours[3] : grey, grey, dim, dim, dim };
        for (int c = 0; c < BuildTable::columnCount; ++c)
        {
            auto& label = row->labels[(size_t) c];
            styleLabel (label, mono, colours[c], juce::Justification::centredLeft);
            label.setText (r.cells[(size_t) c], juce::dontSendNotification);
            // A click anywhere in the table copies the build stamp: the labels let it through.
            label.setInterceptsMouseClicks (false, false);
        }
        const auto setUpLink = [this, &mono] (LinkButton& link, const juce::String& text, const juce::String& address,
                                              juce::Colour colour) {
            link.setButtonText (text);
            link.setURL (juce::URL (address));
            styleLink (link, mono, colour);
            link.open = [this] (const juce::URL& url) { return openUrl && openUrl (url); };
        };
        // Both links are prepared even with an empty address; the loop below decides whether they
        // are ever added.
        setUpLink (row->versionLink, r[BuildTable::version], r.versionLink, config.colours[1]);
        setUpLink (row->commitLink, r[BuildTable::commit], r.commitLink, dim.brighter (0.35f));

        for (int c = 0; c < BuildTable::columnCount; ++c)
        {
            // Each cell gets one child, either its link or its label. `cellComponent` later reads
            // the choice back from the link's parent.
            const bool linked = (c == BuildTable::version && r.versionLink.isNotEmpty())
                                || (c == BuildTable::commit && r.commitLink.isNotEmpty());
            if (linked)
                addAndMakeVisible (c == BuildTable::version ? row->versionLink : row->commitLink);
            else
                addAndMakeVisible (row->labels[(size_t) c]);
        }
    }

    styleLabel (subtitle, juce::Font (13.0f), grey, juce::Justification::centredLeft);
    subtitle.setText (config.subtitle, juce::dontSendNotification);
    addAndMakeVisible (subtitle);

    const auto platform = platformLine (format, config.platform, config.architecture, config.buildNote);
    styleLabel (platformText, juce::Font (13.0f), grey, juce::Justification::centredLeft);
    platformText.setText (platform, juce::dontSendNotification);
    addAndMakeVisible (platformText);

    juce::String pageText;
    if (config.pageUrl.isNotEmpty())
    {
        pageText = pageLinkText (config.pageUrl);
        page = std::make_unique<LinkButton>();
        page->setButtonText (pageText);
        page->setURL (juce::URL (config.pageUrl));
        styleLink (*page, mono, config.colours[1]);
        page->open = [this] (const juce::URL& url) { return openUrl && openUrl (url); };
        addAndMakeVisible (*page);
    }
    // Put together once from the same texts the panel shows, so every copy gives the same stamp.
    stamp = table.stampText (config.subtitle, platform, pageText);
}

int VersionBadge::Panel::footnoteHeight() const
{
    if (config.footnote.isEmpty())
        return 0;
    // Needs the panel's width to be set. The result is the wrapped text, one spare line against a
    // label that wraps slightly differently, and 18 for the gap that `resized` leaves above. Text
    // 30 high gives 30 + 13 + 18 = 61.
    const juce::Font font (13.0f);
    juce::AttributedString text;
    text.append (config.footnote, font);
    text.setJustification (juce::Justification::topLeft);
    juce::TextLayout layout;
    layout.createLayout (text, (float) juce::jmax (1, getWidth() - 28));
    return (int) std::ceil (layout.getHeight() + font.getHeight()) + 18;
}

juce::Component* VersionBadge::Panel::cellComponent (int rowIndex, BuildTable::Column column) const
{
    // An index outside the table gives null rather than an invalid access.
    if (! juce::isPositiveAndBelow (rowIndex, rows.size()) || ! juce::isPositiveAndBelow ((int) column, (int) BuildTable::columnCount))
        return nullptr;
    auto* row = rows[rowIndex];
    if (column == BuildTable::version && row->versionLink.getParentComponent() == this)
        return &row->versionLink;
    if (column == BuildTable::commit && row->commitLink.getParentComponent() == this)
        return &row->commitLink;
    return &row->labels[(size_t) column];
}

void VersionBadge::Panel::setInOverlay (bool shouldBeInOverlay)
{
    // `paint` draws the background and frame only while this is set, so the flag and the close
    // button change together.
    inOverlay = shouldBeInOverlay;
    closeButton.setVisible (inOverlay);
    repaint();
}

//==============================================================================
void VersionBadge::Panel::runCheck()
{
    // Stays off until `onCheckResult`, so a second click cannot start another check from this
    // panel while one is running.
    check.setEnabled (false);
    auto* owner = dynamic_cast<VersionBadge*> (badge.get());
    if (owner == nullptr)
        return;

    status.checking();
    applyStatus();

    auto* checker = owner->updateChecker();
    if (checker == nullptr)
    {
        // The empty result goes the same way as a real one, which turns the button on again and
        // ends the busy state.
        onCheckResult ({});
        return;
    }
    // The answer may come after the panel has been closed; the safe pointer is null by then and
    // the result is dropped.
    checker->check ([panel = juce::Component::SafePointer<Panel> (this)] (const UpdateChecker::Result& result) {
        if (panel != nullptr)
            panel->onCheckResult (result);
    });
}

void VersionBadge::Panel::onCheckResult (const UpdateChecker::Result& result)
{
    check.setEnabled (true);
    // The check may have changed what `newerSeen` says, on which the badge's colour and dot
    // depend.
    if (auto* owner = badge.get())
        owner->repaint();
    status.apply (result, releasesPage);
    applyStatus();
}

void VersionBadge::Panel::showUpdate (const juce::String& version, const juce::URL& address)
{
    status.showUpdate (version, address);
    applyStatus();
}

void VersionBadge::Panel::applyStatus()
{
    // Works from `status` alone, so it can be called after any change to it.
    const bool link = status.shown() == UpdateStatus::Shown::link;
    if (link)
    {
        download.setButtonText (status.text());
        download.setURL (status.address());
        // Setting the address of a JUCE hyperlink button also sets its tooltip, so the tooltip has
        // to be cleared again after each new address.
        download.setTooltip ({});
    }
    else
    {
        statusText.setColour (juce::Label::textColourId, status.colour());
        statusText.setText (status.text(), juce::dontSendNotification);
    }
    download.setVisible (link);
    statusText.setVisible (! link);
    // The link's width follows its text, so a new text needs a new layout.
    resized();
    repaint();
}

void VersionBadge::Panel::copyBuildStamp()
{
    copyToClipboard (stamp);
    copyFlash = true;
    // Copying again while the word is still up starts the countdown afresh.
    copiedTicks = copyFlashTicks;
    repaint();
}

//==============================================================================
void VersionBadge::Panel::layoutHeader (juce::Rectangle<int> area)
{
    if (mark != nullptr)
    {
        // Room is kept for the close button even while it is hidden, so the title does not move
        // between call-out and overlay. `resized` must therefore set `closeArea` first.
        const int closeWidth = closeArea.getWidth();
        int h = 24;
        // Takes the tallest mark that fits beside the close button, trying 77 down to 24. If none
        // fits, `h` stays 24 and the mark runs over. Above 72 it sticks out of the header a
        // little, evenly at top and bottom.
        for (int candidate = 77; candidate >= 24; --candidate)
            if (mark->widthForHeight (candidate) <= area.getWidth() - closeWidth)
            {
                h = candidate;
                break;
            }
        const int w = mark->widthForHeight (h);
        const int lead = (int) std::ceil (mark->inBlister ? mark->inset : 47.0f);
        // Centres the mark, moves it left if it would reach under the close button, but not past
        // the area's left edge. The lead is then taken off, because the bounds start that far
        // before the measured part. In a panel 560 wide, a mark 500 wide would be centred at 30,
        // is held at 20, and with a lead of 47 gets bounds from -27.
        const int x = juce::jmax (area.getX(), juce::jmin (area.getRight() - closeWidth - w, area.getCentreX() - w / 2)) - lead;
        mark->setBounds (x, area.getCentreY() - h / 2, lead + w, h);
        return;
    }

    const auto left = area.withWidth (area.getWidth() / 2);
    const auto right = area.withTrimmedLeft (left.getWidth());
    // The whole left half is the click area, picture and name included.
    titleHit.setBounds (left);

    const auto square = [&area] (juce::Rectangle<int> half) {
        // Squares sit at the left of their half; in a half narrower than 66 they are centred and
        // overlap both sides evenly.
        const int x = half.getWidth() < 66 ? half.getCentreX() - 33 : half.getX();
        return juce::Rectangle<int> (x, area.getCentreY() - 33, 66, 66);
    };
    titleSquare1 = square (left);
    titleSquare2 = square (right);
    titleX = (float) titleSquare1.getRight() + 10.0f;
    const float bylineX = (float) titleSquare2.getRight() + 10.0f;

    const auto at36 = panelFont (36.0f);
    const float space1 = (float) left.getRight() - titleX - 10.0f;
    const float space2 = (float) right.getRight() - bylineX - 10.0f;
    // How often the text's width at size 36 fits the space. The lower bound of 1 avoids a division
    // by zero for an empty text.
    const float ratio1 = space1 / juce::jmax (1.0f, at36.getStringWidthFloat (config.productName));
    const float ratio2 = space2 / juce::jmax (1.0f, at36.getStringWidthFloat (config.byline));
    // Title and byline share the size that suits the tighter of the two. Ratios of 0.8 and 1.1
    // give 28.8. The limits are 0.44 and 1.24 times 36, so a very long name stops shrinking and
    // may be cut off.
    titleSize = juce::jlimit (15.84f, 44.64f, 36.0f * juce::jmin (ratio1, ratio2));

    byline.setLinkFont (panelFont (titleSize));
    const int bylineHeight = (int) titleSize + 10;
    byline.setBounds ((int) bylineX, area.getCentreY() - bylineHeight / 2, juce::jmax (0, right.getRight() - (int) bylineX),
                      bylineHeight);
}

void VersionBadge::Panel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int innerX = 14, inner = juce::jmax (0, W - 28);
    // Lies below `bottom`, so no other row can run into it.
    hoverRow = { 14, H - 24, inner, 18 };

    // Clipped to the panel, which makes it empty during the constructor's first pass at height 0.
    closeArea = juce::Rectangle<int> (W - 34, 8, 26, 26).getIntersection (getLocalBounds());
    closeButton.setBounds (closeArea);

    // Content ends 36 above the lower edge: at 436 high this is 400. At height 0 it is 12, equal
    // to the starting `y`, so every row comes out empty.
    const int bottom = 12 + juce::jmax (0, H - 48);
    int y = 12;
    // Hands out the next strip from the top and moves `y` on. Strips are cut at `bottom`, so when
    // room runs out they shrink to zero and never get a negative height. The calls must stay in
    // visual order.
    const auto take = [&y, bottom] (int wanted) {
        const int h = juce::jlimit (0, juce::jmax (0, bottom - y), wanted);
        const int top = y;
        y += h;
        return std::pair<int, int> { top, h };
    };

    const auto [headerY, headerH] = take (72);
    header = { innerX, headerY, inner, headerH };
    layoutHeader (header);

    // A call whose result is dropped is just a gap.
    take (8);
    // Padding of 5 above and below the rows: three rows give 5 + 54 + 5 = 64.
    const auto [boxY, boxH] = take (5 + rowHeight * rows.size() + 5);
    buildBox = { 8, boxY, juce::jmax (0, W - 16), boxH };
    for (int i = 0; i < rows.size(); ++i)
    {
        auto* row = rows[i];
        const int rowY = boxY + 5 + rowHeight * i;
        for (int c = 0; c < BuildTable::columnCount; ++c)
        {
            const juce::Rectangle<int> cell (24 + columns.x[(size_t) c], rowY, columns.width[(size_t) c], rowHeight);
            row->labels[(size_t) c].setBounds (cell);
            // The link covers only its text and not the whole cell, so a click beside it still
            // reaches the panel and copies the stamp.
            if (c == BuildTable::version)
                row->versionLink.setBounds (cell.withWidth (juce::jmin (cell.getWidth(), row->versionLink.textWidth() + 4)));
            if (c == BuildTable::commit)
                row->commitLink.setBounds (cell.withWidth (juce::jmin (cell.getWidth(), row->commitLink.textWidth() + 4)));
        }
    }

    take (6);
    const auto [subtitleY, subtitleH] = take (18);
    // The page link sits at the right, as wide as its text, and the subtitle gets what is left of
    // the row.
    int pageWidth = 0;
    if (page != nullptr)
    {
        pageWidth = juce::jmin (inner, (int) std::ceil (monoFont().getStringWidthFloat (page->getButtonText())) + 10);
        page->setBounds (innerX + inner - pageWidth, subtitleY, pageWidth, subtitleH);
    }
    subtitle.setBounds (innerX, subtitleY, inner - pageWidth, subtitleH);

    const auto [platformY, platformH] = take (18);
    platformText.setBounds (innerX, platformY, inner, platformH);

    take (8);
    const auto [buttonY, buttonH] = take (26);
    const int checkWidth = juce::jmin (220, inner);
    check.setBounds (innerX, buttonY, checkWidth, buttonH);
    autoCheck.setBounds (innerX + checkWidth + 14, buttonY, juce::jmax (0, inner - checkWidth - 14), buttonH);

    take (2);
    const auto [noteY, noteH] = take (18);
    privacy.setBounds (innerX, noteY, inner, noteH);

    take (2);
    const auto [statusY, statusH] = take (20);
    const juce::Rectangle<int> statusRow (innerX, statusY, inner, statusH);
    statusText.setBounds (statusRow);
    // Same row as `statusText`, but only as wide as the text, so the empty part of the row is not
    // clickable.
    download.setBounds (statusRow.withWidth (juce::jmin (inner, download.textWidth() + 10)));

    // From here the layout works upwards from the bottom: the footnote first, then the donation
    // line above it. Both are cut to the space left under the status row.
    int rest = bottom;
    if (footnote.getParentComponent() == this)
    {
        const int fh = juce::jmin (footnoteHeight(), juce::jmax (0, rest - y));
        // The top 18 of the strip is the gap: of 61, the text gets the lower 43. In a strip of 18
        // or less the label has no height.
        footnote.setBounds (innerX, rest - fh + juce::jmin (18, fh), inner, juce::jmax (0, fh - 18));
        rest -= fh;
    }

    // Cleared first, because an empty icon tells `paint` to leave out the glow.
    donationArea = {};
    donationIcon = {};
    if (donationShown)
    {
        const int h = juce::jmin (72, juce::jmax (0, rest - y));
        donationArea = { innerX, rest - h, inner, h };
        auto line = donationArea;
        // The line is cut from left to right: prompt, icon button, a gap of 16, then the link.
        // Each piece is limited to what remains, so in a narrow panel the later ones shrink first.
        const int promptWidth = juce::jmin (inner, (int) std::ceil (juce::Font (18.0f).getStringWidthFloat (donationPrompt.getText())) + 16);
        donationPrompt.setBounds (line.removeFromLeft (promptWidth));
        const auto iconButton = line.removeFromLeft (juce::jmin (102, line.getWidth()));
        donationButton.setBounds (iconButton);
        donationIcon = juce::Rectangle<int> (34, 34).withCentre (iconButton.getCentre()).getIntersection (iconButton);
        line.removeFromLeft (juce::jmin (16, line.getWidth()));
        donation->setBounds (line.withWidth (juce::jmin (line.getWidth(), donation->textWidth() + 10)));
    }
}

//==============================================================================
void VersionBadge::Panel::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto& colours = config.colours;

    if (inOverlay)
    {
        // Drawn 1 pixel in, so that the outline is not clipped at the panel's edge.
        const juce::Rectangle<float> back (1.0f, 1.0f, W - 2.0f, H - 2.0f);
        g.setColour (colours[4]);
        g.fillRoundedRectangle (back, 8.0f);
        g.setColour (colours[0].withAlpha (0.35f));
        g.drawRoundedRectangle (back, 8.0f, 1.0f);
    }

    // A mark is a child and paints itself; without one the panel draws both pictures and the name.
    // The byline is a link component and draws its own text.
    if (mark == nullptr)
    {
        const auto centreY = (float) header.getCentreY();
        const auto c1 = titleSquare1.toFloat().getCentre();
        if (config.logoPainter)
            config.logoPainter (g, c1.x, centreY, 66.0f);
        else
            defaultProductMark (g, c1.x, centreY, 66.0f, titleHit.isMouseOver (true));

        const auto font = panelFont (titleSize);
        g.setFont (font);
        g.setColour (titleHit.isMouseOver (true) ? colours[3].brighter (0.35f) : colours[3]);
        // The text is placed by its baseline, so this finds the one that centres it. With an
        // ascent of 30 and a descent of 8 it lies 11 below the middle.
        const int baseline = (int) std::lround (centreY + (font.getAscent() - font.getDescent()) / 2.0f);
        g.drawSingleLineText (config.productName, (int) std::lround (titleX), baseline);

        const auto square2 = titleSquare2.toFloat();
        // The host's painter comes first, then the kit's mark; if `tintedMark` gives null, the
        // square stays empty.
        if (config.makerMarkPainter)
            config.makerMarkPainter (g, square2.getCentreX(), centreY, 66.0f);
        else if (const auto* makerMark = tintedMark (juce::Colours::white))
            makerMark->drawWithin (g, square2.withSizeKeepingCentre (square2.getWidth() * 0.94f, square2.getHeight() * 0.94f),
                                   juce::RectanglePlacement::centred, 1.0f);
    }

    if (closeButton.isVisible())
    {
        const auto box = closeArea.toFloat();
        const float side = juce::jmin (box.getWidth(), box.getHeight());
        const auto square = box.withSizeKeepingCentre (side, side);
        // Turns fractions of the square into points: with a side of 26, 0.3 and 0.7 fall 7.8 and
        // 18.2 from its edge.
        const auto at = [&square, side] (float fx, float fy) {
            return juce::Point<float> (square.getX() + side * fx, square.getY() + side * fy);
        };
        g.setColour (colours[3].withAlpha (closeButton.isOver() ? 1.0f : 0.55f));
        g.drawLine ({ at (0.3f, 0.3f), at (0.7f, 0.7f) }, 1.6f);
        g.drawLine ({ at (0.7f, 0.3f), at (0.3f, 0.7f) }, 1.6f);
    }

    const auto box = buildBox.toFloat();
    g.setColour (juce::Colours::black.withAlpha (0.22f));
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (colours[0].withAlpha (0.16f));
    // Starts at 1, so lines come only between rows. The 5 and `rowHeight` repeat the row positions
    // of `resized`.
    for (int i = 1; i < rows.size(); ++i)
        g.fillRect (box.getX() + 6.0f, box.getY() + 5.0f + (float) (rowHeight * i), box.getWidth() - 12.0f, 1.0f);
    g.setColour (colours[0].withAlpha (0.28f));
    g.drawRoundedRectangle (box, 5.0f, 1.0f);

    // Empty without a donation line or when the layout had no room for it.
    if (! donationIcon.isEmpty())
    {
        const auto icon = donationIcon.toFloat();
        // Brings the sine from -1..1 to 0..1; hovering adds 0.45, capped at 1. At phase 0 the
        // level is 0.5, or 0.95 under the mouse.
        const float l = juce::jmin (1.0f, std::sin (glowPhase) * 0.5f + 0.5f + (donationButton.isOver() ? 0.45f : 0.0f));
        g.setColour (colours[2].withAlpha (0.06f + 0.1f * l));
        // The wide halo comes first, then the narrow one, then the paw on top. The wide one is 34
        // + 2 × 18.7 = 71.4 high, so it just fits the 72 of `donationArea`, the part the timer
        // repaints.
        g.fillEllipse (icon.expanded (icon.getHeight() * 0.55f));
        g.setColour (colours[2].withAlpha (0.1f + 0.14f * l));
        g.fillEllipse (icon.expanded (icon.getHeight() * 0.22f));
        g.setColour (colours[2].withMultipliedBrightness (0.86f + 0.14f * l));
        g.fillPath (pawPrint (icon.getCentre(), icon.getHeight()));
    }

    if (copyFlash)
    {
        g.setColour (colours[2]);
        g.setFont (juce::Font (13.0f));
        g.drawText (tr (keys::copied), buildBox.reduced (10, 4), juce::Justification::bottomRight, false);
    }

    if (hover.isNotEmpty())
    {
        g.setColour (colours[3].withAlpha (0.62f));
        g.setFont (monoFont());
        // The last argument shortens an address that is too long with an ellipsis.
        g.drawText (hover, hoverRow, juce::Justification::centredLeft, true);
    }
}

//==============================================================================
void VersionBadge::Panel::mouseDown (const juce::MouseEvent& e)
{
    // The panel also listens to its links and buttons, so their clicks arrive here too and must
    // not copy the stamp.
    if (e.eventComponent != this || ! buildBox.contains (e.getPosition()))
        return;
    if (! e.mods.isPopupMenu())
    {
        copyBuildStamp();
        return;
    }
    juce::PopupMenu menu;
    menu.addItem (1, tr (keys::copyBuildStamp));
    // The menu does not block, so the panel may be closed before a choice is made; the safe
    // pointer covers that. Closing the menu without a choice gives 0.
    menu.showMenuAsync (juce::PopupMenu::Options().withMousePosition(),
                        [panel = juce::Component::SafePointer<Panel> (this)] (int chosen) {
                            if (chosen == 1 && panel != nullptr)
                                panel->copyBuildStamp();
                        });
}

juce::String VersionBadge::Panel::addressOf (const juce::Component* c) const
{
    // The second test keeps a null `c` from matching a null `mark`.
    if (c == mark.get() && mark != nullptr)
        return mark->pageAddress();
    if (c == &titleHit)
        return titleHit.url.toString (true);
    if (c == &donationButton)
        return donationAddress.toString (true);
    // The title and the icon button are tested above because this cast is only for hyperlink
    // buttons. Components of any other kind give an empty text.
    if (const auto* link = dynamic_cast<const juce::HyperlinkButton*> (c))
        return link->getURL().toString (true);
    return {};
}

void VersionBadge::Panel::mouseEnter (const juce::MouseEvent& e)
{
    if (e.eventComponent == this)
        return;
    const auto text = addressOf (e.eventComponent);
    // Remembered even when the text is empty, so that `mouseExit` can tell which component the row
    // belongs to.
    hoverOwner = e.eventComponent;
    if (text != hover)
    {
        hover = text;
        repaint (hoverRow);
    }
}

void VersionBadge::Panel::mouseExit (const juce::MouseEvent& e)
{
    // Only the component that was entered last may clear the row. Should the exit of one link
    // arrive after the enter of the next, the new address stays.
    if (e.eventComponent == this || e.eventComponent != hoverOwner)
        return;
    hoverOwner = nullptr;
    if (hover.isNotEmpty())
    {
        hover = {};
        repaint (hoverRow);
    }
}

void VersionBadge::Panel::timerCallback()
{
    // Counts down only while a flash is running and acts once, on the tick that reaches 0.
    if (copiedTicks > 0 && --copiedTicks == 0)
    {
        copyFlash = false;
        repaint();
    }

    glowPhase += glowStep;
    // Keeps the phase within one turn, so the float does not grow until the small step is lost in
    // rounding. The sine is the same before and after.
    if (glowPhase > juce::MathConstants<float>::twoPi)
        glowPhase -= juce::MathConstants<float>::twoPi;

    if (donation != nullptr && donation->isVisible())
    {
        // The link follows the same phase as the icon, without the extra for hovering, so its
        // brightness moves between 0.86 and 1.
        const float pulse = std::sin (glowPhase) * 0.5f + 0.5f;
        donation->setColour (juce::HyperlinkButton::textColourId,
                             config.colours[2].withMultipliedBrightness (0.86f + 0.14f * pulse));
        // Limited to the donation line, since this runs 24 times a second.
        repaint (donationArea);
    }
}

} // namespace keldaworks::appkit
