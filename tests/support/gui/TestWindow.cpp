#include "TestWindow.h"

#include "MessageLoop.h"

namespace lumeral::testing
{

TestWindow::TestWindow (juce::Component& content) : shown (&content)
{
    show();
}

TestWindow::TestWindow (juce::AudioProcessor& processor) : ownedEditor (processor.createEditorIfNeeded())
{
    jassert (ownedEditor != nullptr);
    shown = ownedEditor.get();
    show();
}

TestWindow::~TestWindow()
{
    shown->removeComponentListener (this);
    frame.removeFromDesktop();
    frame.removeChildComponent (shown);
    // The editor goes before the processor it tells (editorBeingDeleted), which the caller keeps.
    ownedEditor = nullptr;
}

void TestWindow::show()
{
    frame.setOpaque (true);
    frame.addAndMakeVisible (*shown);
    shown->setTopLeftPosition (0, 0);
    frame.setBounds (0, 0, juce::jmax (1, shown->getWidth()), juce::jmax (1, shown->getHeight()));
    shown->addComponentListener (this);
    // No style flags: no title bar, no border, no drop shadow.
    frame.addToDesktop (0);
    frame.setVisible (true);
    frame.toFront (true);
}

bool TestWindow::waitUntilShown (double seconds)
{
    const bool painted = pumpUntil ([this] { return frame.isShowing() && frame.paints > 0; }, seconds);
    // Let the first frame's pixels reach the X server.
    pumpFor (0.05);
    return painted;
}

void TestWindow::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (&component == shown)
    {
        if (shown->getPosition() != juce::Point<int>())
            shown->setTopLeftPosition (0, 0);
        if (wasResized)
            frame.setSize (juce::jmax (1, shown->getWidth()), juce::jmax (1, shown->getHeight()));
    }
}

} // namespace lumeral::testing
