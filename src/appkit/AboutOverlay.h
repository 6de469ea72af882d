#pragma once

#include "appkit/VersionBadge.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace keldaworks::appkit
{

/** The about panel over a host (the editor): it covers the host, dims it and keeps the panel
    centred as the host changes size. Escape or a press beside the panel calls `onDismiss`; the
    owner then deletes the overlay later, never inside the overlay's own event handler. */
class VersionBadge::AboutOverlay : public juce::Component, private juce::ComponentListener
{
public:
    /** Shows `panel` centred over `host`, which the overlay follows until it goes. */
    AboutOverlay (std::unique_ptr<Panel> panel, juce::Component& host);
    ~AboutOverlay() override;

    std::function<void()> onDismiss;

    Panel& panel() const noexcept { return *content; }
    juce::Component* host() const noexcept { return watched; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void childBoundsChanged (juce::Component*) override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component&) override;
    void centrePanel();
    void dismiss();

    std::unique_ptr<Panel> content;
    juce::Component* watched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};

} // namespace keldaworks::appkit
