/*
 * Maps a key press to an action through tests in a fixed order; a key that matches none gives the
 * default action.
 */
#include "editor/EditorKeys.h"

namespace lumeral
{

KeyAction keyActionFor (const juce::KeyPress& key, bool fullScreen, int registerCount)
{
    if (fullScreen && key == juce::KeyPress::escapeKey)
        return { KeyAction::leaveFullScreen, -1 };

    const int code = key.getKeyCode();
    if (key.getModifiers().isCommandDown() && (code == 'Z' || code == 'z'))
        return { key.getModifiers().isShiftDown() ? KeyAction::redo : KeyAction::undo, -1 };

    // The compared key has no modifiers, so Ctrl+1 selects nothing, while a plain 1 gives index 0.
    for (int i = 0; i < registerCount; ++i)
        if (key == juce::KeyPress ('1' + i))
            return { KeyAction::selectRegister, i };

    return {};
}

} // namespace lumeral
