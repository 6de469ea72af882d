/*
 * Feeds one input to the processor's state by three routes and reports each property that fails
 * through the callback it is given. Raw bytes are restored directly, stored text is decoded, and a
 * settings file is opened and, if it is not damaged, has its stored state sent through the same
 * restore check. The two processors and the damage counter live across inputs, so each check first
 * puts back a known state or notes the count. Real states for the fuzzer to start from are written
 * here too, in the forms these routes read.
 */
#include "StateInputChecks.h"

#include "../StateTestSupport.h"
#include "SettingsOptions.h"
#include "appkit/DamagedSettings.h"
#include "appkit/SettingsLocation.h"
#include "processor/FactoryPresets.h"
#include "processor/StateXml.h"
#include "standalone/StoredState.h"

#include <cstring>
#include <vector>

namespace statefuzz
{

namespace
{
juce::MemoryBlock saveOf (lumeral::LumeralProcessor& p)
{
    juce::MemoryBlock bytes;
    p.getStateInformation (bytes);
    return bytes;
}

/** What the workspace itself takes for a state of ours. */
bool isOurState (const void* data, std::size_t size)
{
    const auto xml = lumeral::readStateXml (data, (int) size);
    return xml != nullptr && juce::ValueTree::fromXml (*xml).hasType ("LumeralState");
}

/** Whether the state carries a live state the compare history takes, so that nothing of what
    was there before it may be left once it is restored. */
bool carriesLiveState (const void* data, std::size_t size)
{
    const auto xml = lumeral::readStateXml (data, (int) size);
    if (xml == nullptr)
        return false;
    const auto state = juce::ValueTree::fromXml (*xml);
    if (! state.hasType ("LumeralState"))
        return false;
    // A missing Live child comes back as an invalid tree with no children, so it counts the same
    // as an empty one.
    for (const auto& child : state)
        if (child.hasType ("Workspace") && child.getChildWithName ("Live").getNumChildren() > 0)
            return true;
    return false;
}

bool isReadable (const juce::MemoryBlock& state)
{
    return lumeral::readStateXml (state.getData(), (int) state.getSize()) != nullptr;
}

juce::PropertiesFile::Options settingsOptions()
{
    return lumeral::testing::xmlSettingsOptions ("Fuzz");
}

// A refused text must leave the block empty. An accepted one must stay within the cap and survive
// a round trip, which compares the bytes and not the text they came from.
void decodeAndCheck (const juce::String& text, const Broken& broken)
{
    juce::MemoryBlock decoded;
    if (! lumeral::standalone::decodeStoredState (text, decoded))
    {
        if (decoded.getSize() != 0)
            broken ("text that does not decode leaves nothing behind");
        return;
    }
    if (decoded.getSize() > lumeral::standalone::kMaxStateBytes)
        broken ("a decoded state stays within the cap");
    juce::MemoryBlock back;
    if (! lumeral::standalone::decodeStoredState (decoded.toBase64Encoding(), back) || back != decoded)
        broken ("decoded bytes, stored again, decode to the same bytes");
}

} // namespace

StateInputChecks::StateInputChecks()
    : restored (std::make_unique<lumeral::LumeralProcessor>()),
      again (std::make_unique<lumeral::LumeralProcessor>()),
      block (2, 64),
      folder (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("state-input-checks"))
{
    // The block size matches the 64 samples of the buffer that checkRestore processes. Only this
    // processor runs audio; the other one just restores and saves.
    restored->prepareToPlay (48000.0, 64);
    baseline = saveOf (*restored);
    busyBaseline = saveOf (*statetest::busyProcessor());
    folder.createDirectory();
    previousNotifier = keldaworks::appkit::setDamagedSettingsNotifier (
        [this] (const keldaworks::appkit::DamagedSettings&) { ++damagedFiles; });
}

StateInputChecks::~StateInputChecks()
{
    // The installed notifier holds this, so it has to be replaced before the object goes.
    keldaworks::appkit::setDamagedSettingsNotifier (previousNotifier);
    folder.deleteRecursively();
}

void StateInputChecks::run (const std::uint8_t* data, std::size_t size, const Broken& broken)
{
    // JUCE takes state sizes as int, and the casts further down rely on this limit.
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return;

    checkRestore (data, size, broken);
    checkStoredText (data, size, broken);
    checkSettingsFile (data, size, broken);
}

void StateInputChecks::checkRestore (const void* data, std::size_t size, const Broken& broken)
{
    // The processor still holds what the last input left in it. Going back to the baseline makes
    // the result depend on this input alone.
    restored->setStateInformation (baseline.getData(), (int) baseline.getSize());
    const auto before = saveOf (*restored);

    restored->setStateInformation (data, (int) size);
    if (! isOurState (data, size) && saveOf (*restored) != before)
        broken ("a state that does not decode changes nothing");

    // A quiet sine, with the second channel seven samples ahead: its first sample is 0.25 * sin
    // (0.35), about 0.086. The buffer is processed in place, so it is filled again for each input.
    for (int c = 0; c < block.getNumChannels(); ++c)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (c, i, 0.25f * std::sin (0.05f * (float) (i + 7 * c)));
    juce::MidiBuffer midi;
    restored->processBlock (block, midi);

    const auto first = saveOf (*restored);
    if (! isReadable (first))
        broken ("the next save is readable");

    // Restored over a state with something in every corner, the save must come back whole.
    again->setStateInformation (busyBaseline.getData(), (int) busyBaseline.getSize());
    again->setStateInformation (first.getData(), (int) first.getSize());
    if (saveOf (*again) != first)
        broken ("restoring a save and saving it again changes nothing");

    // And the state itself, restored over that busy state rather than over the defaults.
    if (carriesLiveState (data, size))
    {
        again->setStateInformation (busyBaseline.getData(), (int) busyBaseline.getSize());
        again->setStateInformation (data, (int) size);
        // The first save was taken after a block of audio and this processor has run none, so a
        // match also means that processing left the saved state alone.
        if (saveOf (*again) != first)
            broken ("a state restores the same whatever it is restored over");
    }
}

void StateInputChecks::checkStoredText (const std::uint8_t* data, std::size_t size, const Broken& broken)
{
    decodeAndCheck (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size), broken);

