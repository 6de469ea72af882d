/*
 * Opens call-out boxes and tracks them through safe pointers, which turn null when JUCE deletes a
 * box. The two launch functions differ in how they find the area to point at and share one helper.
 * CallOutList holds the handles for an owner and closes what is left when it is destroyed.
 */
#include "appkit/CallOut.h"

#include <algorithm>

namespace keldaworks::appkit
{

namespace
{
CallOutHandle launch (std::unique_ptr<juce::Component> content, juce::Component& target, juce::Rectangle<int> area,
                      juce::Component* parent)
{
    // The area must be in the parent's coordinates, or in screen coordinates when parent is null.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), area, parent);
    box.setLookAndFeel (&target.getLookAndFeel());
    return CallOutHandle (&box);
}
} // namespace

CallOutHandle launchCallOut (std::unique_ptr<juce::Component> content, juce::Component& target)
{
    auto* top = target.getTopLevelComponent();
    if (top != nullptr && top != &target)
        return launch (std::move (content), target, top->getLocalArea (target.getParentComponent(), target.getBounds()), top);
    return launch (std::move (content), target, target.getScreenBounds(), nullptr);
}

CallOutHandle launchCallOutInside (std::unique_ptr<juce::Component> content, juce::Component& target,
                                   juce::Component& parent)
{
    // getBounds is relative to the target's own parent, so the conversion starts from that
    // component and not from the target.
    const auto area = &target == &parent ? parent.getLocalBounds()
                                         : parent.getLocalArea (target.getParentComponent(), target.getBounds());
    return launch (std::move (content), target, area, &parent);
}

CallOutList::~CallOutList()
{
    dismissAll();
}

void CallOutList::add (CallOutHandle box)
{
    // Handles of boxes that have since been deleted are dropped here, which keeps the list from
    // growing with each opening.
    boxes.erase (std::remove_if (boxes.begin(), boxes.end(), [] (const auto& b) { return b == nullptr; }), boxes.end());
    if (box != nullptr)
        boxes.push_back (box);
}

void CallOutList::dismissAll()
{
    for (auto& box : boxes)
        if (box != nullptr)
        {
            box->exitModalState (0);
            box->setVisible (false);
        }
    boxes.clear();
}

int CallOutList::openCount() const
{
    // A dismissed box can still exist until the message loop deletes it, so a live pointer is not
    // enough. Passing false also counts boxes that lie beneath another modal component.
    return (int) std::count_if (boxes.begin(), boxes.end(),
                                [] (const auto& b) { return b != nullptr && b->isCurrentlyModal (false); });
}

} // namespace keldaworks::appkit
