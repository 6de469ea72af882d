#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The kit's way to put text on the system clipboard, replaceable so tests can see what would be
    copied without touching the desktop's clipboard. */
namespace keldaworks::appkit
{

using ClipboardWriter = std::function<void (const juce::String& text)>;

/** The writer `copyToClipboard` uses. By default JUCE's system clipboard, but only while a
    display is connected: with none, JUCE 7.0.5 on Linux would crash, and there is no clipboard
    to write to anyway, so nothing happens. */
ClipboardWriter& clipboardWriter();

void copyToClipboard (const juce::String& text);

} // namespace keldaworks::appkit
