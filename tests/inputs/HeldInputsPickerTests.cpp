/*
 * Drives the input picker against a simulated audio device, checking after a step the choice text
 * stored for that device, the device channels that are open, the pick published for the audio
 * side, or the samples the processor receives. Stored text counts channels from 1, whereas picks
 * and clicks count from 0, so "2/4" is the pair 1 and 3. A picker looks up its stored choice while
 * it is being built, so a test writes settings first; a later change of device or open channels is
 * taken up by the next tick. Tests share the static Picker::instance, which each picker has to
 * clear when it goes.
 */
#include "../standalone/HolderRig.h"

#include "processor/LumeralProcessor.h"
#include "standalone/inputs/HeldInputsPicker.h"
#include "standalone/inputs/LumeralInputs.h"

#include <gtest/gtest.h>

#include <memory>

using namespace keldaworks::appkit::standalone_inputs_held;
using lumeral::testing::channelLevels;
using lumeral::testing::FakeDeviceSpec;
using lumeral::testing::HolderRig;
using Picker = StandaloneInputs::Picker;

namespace
{
const juce::String quadName ("Quad Interface");
// The key a choice is stored under: "inputOf " and the device's name. A layout can add a suffix of
// its own, such as " stereo".
const juce::String quadKey ("inputOf Quad Interface");

// The default limit of 64 never stands in the way of four inputs; the test of a refused input set
// passes 2 to make opening all four fail.
FakeDeviceSpec quad (int mostInputsOpened = 64)
{
    FakeDeviceSpec s;
    s.name = quadName;
    s.numInputs = 4;
    s.mostInputsOpened = mostInputsOpened;
    return s;
}

FakeDeviceSpec duo()
{
    FakeDeviceSpec s;
    s.name = "Duo";
    s.numInputs = 2;
    return s;
}

/** Deletes a picker at the end of a test, as JUCE would at shutdown. */
struct PickerDeleter
{
    void operator() (Picker* p) const { delete p; }
};
using OwnedPicker = std::unique_ptr<Picker, PickerDeleter>;

// The rig must still have its holder here. Whatever choice the picker should find has to be in the
// settings before this call, since the constructor already reads or fills them without waiting for
// a tick.
OwnedPicker makePicker (HolderRig& rig, StandaloneInputs::Config config = {})
{
    return OwnedPicker (new Picker (rig.holder.get(), std::move (config)));
}

// Bit c stands for device channel c, so 0b11 means that the first two are open and 0b1111 all
// four. A device must be open, as the pointer is not checked.
int activeInputsOf (HolderRig& rig)
{
    return rig.holder->deviceManager.getCurrentAudioDevice()->getActiveInputChannels().toInteger();
}

/** The first two processor input channels, as the processor received them in one device block. */
std::pair<float, float> routed (HolderRig& rig)
{
    // Reading the last of the block's 256 samples gives a change that is still fading the longest
    // time to settle.
    const auto out = rig.device()->deliver (256, channelLevels);
    return { out.getSample (0, 255), out.getSample (1, 255) };
}

// A single pick is described by its first channel alone, so the second is not compared and callers
// pass 0 for it.
void expectPick (const Pick& actual, PickKind kind, int first, int second)
{
    EXPECT_EQ (actual.kind, kind);
    EXPECT_EQ (actual.first, first);
    if (kind != PickKind::single)
    {
        EXPECT_EQ (actual.second, second);
    }
}
} // namespace

TEST (HeldInputsPicker, InstallsItselfOnceAndLeavesCleanly)
{
    HolderRig rig (quad());
    auto picker = makePicker (rig);
    EXPECT_EQ (Picker::instance, picker.get());
    EXPECT_EQ (rig.holder->inputPicker, picker.get());

    // The holder keeps a plain pointer to the picker, so destruction has to clear it as well as
    // the static one; otherwise the holder would go on pointing at a deleted object.
    picker.reset();
    EXPECT_EQ (Picker::instance, nullptr);
    EXPECT_EQ (rig.holder->inputPicker, nullptr);

    // At shutdown the holder goes first; the picker then finds nothing to remove itself from.
    auto survivor = makePicker (rig);
    rig.holder.reset();
    survivor->tick();
    EXPECT_EQ (survivor->getNumInputs(), 0);
    survivor.reset();
    // The static pointer is cleared even though the holder went first, so the next picker can
    // install itself.
    EXPECT_EQ (Picker::instance, nullptr);
}

