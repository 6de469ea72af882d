/*
 * Keeps a dimming cover and its centred panel in step with a host component. Host changes arrive
 * through the component listener and set the overlay's bounds, which leads through resized to
 * centrePanel; a panel that changes its own size gets there through childBoundsChanged. Escape and
 * a press on the dimmed area both end in dismiss, which just calls onDismiss and leaves closing to
 * the owner.
 */
#include "appkit/AboutOverlay.h"

#include "appkit/VersionBadgePanel.h"

namespace keldaworks::appkit
{

VersionBadge::AboutOverlay::AboutOverlay (std::unique_ptr<Panel> panel, juce::Component& hostToCover)
    : content (std::move (panel)), watched (&hostToCover)
{
    setWantsKeyboardFocus (true);
    addAndMakeVisible (*content);
    setBounds (hostToCover.getLocalBounds());
    hostToCover.addComponentListener (this);
}

VersionBadge::AboutOverlay::~AboutOverlay()
{
    // Null when the host was deleted first; componentBeingDeleted has then already unregistered
    // the listener.
    if (watched != nullptr)
        watched->removeComponentListener (this);
    content.reset();
}

void VersionBadge::AboutOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.22f));
}

void VersionBadge::AboutOverlay::centrePanel()
{
    if (content == nullptr)
        return;
    const int x = (getWidth() - content->getWidth()) / 2;
    const int y = (getHeight() - content->getHeight()) / 2;
    // Moving the panel calls childBoundsChanged and so this method again; the second pass finds
    // the position equal and stops.
    if (content->getPosition() != juce::Point<int> (x, y))
        content->setTopLeftPosition (x, y);
}

void VersionBadge::AboutOverlay::resized()
{
    centrePanel();
}

void VersionBadge::AboutOverlay::childBoundsChanged (juce::Component*)
{
    centrePanel();
}

void VersionBadge::AboutOverlay::componentMovedOrResized (juce::Component& c, bool, bool)
{
    if (&c == watched)
        setBounds (c.getLocalBounds());
}

void VersionBadge::AboutOverlay::componentBeingDeleted (juce::Component& c)
{
    if (&c == watched)
    {
        c.removeComponentListener (this);
        watched = nullptr;
    }
}

void VersionBadge::AboutOverlay::dismiss()
{
    if (onDismiss)
        onDismiss();
}

bool VersionBadge::AboutOverlay::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    dismiss();
    return true;
}

void VersionBadge::AboutOverlay::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == this)
        dismiss();
}

} // namespace keldaworks::appkit
