#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What a key does on the face: Escape leaves full screen, Ctrl+Z undoes and Ctrl+Shift+Z
    redoes, and the plain digits 1 to 4 switch the compare registers. */
namespace lumeral
{

struct KeyAction
{
    enum Kind
    {
        none,
        leaveFullScreen,
        undo,
        redo,
        selectRegister
    };

    Kind kind = none;
    int registerIndex = -1;  // for selectRegister
};

/** The action of `key` on a face that is (or is not) full screen with `registerCount` registers. */
KeyAction keyActionFor (const juce::KeyPress& key, bool fullScreen, int registerCount);

} // namespace lumeral
