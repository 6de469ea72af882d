#include "appkit/Clipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit
{

namespace
{
void copyWhereADisplayIs (const juce::String& text)
{
    // JUCE finds no displays when it could not connect to the X server.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return;
    juce::SystemClipboard::copyTextToClipboard (text);
}
} // namespace

ClipboardWriter& clipboardWriter()
{
    static ClipboardWriter writer = copyWhereADisplayIs;
    return writer;
}

void copyToClipboard (const juce::String& text)
{
    if (const auto& write = clipboardWriter())
        write (text);
}

} // namespace keldaworks::appkit