TEST (HeldInputsPicker, AFirstVisitStoresTheDefaultAndOpensEveryInput)
{
    for (const bool openAll : { true, false })
    {
        SCOPED_TRACE (openAll ? "opening all inputs" : "leaving the inputs as they are");
        HolderRig rig (quad());
        ASSERT_EQ (activeInputsOf (rig), 0b11); // the processor's two inputs open by default
        // With no set-up stored beforehand, finding one below can only be the result of the picker
        // opening the inputs.
        ASSERT_FALSE (rig.settings.containsKey ("audioSetup"));

        StandaloneInputs::Config config;
        config.openAllInputs = openAll;
        auto picker = makePicker (rig, config);

        // The choice is stored in both runs: openAllInputs decides which channels are opened, not
        // whether a default is written.
        EXPECT_EQ (rig.settings.getValue (quadKey), "1");
        EXPECT_EQ (picker->getNumInputs(), 4);
        EXPECT_EQ (picker->getDeviceName(), quadName);
        expectPick (picker->getPublished(), PickKind::single, 0, 0);
        EXPECT_EQ (activeInputsOf (rig), openAll ? 0b1111 : 0b11);
        EXPECT_EQ (rig.settings.containsKey ("audioSetup"), openAll); // the opened set-up is kept
    }
}

TEST (HeldInputsPicker, AStoredChoiceIsFoundAndPlaysOnceItsChannelsAreOpen)
{
    HolderRig rig (quad());
    rig.settings.setValue (quadKey, "2/4");
    auto picker = makePicker (rig);

    // Nothing had to be made up, so nothing was opened: channel 4 is closed, and the first two
    // open channels play in its place while the stored text stays.
    EXPECT_EQ (activeInputsOf (rig), 0b11);
    expectPick (picker->getPublished(), PickKind::pair, 0, 1);
    EXPECT_EQ (rig.settings.getValue (quadKey), "2/4");

    rig.openInputs (4);
    picker->tick();
    expectPick (picker->getPublished(), PickKind::pair, 1, 3);
}

TEST (HeldInputsPicker, AStoredValueThatDoesNotParseIsReplacedByTheDefault)
{
    // Channels count from 1, so "0" names none. "1+" and "+2" lack one side of the sum, and
    // "1+2+3" names one channel too many.
    for (const char* stored : { "0", "65", "065", "1+", "+2", "1+2+3", "a", "" })
    {
        SCOPED_TRACE (stored);
        HolderRig rig (quad());
        rig.settings.setValue (quadKey, stored);
        auto picker = makePicker (rig);
        EXPECT_EQ (rig.settings.getValue (quadKey), "1");
        expectPick (picker->getPublished(), PickKind::single, 0, 0);
    }
}

