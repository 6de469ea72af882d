// STAND-IN for the editor's menus and the standalone's input picker, until they arrive: the
// operations' names and the least the frame needs of them. No menu opens yet, and without a
// picker the input button reads "IN –".
#include "editor/LumeralEditor.h"

namespace lumeral
{

void LumeralEditor::showSetup() {}

void LumeralEditor::showPresetMenu (juce::Component&) {}

void LumeralEditor::showRegisterMenu (int) {}

void LumeralEditor::showLoopMenu() {}

void LumeralEditor::showInputMenu() {}

void LumeralEditor::togglePlay()
{
    refresh();
}

void LumeralEditor::startInputs() {}

juce::String LumeralEditor::inputCaption() const
{
    return juce::String::fromUTF8 ("IN \xe2\x80\x93");
}

} // namespace lumeral