    // Characters of any value at all, beyond U+10FFFF too, as JUCE strings can hold them.
    if (size >= 4 && size % 4 == 0)
    {
        // One more element than the input fills, left at zero to end the string: 8 bytes make two
        // characters and the terminator. The bytes are copied because the input need not be
        // aligned for 32-bit reads.
        std::vector<juce::juce_wchar> characters (size / 4 + 1, 0);
        std::memcpy (characters.data(), data, size);
        decodeAndCheck (juce::String (juce::CharPointer_UTF32 (characters.data())), broken);
    }
}

void StateInputChecks::checkSettingsFile (const std::uint8_t* data, std::size_t size, const Broken& broken)
{
    const auto file = folder.getChildFile ("Fuzz.settings");
    {
        // FileOutputStream appends to a file that exists, so an old one has to go first. The inner
        // scope closes the stream, so that the bytes are on disk before the file is opened as
        // settings.
        file.deleteFile();
        juce::FileOutputStream out (file);
        out.write (data, size);
    }

    // The notifier only counts, so a higher count after opening is how this input is known to be
    // damaged.
    const int damagedBefore = damagedFiles;
    auto settings = keldaworks::appkit::openSettingsFile (file, settingsOptions());
    if (damagedFiles != damagedBefore)
    {
        if (settings->getAllProperties().size() != 0)
            broken ("nothing of a damaged settings file is read");
        if (file.exists())
            broken ("a damaged settings file is moved aside");
    }
    else
    {
        // What the holder does with the file at start.
        juce::MemoryBlock state;
        // Calling checkRestore from here is fine after run has already used it, as it resets both
        // processors itself.
        if (lumeral::standalone::decodeStoredState (settings->getValue ("filterState"), state) && state.getSize() > 0)
            checkRestore (state.getData(), state.getSize(), broken);
        (void) keldaworks::appkit::parseOutsideXml (settings->getValue ("audioSetup"), keldaworks::appkit::settingsXmlLimits());

        // Saving parses every value as XML again, in JUCE's parser.
        settings->setValue ("written", 1);
        if (! settings->save())
            broken ("a settings file that was read can be saved");
        if (keldaworks::appkit::findSettingsDamage (file).isNotEmpty())
            broken ("what the program saves passes its own check");
    }

    // A PropertiesFile writes unsaved changes when it is destroyed, so it has to go before the
    // folder does or it could put the file back. Removing the whole folder also clears away
    // damaged files that were set aside in it.
    settings.reset();
    folder.deleteRecursively();
    folder.createDirectory();
}

void StateInputChecks::writeSeeds (const juce::File& seeds)
{
    seeds.createDirectory();
    std::vector<std::pair<juce::String, juce::MemoryBlock>> states;

    lumeral::LumeralProcessor fresh;
    states.emplace_back ("defaults", saveOf (fresh));
    for (int i = 0; i < lumeral::kFactoryPresetCount; ++i)
    {
        // A new processor for each preset, so that no seed carries history from the preset before
        // it.
        lumeral::LumeralProcessor p;
        p.getWorkspace().loadFactoryPreset (i);
        states.emplace_back ("preset-" + juce::String (i), saveOf (p));
    }
    states.emplace_back ("every-register", saveOf (*statetest::busyProcessor()));

    for (const auto& [name, bytes] : states)
    {
        // Each state becomes two seeds: preset 0 gives state-preset-0 with the plain bytes and
        // settings-preset-0 with the same bytes as base64 text.
        seeds.getChildFile ("state-" + name).replaceWithData (bytes.getData(), bytes.getSize());

        const auto file = seeds.getChildFile ("settings-" + name);
        juce::PropertiesFile settings (file, settingsOptions());
        settings.setValue ("filterState", bytes.toBase64Encoding());
        settings.setValue ("shouldMuteInput", false);
        settings.setValue ("windowX", 120);
        settings.setValue ("lastStateFile", "/home/someone/states/" + name + ".state");
        juce::XmlElement setup ("DEVICESETUP");
        setup.setAttribute ("deviceType", "JACK");
        setup.setAttribute ("audioOutputDeviceName", "system");
        setup.setAttribute ("audioInputDeviceName", "system");
        setup.setAttribute ("audioDeviceRate", 48000.0);
        setup.createNewChildElement ("MIDIINPUT")->setAttribute ("name", "none");
        // Stored as XML text under the key that checkSettingsFile parses, so the seeds reach that
        // step with a real device set-up.
        settings.setValue ("audioSetup", &setup);
        settings.save();
    }
}

} // namespace statefuzz
