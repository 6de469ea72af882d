/*
 * Builds the editor's popup menus from plain facts and turns chosen ids back into values.
 * setupMenu writes the ids that scaleOfSizeItem and skyModeOfItem read back, so both sides must
 * change together. The preset, register and loop menus number their items as a base plus the
 * index, which lets the caller recover the index by subtraction. Lines that are only there to be
 * read are disabled and have negative ids.
 */
#include "editor/EditorMenus.h"

#include "appkit/chrome/RegisterRules.h"
#include "editor/SkyStatus.h"
#include "processor/FactoryPresets.h"

#include <cmath>

namespace lumeral
{

namespace registers = keldaworks::appkit::chrome::registers;

juce::PopupMenu setupMenu (const SetupFacts& facts)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Setup (this instance, kept with the session)");
    menu.addItem (setupItem::showVoiceB, "Show VOICE B (off: no voice B in the sound)", true, facts.showVoiceB);
    menu.addItem (setupItem::showBloom, "Show BLOOM (off: the loop's delay as before)", true, facts.showBloom);
    menu.addItem (setupItem::showDuck, "Show DUCK (off: no ducking)", true, facts.showDuck);

    menu.addSeparator();
    menu.addSectionHeader ("Sky (this machine)");
    // When the sky is forced, the three sky items stay visible but disabled, and the tick sits on
    // pictures whatever mode is set.
    const bool forced = facts.skyForced;
    menu.addItem (setupItem::skyAuto, "Sky: auto (live where GL works)", ! forced, ! forced && facts.skyMode == 0);
    menu.addItem (setupItem::skyLive, "Sky: live (GL)", ! forced, ! forced && facts.skyMode == 1);
    menu.addItem (setupItem::skyPictures,
                  forced ? "Sky: pictures (no GL), forced by LUMERAL_SKY" : "Sky: pictures (no GL)",
                  ! forced, forced || facts.skyMode == 2);
    // The reason and the retry appear only in modes 0 and 1, which can lead to GL; with pictures
    // chosen there is nothing to fall back from.
    if (! forced && facts.skyMode != 2 && facts.fallbackReason.isNotEmpty())
    {
        menu.addItem (setupItem::fallbackLine, "GL fell back on this machine: " + facts.fallbackReason, false, false);
        menu.addItem (setupItem::tryLiveAgain, "Try the live sky again", true, false);
    }

    menu.addSeparator();
    menu.addSectionHeader ("Window size");
    const auto [spaceWidth, spaceHeight] = facts.screenSpace;
    const bool spaceKnown = spaceWidth > 0 && spaceHeight > 0;
    // Ids follow the order of windowScales, so a sixth scale would also need lastSize raised to
    // 45, or scaleOfSizeItem would return nothing for it.
    for (int i = 0; i < (int) std::size (windowScales); ++i)
    {
        const double scale = windowScales[i];
        const auto [width, height] = sizeForScale (scale);
        const bool fits = width <= spaceWidth && height <= spaceHeight;
        // An unknown space disables nothing, and 75 % stays enabled on a screen too small for it.
        // In a space of 1400 x 800, 100 % (1360 x 765) is enabled and 125 % (1700 x 956) is not.
        const bool enabled = scale <= 0.75 || ! spaceKnown || fits;
        // A height up to 2 pixels off still counts as that size: 763 to 767 tick 100 %.
        const bool ticked = std::abs (facts.editorHeight - height) < 3;
        menu.addItem (setupItem::firstSize + i, juce::String ((int) std::lround (scale * 100.0)) + " %", enabled, ticked);
    }

    menu.addSeparator();
    menu.addItem (setupItem::footer, facts.footer, false, false);
    return menu;
}

juce::String setupFooter (const juce::String& dspLabel, const juce::String& dspStamp)
{
    // A build without a stamp leaves no blank hanging at the end.
    return ("Lumeral v" JucePlugin_VersionString + statusSeparator() + dspLabel + " " + dspStamp).trimEnd();
}

std::optional<double> scaleOfSizeItem (int id)
{
    // The range test protects the array index below: 40 to 44 become 0 to 4, and the 0 that JUCE
    // returns for a dismissed menu gives nothing.
    if (id < setupItem::firstSize || id > setupItem::lastSize)
        return std::nullopt;
    return windowScales[id - setupItem::firstSize];
}

std::optional<int> skyModeOfItem (int id)
{
    switch (id)
    {
        case setupItem::skyLive: return 1;
        case setupItem::skyPictures: return 2;
        case setupItem::skyAuto: return 0;
        default: return std::nullopt;
    }
}

juce::PopupMenu presetMenu (int presetIndex, int presetCount)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Factory");
    // Ids start at 1 because 0 is JUCE's result for a menu closed without a choice.
    for (int i = 0; i < presetCount; ++i)
        menu.addItem (i + 1, factoryPresetName (i), true, i == presetIndex);
    return menu;
}

juce::PopupMenu registerMenu (int registerIndex, int registerCount)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Register " + registers::letter (registerIndex));
    // Skipping the register itself leaves a gap in the ids instead of renumbering them: from B of
    // four registers they are 1, 3 and 4, so id - 1 is still the target.
    for (int i = 0; i < registerCount; ++i)
        if (i != registerIndex)
            menu.addItem (i + 1, "Copy to " + registers::letter (i), true, false);
    return menu;
}

juce::PopupMenu loopMenu (const juce::Array<juce::File>& loops, const juce::String& loadedName)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("A loop in place of the input");
    for (int i = 0; i < loops.size(); ++i)
    {
        const auto name = loops.getReference (i).getFileNameWithoutExtension();
        // The tick compares names without extension, so `loadedName` must come without one too.
        menu.addItem (firstLoopItem + i, name, true, name == loadedName);
    }
    return menu;
}

juce::PopupMenu inputMenu (keldaworks::appkit::InputPickerSeam* seam)
{
    juce::PopupMenu menu;
    // The null test has to come first, since the other two call through the pointer.
    if (seam == nullptr || ! seam->hasPicker() || seam->numInputs() <= 0)
    {
        menu.addItem (-1, "No audio interface is open: choose one in Options, Audio/MIDI Settings", false, false);
        return menu;
    }
    menu.addSectionHeader ("Input (kept for each interface on this machine)");
    seam->addTo (menu, false);
    return menu;
}

juce::String pickCaption (const keldaworks::appkit::InputPickerSeam::Pick& pick)
{
    using Shape = keldaworks::appkit::InputPickerSeam::PickShape;
    // Channels in a pick count from 0: channels 0 and 1 read "IN 1 + IN 2" when summed and "IN 1,
    // IN 2" as a pair.
    const juce::String first = "IN " + juce::String (pick.first + 1);
    const juce::String second = "IN " + juce::String (pick.second + 1);
    switch (pick.shape)
    {
        case Shape::summed: return first + " + " + second;
        case Shape::pair: return first + ", " + second;
        case Shape::single: break;
    }
    return first;
}

juce::String inputCaptionFor (const keldaworks::appkit::InputPickerSeam* seam)
{
    if (seam != nullptr && seam->hasPicker() && seam->numInputs() > 0)
        if (const auto caption = pickCaption (seam->published()); caption.isNotEmpty())
            return caption;
    return juce::String::fromUTF8 ("IN \xe2\x80\x93");
}

} // namespace lumeral
