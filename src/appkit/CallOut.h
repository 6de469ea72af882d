#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** How the kit's badge panels open: in a call-out box pointing at the badge, and a list an owner
    keeps of the boxes it opened, so that it can close them when it goes (a box belongs to JUCE's
    modal manager, not to the component it sits in, and would outlive it). Message thread. */
namespace keldaworks::appkit
{

using CallOutHandle = juce::Component::SafePointer<juce::CallOutBox>;

/** Shows `content` in a call-out box pointing at `target`: inside the target's top-level
    component, pointing at the target's bounds there, when the target sits in one; otherwise on
    the desktop, pointing at the target's screen bounds. The box takes the target's look. */
CallOutHandle launchCallOut (std::unique_ptr<juce::Component> content, juce::Component& target);

/** Shows `content` in a call-out box inside `parent`, pointing at `target`'s bounds in the
    parent's coordinates, in the target's look. */
CallOutHandle launchCallOutInside (std::unique_ptr<juce::Component> content, juce::Component& target,
                                   juce::Component& parent);

/** The call-out boxes an owner opened and that are still open. */
class CallOutList
{
public:
    CallOutList() = default;
    /** Closes whatever is still open. */
    ~CallOutList();

    void add (CallOutHandle box);

    /** Ends the modal state of every open box and hides it at once; JUCE deletes each box and
        its content on a later pass of the message loop. */
    void dismissAll();

    /** The boxes still open. */
    int openCount() const;

    CallOutList (const CallOutList&) = delete;
    CallOutList& operator= (const CallOutList&) = delete;

private:
    std::vector<CallOutHandle> boxes;
};

} // namespace keldaworks::appkit