TEST (HeldInputsPicker, StoredChoicesRouteTheirChannels)
{
    // A sum is played at half level: "1+3" gives (0.1 + 0.3) / 2 = 0.2 on both sides. A pair keeps
    // its written order, so "4/1" puts the higher channel on the left.
    struct Case
    {
        const char* stored;
        float left, right;
    };
    // Device channel c carries 0.1 x (c + 1).
    const Case cases[] { { "3", 0.3f, 0.3f }, { "2/4", 0.2f, 0.4f }, { "1+3", 0.2f, 0.2f }, { "4/1", 0.4f, 0.1f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        HolderRig rig (quad());
        rig.setMuted (false);
        rig.openInputs (4);
        rig.settings.setValue (quadKey, c.stored);
        // The inputs are open and the choice is stored before the picker exists, so the very first
        // block already carries the pick. A choice made later has to fade in first.
        auto picker = makePicker (rig);

        const auto [left, right] = routed (rig);
        EXPECT_FLOAT_EQ (left, c.left);
        EXPECT_FLOAT_EQ (right, c.right);
    }
}

TEST (HeldInputsPicker, ClicksChooseStoreAndOpenTheirChannel)
{
    HolderRig rig (quad());
    rig.setMuted (false);
    StandaloneInputs::Config config;
    config.openAllInputs = false;
    auto picker = makePicker (rig, config);
    ASSERT_EQ (activeInputsOf (rig), 0b11);

    // The two flags are shift and alt. A plain click replaces the whole pick.
    picker->choose (2, false, false);
    EXPECT_EQ (rig.settings.getValue (quadKey), "3");
    EXPECT_EQ (activeInputsOf (rig), 0b111); // the clicked channel was opened, the others stay
    EXPECT_TRUE (rig.settings.containsKey ("audioSetup"));

    // Shift adds channel 0 to the single channel 2; the sum is written with the lower channel
    // first, whatever the order of the clicks.
    picker->choose (0, true, false);
    EXPECT_EQ (rig.settings.getValue (quadKey), "1+3");
    // Alt turns the sum into a pair: its first channel stays on the left and the clicked one
    // becomes the right, so "1+3" becomes "1/4".
    picker->choose (3, false, true);
    EXPECT_EQ (rig.settings.getValue (quadKey), "1/4");
    // This also shows that the alt-click opened channel 3, because a closed channel would have
    // been replaced in the published pick.
    expectPick (picker->getPublished(), PickKind::pair, 0, 3);
    // Shift-clicking the channel that is already the pair's left side leaves that channel as a
    // single.
    picker->choose (0, true, false);
    EXPECT_EQ (rig.settings.getValue (quadKey), "1");

    // Channels the interface does not have are not clicks.
    picker->choose (4, false, false);
    picker->choose (-1, false, false);
    EXPECT_EQ (rig.settings.getValue (quadKey), "1");

    // A change while playing fades for 20 ms, then plays the new channel alone.
    picker->choose (1, false, false);
    // Four blocks of 256 are 1024 samples, which covers 20 ms at any rate up to 51.2 kHz. The
    // block after them is the one measured.
    for (int block = 0; block < 4; ++block)
        routed (rig);
    const auto [left, right] = routed (rig);
    EXPECT_FLOAT_EQ (left, 0.2f);
    EXPECT_FLOAT_EQ (right, 0.2f);
}

TEST (HeldInputsPicker, EachInterfaceKeepsItsOwnChoice)
{
    // The rig starts on the quad; the list at the end adds a second device to switch to.
    HolderRig rig (quad(), HolderRig::recording(), nullptr, { duo() });
    auto picker = makePicker (rig);
    picker->choose (2, false, false);
    EXPECT_EQ (rig.settings.getValue (quadKey), "3");

    auto setup = rig.holder->deviceManager.getAudioDeviceSetup();
    // Input and output are changed together so that one device serves both directions. An empty
    // result from setAudioDeviceSetup means it succeeded.
    setup.outputDeviceName = setup.inputDeviceName = "Duo";
    ASSERT_TRUE (rig.holder->deviceManager.setAudioDeviceSetup (setup, true).isEmpty());
    picker->tick();
    EXPECT_EQ (picker->getDeviceName(), "Duo");
    EXPECT_EQ (picker->getNumInputs(), 2);
    // For the duo this is a first visit, so it gets a default under its own key while the quad's
    // "3" stays.
    EXPECT_EQ (rig.settings.getValue ("inputOf Duo"), "1");
    picker->choose (1, false, false);
    EXPECT_EQ (rig.settings.getValue ("inputOf Duo"), "2");
    EXPECT_EQ (rig.settings.getValue (quadKey), "3");

    setup = rig.holder->deviceManager.getAudioDeviceSetup();
    setup.outputDeviceName = setup.inputDeviceName = quadName;
    ASSERT_TRUE (rig.holder->deviceManager.setAudioDeviceSetup (setup, true).isEmpty());
    // The quad has a stored choice by now, so this is no first visit and its inputs are not all
    // opened again.
    picker->tick();
    EXPECT_EQ (picker->getNumInputs(), 4);
    EXPECT_EQ (rig.settings.getValue (quadKey), "3");

    // The interface came back with two inputs open: input 3 plays again once it is open.
    rig.openInputs (4);
    picker->tick();
    expectPick (picker->getPublished(), PickKind::single, 2, 0);
}

TEST (HeldInputsPicker, ARefusedInputSetRestoresThePreviousSetUpUnsaved)
{
    // The interface opens at most two inputs: opening all four on the first visit fails.
    HolderRig rig (quad (2));
    rig.setMuted (false);
    // The manager has no XML to give until a set-up has been chosen explicitly, so null is a valid
    // state to remember here.
    const auto before = rig.holder->deviceManager.createStateXml();
    auto picker = makePicker (rig);

    // A failed opening can leave the manager without a device, so the picker has to bring the old
    // set-up back and have it playing again.
    ASSERT_NE (rig.holder->deviceManager.getCurrentAudioDevice(), nullptr);
    EXPECT_TRUE (rig.device()->isPlaying());
    EXPECT_EQ (activeInputsOf (rig), 0b11);
    EXPECT_FALSE (rig.settings.containsKey ("audioSetup"));
    // Only null against not null is compared: restoring must not turn a default set-up into an
    // explicitly chosen one.
    EXPECT_EQ (rig.holder->deviceManager.createStateXml() == nullptr, before == nullptr);
    // Had the restore passed a fixed channel mask instead, the manager would no longer be
    // following its defaults.
    EXPECT_TRUE (rig.holder->deviceManager.getAudioDeviceSetup().useDefaultInputChannels);
    EXPECT_EQ (rig.settings.getValue (quadKey), "1"); // the choice itself is still kept

    // It still plays, through the picker (after the 20 ms fade to the new choice).
    picker->choose (1, false, false);
    // Channel 1 is already among the two open inputs, so this choice needs no wider set and the
    // device's limit is not met again.
    EXPECT_EQ (rig.settings.getValue (quadKey), "2");
    for (int block = 0; block < 4; ++block)
        routed (rig);
    EXPECT_FLOAT_EQ (routed (rig).first, 0.2f);
}

TEST (HeldInputsPicker, MetersTakeThePeaksAndFallWhileMuted)
{
    HolderRig rig (quad());
    rig.setMuted (false);
    auto picker = makePicker (rig);
    rig.device()->deliver (256, [] (int c, float* data, int n)
    {
        // A steady -0.5 on channel 2 shows that meters take the magnitude. Channel 1 has one
        // sample of 0.25 in the middle of the block, which an average or a look at the last sample
        // would miss.
        juce::FloatVectorOperations::fill (data, c == 2 ? -0.5f : 0.0f, n);
        data[n / 2] = c == 1 ? 0.25f : data[n / 2];
    });
    // The tick carries the peaks gathered on the audio side over to the meters.
    picker->tick();
    EXPECT_FLOAT_EQ (picker->meterOf (2), 0.5f);
    EXPECT_FLOAT_EQ (picker->meterOf (1), 0.25f);
    EXPECT_EQ (picker->meterOf (0), 0.0f);

    // Muted (set straight on the audio side: pumping messages here would let the meters' own
    // timer tick in between).
    rig.holder->muteInput.store (true);
    routed (rig);
    picker->tick();
    picker->tick();
    // Each tick without new input keeps 85 % of the value: 0.5, then 0.425, then 0.36125.
    EXPECT_FLOAT_EQ (picker->meterOf (2), 0.5f * 0.85f * 0.85f);
}

TEST (HeldInputsPicker, NoOpenInterfaceLeavesThePickAsItWas)
{
    HolderRig rig (quad());
    rig.settings.setValue (quadKey, "1+2");
    auto picker = makePicker (rig);
    rig.holder->deviceManager.closeAudioDevice();
    // With the device closed the tick finds no inputs, but it must not replace the published pick
    // or write a default over the stored one.
    picker->tick();
    EXPECT_EQ (picker->getNumInputs(), 0);
    expectPick (picker->getPublished(), PickKind::summed, 0, 1);
    picker->choose (0, false, false); // no rows to click
    EXPECT_EQ (rig.settings.getValue (quadKey), "1+2");
}

TEST (HeldInputsPicker, LayoutsChooseTheirKeyAndDefault)
{
    HolderRig rig (quad());
    StandaloneInputs::Config config;
    // The first member is the suffix added to the device's key, so the two layouts store their
    // choices apart.
    config.layouts = { { "", LayoutMode::mono, {} }, { " stereo", LayoutMode::stereo, {} } };
    config.chooseLayout = [] (juce::AudioProcessor&) { return 7; }; // beyond the last: the last
    auto picker = makePicker (rig, config);
    // Both layouts receive their default, not just the one in use: mono gets "1" and stereo "1/2".
    // The published pick comes from the chosen stereo layout.
    EXPECT_EQ (rig.settings.getValue (quadKey), "1");
    EXPECT_EQ (rig.settings.getValue (quadKey + " stereo"), "1/2");
    expectPick (picker->getPublished(), PickKind::pair, 0, 1);

    // Assigning straight over the old picker would build the new one before the old was deleted,
    // leaving two alive around one Picker::instance.
    picker.reset();
    // Declared after the picker, this rig is destroyed before it, so the picker must again cope
    // with a holder that has gone.
    HolderRig other (duo());
    config.chooseLayout = nullptr;
    config.defaultPick = [] (juce::AudioProcessor&, int layout, std::uint64_t mask, int inputs)
    {
        // The sum comes back only if the function is given layout 0, a mask of the two open
        // channels and an input count of 2, so a stored "1+2" proves all three arguments.
        return layout == 0 && mask == 0b11 && inputs == 2 ? Pick { PickKind::summed, 0, 1 } : Pick {};
    };
    picker = makePicker (other, config);
    EXPECT_EQ (other.settings.getValue ("inputOf Duo"), "1+2");
    expectPick (picker->getPublished(), PickKind::summed, 0, 1);
}

TEST (HeldInputsPicker, TheProductKeepsChoicesInItsOwnSettingsFile)
{
    HolderRig rig (quad(), [] { return std::make_unique<lumeral::LumeralProcessor>(); });
    auto& product = dynamic_cast<lumeral::LumeralProcessor&> (*rig.holder->processor).getSettings().file();
    // The product's settings file can hold a choice from an earlier run; removing it makes this a
    // first visit.
    product.removeValue (quadKey);
    auto picker = makePicker (rig, lumeral::heldInputsConfig());
    EXPECT_EQ (product.getValue (quadKey), "1");
    EXPECT_FALSE (rig.settings.containsKey (quadKey));

    // Another processor has no product settings: the picker keeps nothing for it.
    const auto config = lumeral::heldInputsConfig();
    lumeral::testing::RecordingProcessor stranger;
    EXPECT_EQ (config.settingsFor (stranger), nullptr);
}

TEST (HeldInputsPicker, ItsMenuCarriesTheListAndTheHints)
{
    // Empty hints stand for the mode's own texts, while hints given by the layout replace them, as
    // the last case shows.
    struct Case
    {
        LayoutMode mode;
        juce::StringArray hints;
        bool upperCase;
        juce::StringArray shown;
    };
    const juce::String sum ("Shift-click adds a second input: the two summed");
    const juce::String pairing ("Alt-click adds it as the right side of a stereo pair");
    const Case cases[] {
        { LayoutMode::monoOrPair, {}, false, { sum, pairing } },
        { LayoutMode::mono, {}, false, { sum } },
        { LayoutMode::stereo, {}, false, { "Click: the left side's input, Shift-click: the right side's" } },
        { LayoutMode::monoOrPair, {}, true, { sum.toUpperCase(), pairing.toUpperCase() } },
        { LayoutMode::mono, { "Own hint" }, false, { "Own hint" } },
    };
    for (const auto& c : cases)
    {
        HolderRig rig (quad());
        StandaloneInputs::Config config;
        config.layouts = { { "", c.mode, c.hints } };
        auto picker = makePicker (rig, config);

        juce::PopupMenu menu;
        picker->addTo (menu, c.upperCase);
        juce::PopupMenu::MenuItemIterator items (menu);
        ASSERT_TRUE (items.next());
        const auto& list = items.getItem();
        EXPECT_EQ (list.itemID, Picker::listItemId);
        ASSERT_NE (list.customComponent, nullptr);
        // A component that triggers automatically would close the menu on the first click; this
        // one lets the user make several clicks in a row.
        EXPECT_FALSE (list.customComponent->isTriggeredAutomatically());
        auto* item = dynamic_cast<Picker::ListItem*> (list.customComponent.get());
        ASSERT_NE (item, nullptr);
        EXPECT_EQ (item->getList().getNumInputs(), 4);
        int w = 0, h = 0;
        item->getIdealSize (w, h);
        // Four rows of 28 px plus 48 px for the title band and the bottom margin make 160.
        EXPECT_EQ (h, 4 * 28 + 48);

        juce::StringArray shown;
        // The hints take consecutive ids in the order shown, and are disabled so that they can be
        // read but not chosen.
        int id = Picker::firstHintItemId;
        while (items.next())
        {
            EXPECT_EQ (items.getItem().itemID, id++);
            EXPECT_FALSE (items.getItem().isEnabled);
            EXPECT_FALSE (items.getItem().isTicked);
            shown.add (items.getItem().text);
        }
        EXPECT_EQ (shown, c.shown);
    }
}

TEST (HeldInputsPicker, TheListShowsAndChangesThePublishedPick)
{
    HolderRig rig (quad());
    rig.openInputs (4);
    // A pair may use one channel for both sides; its row then carries the single mark "LR".
    rig.settings.setValue (quadKey, "3/3");

    juce::StringArray marks;
    StandaloneInputs::Config config;
    config.style.drawText = [&marks] (juce::Graphics&, const juce::String& text, juce::Rectangle<float>, const juce::Font&,
                                      juce::Justification j)
    {
        // Marks are the texts aligned to the right, which keeps the title and the row names out of
        // the record.
        if (j == juce::Justification (juce::Justification::centredRight))
            marks.add (text);
    };
    auto picker = makePicker (rig, config);

    juce::PopupMenu menu;
    picker->addTo (menu, false);
    juce::PopupMenu::MenuItemIterator items (menu);
    ASSERT_TRUE (items.next());
    auto& list = dynamic_cast<Picker::ListItem&> (*items.getItem().customComponent).getList();

    // Paints the list into an image, so no window is needed, and returns the marks of this
    // painting alone, from the top row down.
    const auto paintMarks = [&]
    {
        marks.clear();
        juce::Image image (juce::Image::ARGB, list.getWidth(), list.getHeight(), true);
        juce::Graphics g (image);
        list.paintEntireComponent (g, false);
        return marks;
    };
    EXPECT_EQ (paintMarks(), juce::StringArray ("LR"));

    // Shift-click on input 1 in the list sums it with input 3.
    const auto cell = list.cellOf (0);
    const auto at = cell.getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // The press is handed directly to the list, at a position in its own coordinates.
    list.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                      juce::ModifierKeys::shiftModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &list, &list, now,
                                      at, now, 1, false));
    EXPECT_EQ (rig.settings.getValue (quadKey), "1+3");
    // Both summed rows, inputs 1 and 3, carry a plus sign.
    EXPECT_EQ (paintMarks(), juce::StringArray ({ "+", "+" }));

    // A list left over after its picker is gone shows nothing chosen and ignores clicks.
    picker.reset();
    EXPECT_TRUE (paintMarks().isEmpty());
    list.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f,
                                      0.0f, 0.0f, &list, &list, now, at, now, 1, false));
    // A plain click on input 1 would have stored "1", so the unchanged text shows that the click
    // was ignored.
    EXPECT_EQ (rig.settings.getValue (quadKey), "1+3");
}
