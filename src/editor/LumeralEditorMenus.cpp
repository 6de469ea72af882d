// The editor's popup menus: the setup menu at the gear, the factory presets at the preset cell,
// the register menus, the loop menu with the play/stop toggle and, in the standalone, the input
// menu with the held-inputs picker's list. Each is built when it opens (EditorMenus.h says what it
// holds) and shown asynchronously; a result reaches the editor only while it exists, and the
// result 0 (the menu was dismissed) does nothing.
#include "editor/LumeralEditor.h"

#include "appkit/InputPickerSeam.h"
#include "appkit/Theme.h"
#include "editor/AboutConfig.h"
#include "editor/EditorMenus.h"
#include "processor/FactoryPresets.h"

namespace lumeral
{

namespace theme = keldaworks::appkit::theme;

std::function<void (int)> LumeralEditor::whileAlive (std::function<void (LumeralEditor&, int)> act)
{
    return [safe = juce::Component::SafePointer<LumeralEditor> (this), act = std::move (act)] (int result) {
        if (result != 0 && safe != nullptr)
            act (*safe, result);
    };
}

//==============================================================================
// Setup

void LumeralEditor::showSetup()
{
    SetupFacts facts;
    facts.showVoiceB = workspace->showVoiceB.load();
    facts.showBloom = workspace->showBloom.load();
    facts.showDuck = workspace->showDuck.load();
    facts.skyForced = skyForcedToPictures();
    auto& guard = gpuHost.guard();
    guard.reload();
    facts.skyMode = guard.mode();
    facts.fallbackReason = fallbackReason;
    facts.screenSpace = screenSpace();
    facts.editorHeight = getHeight();
    facts.footer = setupFooter (dspLibraryLabel(), dspBuildStamp());

    // JUCE's own look: the setup menu is given none.
    setupMenu (facts).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&gearButton), setupMenuResult());
}

std::function<void (int)> LumeralEditor::setupMenuResult()
{
    return whileAlive ([] (LumeralEditor& editor, int id) { editor.handleSetupResult (id); });
}

void LumeralEditor::handleSetupResult (int id)
{
    auto* flag = id == setupItem::showVoiceB ? &workspace->showVoiceB
               : id == setupItem::showBloom  ? &workspace->showBloom
               : id == setupItem::showDuck   ? &workspace->showDuck
                                             : nullptr;
    if (flag != nullptr)
    {
        // The flag always changes, so the workspace counts one change.
        workspace->setViewFlag (*flag, ! flag->load());
        refresh();
        return;
    }

    if (const auto mode = skyModeOfItem (id))
    {
        gpuHost.guard().setMode (*mode);
        buildSky (skyForcedToPictures());
        return;
    }

    if (id == setupItem::tryLiveAgain)
    {
        gpuHost.guard().retryByHand();
        buildSky (skyForcedToPictures());
        return;
    }

    if (const auto scale = scaleOfSizeItem (id))
        chooseWindowScale (*scale);
}

//==============================================================================
// Presets and registers

void LumeralEditor::showPresetMenu (juce::Component& target)
{
    auto menu = presetMenu (workspace->presetIndex(), kFactoryPresetCount);
    menu.setLookAndFeel (&header.menuLook());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target), presetMenuResult());
}

std::function<void (int)> LumeralEditor::presetMenuResult()
{
    return whileAlive ([] (LumeralEditor& editor, int id) {
        if (id > 0)
        {
            editor.workspace->loadFactoryPreset (id - 1);
            editor.refresh();
        }
    });
}

void LumeralEditor::showRegisterMenu (int registerIndex)
{
    auto& compare = header.compareCell();
    juce::Component* target = &compare;
    if (registerIndex >= 0 && registerIndex < compare.registerCount())
        if (auto* button = compare.registerButton (registerIndex))
            target = button;

    auto menu = registerMenu (registerIndex, workspace->compareHistory().registerCount());
    menu.setLookAndFeel (&header.menuLook());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (target), registerMenuResult (registerIndex));
}

std::function<void (int)> LumeralEditor::registerMenuResult (int registerIndex)
{
    return whileAlive ([registerIndex] (LumeralEditor& editor, int id) {
        // The workspace closes a timed edit first and copies nothing while a knob is held.
        editor.workspace->copyRegister (registerIndex, id - 1);
        editor.refreshHistory();
    });
}

//==============================================================================
// The loop player

void LumeralEditor::showLoopMenu()
{
    auto menu = loopMenu (processor.getLoops(), processor.getLoopPlayer().currentName());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&loopButton), loopMenuResult());
}

std::function<void (int)> LumeralEditor::loopMenuResult()
{
    return whileAlive ([] (LumeralEditor& editor, int id) { editor.chooseLoop (id - firstLoopItem); });
}

void LumeralEditor::chooseLoop (int index)
{
    const auto& loops = processor.getLoops();
    if (index < 0 || index >= loops.size())
        return;
    auto& player = processor.getLoopPlayer();
    // Choosing a loop does not start it; a loop that plays goes on with the new file.
    player.load (loops.getReference (index));
    const auto name = player.currentName();
    loopButton.setButtonText (name.isNotEmpty() ? name : juce::String ("Loop"));
}

void LumeralEditor::togglePlay()
{
    auto& player = processor.getLoopPlayer();
    if (player.isActive())
        player.stop();
    else
        player.play (processor.getLoops());
    refresh();
}

//==============================================================================
// The standalone's inputs

void LumeralEditor::startInputs()
{
    auto* seam = keldaworks::appkit::InputPickerSeam::installed();
    if (seam == nullptr || seam->hasPicker())
        return;

    keldaworks::appkit::InputListStyle style;
    style.background = theme::bgRaised;
    style.title = theme::textDim;
    style.text = theme::textDim;
    style.chosenText = theme::warm;
    style.chosenFill = theme::bgPanel;
    style.meterFill = theme::accent;
    style.meterHot = theme::warm;
    // The menu look's font when it has a typeface, else JUCE's popup-menu font. The picker
    // outlives this editor: the function holds a font, never the editor or its look.
    const auto font = header.menuLook().getPopupMenuFont();
    style.font = [font] (float height) { return font.withHeight (height); };
    seam->start (std::move (style));
}

juce::String LumeralEditor::inputCaption() const
{
    return inputCaptionFor (keldaworks::appkit::InputPickerSeam::installed());
}

void LumeralEditor::showInputMenu()
{
    auto menu = inputMenu (keldaworks::appkit::InputPickerSeam::installed());
    menu.setLookAndFeel (&header.menuLook());
    // No result callback: the list acts on its own clicks and keeps the menu open.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&inputButton));
}

} // namespace lumeral
