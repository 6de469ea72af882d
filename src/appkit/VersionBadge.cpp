/*
 * Draws the version and format in the editor and opens the about panel, either in a call-out or in
 * an overlay over a host. Both ways build a fresh panel from a copy of the configuration. The
 * badge owns the overlay, while the host only shows it as a child. The checker is only read here,
 * for the running version and for whether a newer one was seen.
 */
#include "appkit/VersionBadge.h"

#include "appkit/AboutOverlay.h"
#include "appkit/CallOut.h"
#include "appkit/DisplayVersion.h"
#include "appkit/Localisation.h"
#include "appkit/Translations.h"
#include "appkit/VersionBadgePanel.h"

namespace keldaworks::appkit
{

namespace
{
juce::String runningVersion (const UpdateChecker* checker)
{
    return checker != nullptr ? checker->config().currentVersion : juce::String();
}
} // namespace

VersionBadge::VersionBadge (UpdateChecker* updateChecker, Config config, const juce::String& formatName)
    : checker (updateChecker), configuration (std::move (config)), format (formatName)
{
    // Filled in before the tooltip is built and before any panel copies the configuration, so both
    // get the name.
    if (configuration.product.has_value() && configuration.productName.isEmpty())
        configuration.productName = ProductInfo::text (configuration.product->displayName);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setTooltip (fillPlaceholders (tr (translations::keys::productVersionFormat),
                                  { { "product", configuration.productName },
                                    { "version", displayVersion (runningVersion (checker)) },
                                    { "format", format } }));
}

VersionBadge::~VersionBadge()
{
    // Takes the overlay off its host while the badge is still whole, since its panel refers back
    // to the badge.
    overlay.reset();
}

void VersionBadge::openPanel()
{
    launchCallOut (std::make_unique<Panel> (*this, configuration, format, typeface), *this);
}

void VersionBadge::showAbout (juce::Component* host)
{
    if (host == nullptr)
        host = getTopLevelComponent();
    // A badge without a parent is its own top-level component, so this test also covers a null
    // host there.
    if (host == nullptr || host == this)
    {
        openPanel();
        return;
    }

    overlay.reset();
    auto panel = std::make_unique<Panel> (*this, configuration, format, typeface);
    panel->setInOverlay (true);
    overlay = std::make_unique<AboutOverlay> (std::move (panel), *host);

    // Deleted on a later pass of the message loop, and only while it is still the badge's
    // overlay: a dismissal left over from an overlay that has since been replaced does nothing.
    const auto dismiss = [badge = juce::Component::SafePointer<VersionBadge> (this),
                          which = juce::Component::SafePointer<AboutOverlay> (overlay.get())] {
        juce::MessageManager::callAsync ([badge, which] {
            if (badge != nullptr && which != nullptr && badge->overlay.get() == which.getComponent())
                badge->overlay.reset();
        });
    };
    overlay->panel().onClose = dismiss;
    overlay->onDismiss = dismiss;

    // The overlay is the host's child, so it would otherwise inherit the host's look and not the
    // badge's.
    overlay->setLookAndFeel (&getLookAndFeel());
    host->addAndMakeVisible (*overlay);
    overlay->toFront (true);
    overlay->grabKeyboardFocus();
}

void VersionBadge::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    const bool newer = checker != nullptr && checker->newerSeen();
    // The version gets 56 % of the height: a badge 50 high splits into 28 and 22.
    const auto upper = area.withHeight (area.getHeight() * 0.56f);
    const auto lower = area.withTrimmedTop (upper.getHeight());

    const auto versionText = displayVersion (runningVersion (checker));
    const juce::Font versionFont (14.0f, juce::Font::bold);
    g.setFont (versionFont);
    g.setColour (newer ? configuration.colours[1] : juce::Colour (0xff8a8a92));
    g.drawText (versionText, upper, juce::Justification::centredLeft, false);

    g.setFont (juce::Font (10.0f, juce::Font::bold));
    g.setColour (configuration.colours[0].withAlpha (0.9f));
    g.drawText (format, lower, juce::Justification::centredLeft, false);

    if (newer)
    {
        // The dot's centre lies 7 past the text's end, so with a radius of 3 it leaves a gap of 4.
        const float end = upper.getX() + versionFont.getStringWidthFloat (versionText);
        g.setColour (configuration.colours[2]);
        g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre ({ end + 7.0f, upper.getCentreY() }));
    }
}

void VersionBadge::mouseUp (const juce::MouseEvent& e)
{
    // Letting go outside the badge cancels the click.
    if (getLocalBounds().contains (e.getPosition()))
        openPanel();
}

} // namespace keldaworks::appkit
