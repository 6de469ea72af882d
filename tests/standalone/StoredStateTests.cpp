/*
 * Checks how stored text becomes state bytes, which stored settings the holder acts on, and which
 * blocks may be written to a state file. A table of good and bad texts drives decodeStoredState
 * directly. The holder tests instead put text into a PropertySet and then build a HolderRig on it,
 * so the settings must be filled before the rig exists. sampleBytes supplies the valid state
 * throughout, and its length is built into several table rows.
 */
#include "HolderRig.h"
#include "standalone/StoredState.h"

#include <gtest/gtest.h>

using lumeral::standalone::decodeStoredState;
using lumeral::standalone::kMaxStateBytes;
using lumeral::standalone::writeStateFile;
using lumeral::testing::HolderRig;
using lumeral::testing::TempFolder;

namespace
{

// 28 bytes: 27 characters and the terminating zero that sizeof counts. The encoded text therefore
// starts with "28.", and the cases that replace the characters at index 0 and 2 rely on that
// two-digit count.
juce::MemoryBlock sampleBytes()
{
    const char text[] = "<LumeralState version=\"1\"/>";
    return juce::MemoryBlock (text, sizeof (text));
}

struct StateTextCase
{
    const char* name;
    juce::String text;
    bool decodes;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of a dump
// of the struct's bytes.
void PrintTo (const StateTextCase& c, std::ostream* os) { *os << c.name; }

/** `text` with its character at `index` replaced by `c`, which may lie far outside Unicode. */
juce::String withCharacter (const juce::String& text, int index, juce::juce_wchar c)
{
    // Goes through UTF-32 so that `index` counts characters, not bytes. The index is not checked
    // and must lie inside the text.
    std::vector<juce::juce_wchar> chars;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        chars.push_back (*p);
    chars[(size_t) index] = c;
    // CharPointer_UTF32 has no length of its own, so the String constructor reads up to this zero.
    chars.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (chars.data()));
}

// Most bad rows have a single fault. Three bytes need 24 bits, which is four characters of six
// bits, so "+3.AAAA", " 3.AAAA" and "3.AAA=" have the right payload length and must fail for the
// sign, the space and the padding. Ten bytes would need 14 characters, so "10.AAA" is too short.
// "0." is well formed and decodes to no bytes.
std::vector<StateTextCase> stateTextCases()
{
    const auto valid = sampleBytes().toBase64Encoding();
    const int lastPayload = valid.length() - 1;
    return {
        // JUCE's decoder keeps only a character's low byte: these would pass for 'A' and '.'.
        { "a character whose low byte is in the alphabet", withCharacter (valid, lastPayload, 0x141), false },
        { "a character beyond U+10FFFF", withCharacter (valid, lastPayload, (juce::juce_wchar) 0x80000041), false },
        { "a character beyond U+10FFFF in the count", withCharacter (valid, 0, (juce::juce_wchar) 0x80000032), false },
        { "a dot beyond U+10FFFF", withCharacter (valid, 2, (juce::juce_wchar) 0x8000002e), false },
        { "invalid UTF-8 bytes", juce::String::fromUTF8 ("3.AA\xff", 5), false },
        { "valid", valid, true },
        { "empty", "", false },
        { "no dot", "28AAAA", false },
        { "negative count", "-1.AAAA", false },
        { "count beyond int", "99999999999.AA", false },
        { "count beyond the cap", juce::String (kMaxStateBytes + 1) + ".", false },
        { "count with a sign", "+3.AAAA", false },
        { "count with a space", " 3.AAAA", false },
        { "payload too short", "10.AAA", false },
        { "payload too long", valid + "A", false },
        { "character outside the alphabet", "3.AA!A", false },
        { "RFC 4648 padding", "3.AAA=", false },
        { "nothing at all", "0.", true },
    };
}

class StoredStateText : public ::testing::TestWithParam<StateTextCase>
{
};

TEST_P (StoredStateText, DecodesOnlyWellFormedText)
{
    const auto& c = GetParam();
    // Starts with old content, so the size check below shows that a failed decode empties the
    // block and does not just leave it alone.
    juce::MemoryBlock out ("stale", 5);
    EXPECT_EQ (decodeStoredState (c.text, out), c.decodes);
    if (! c.decodes)
    {
        EXPECT_EQ (out.getSize(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P (Table, StoredStateText, ::testing::ValuesIn (stateTextCases()));

// The same element three ways: closed, cut short before its end, and with deviceType given twice,
// which XML forbids. In the last two the rig has to stay on its default device.
TEST (StoredDeviceSetup, OnlyAWellFormedSetupIsApplied)
{
    // JUCE's parser alone would take the cut-short text for a whole element and open the
    // device it names.
    const juce::String wanted = "<DEVICESETUP deviceType=\"Fake\" audioOutputDeviceName=\"Other Interface\" "
                                "audioInputDeviceName=\"Other Interface\"";
    struct Case
    {
        juce::String stored;
        const char* opens;
    };
    const Case cases[] = { { wanted + "/>", "Other Interface" },
                           { wanted, "Fake Interface" },
                           { wanted + " deviceType=\"Fake\"/>", "Fake Interface" } };
    for (const auto& c : cases)
    {
        juce::PropertySet settings;
        settings.setValue ("audioSetup", c.stored);
        lumeral::testing::FakeDeviceSpec other;
        other.name = "Other Interface";
        // `other` is offered as a second device so that the well-formed setup has something to
        // open. Otherwise the first case could not differ from the refused ones.
        HolderRig rig ({}, HolderRig::recording(), &settings, { other });
        ASSERT_NE (rig.device(), nullptr);
        EXPECT_EQ (rig.device()->getName(), c.opens) << c.stored;
    }
}

TEST (StoredState, ValidTextGivesTheBytesBack)
{
    juce::MemoryBlock out;
    ASSERT_TRUE (decodeStoredState (sampleBytes().toBase64Encoding(), out));
    EXPECT_EQ (out, sampleBytes());
}

TEST (StoredState, TheHolderRestoresOnlyStateThatDecodes)
{
    struct Case
    {
        juce::String text;
        int restores;
    };
    // "0." decodes, as the table above shows, but gives zero bytes, and the holder does not pass
    // an empty state to the processor. The other three zeros are texts that fail to decode.
    const Case cases[] = { { sampleBytes().toBase64Encoding(), 1 },
                           { "-1.AAAA", 0 },
                           { "99999999999.AA", 0 },
                           { "garbage", 0 },
                           { "0.", 0 } };
    for (const auto& c : cases)
    {
        juce::PropertySet settings;
        settings.setValue ("filterState", c.text);
        HolderRig rig ({}, HolderRig::recording(), &settings);
        auto* processor = rig.recorder();
        EXPECT_EQ (processor->restores, c.restores) << c.text;
        if (c.restores > 0)
        {
            EXPECT_EQ (processor->state, sampleBytes());
        }
    }
}

TEST (StoredStateFile, NothingThatCannotBeAStateIsWritten)
{
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("mine.state");
    // Plain text that no save would produce, so one comparison after the three refused writes
    // shows that none of them touched the file.
    ASSERT_TRUE (file.replaceWithText ("what was there"));
    EXPECT_FALSE (writeStateFile (file, {}));
    EXPECT_FALSE (writeStateFile (file, juce::MemoryBlock ("tiny", 4)));
    EXPECT_FALSE (writeStateFile (temp.folder, sampleBytes())) << "a folder is not replaced";
    EXPECT_EQ (file.loadFileAsString(), "what was there");
    // The same path accepts a block of sufficient size, so the refusals above came from the
    // content or the target and not from the file already being there.
    EXPECT_TRUE (writeStateFile (file, sampleBytes()));
    juce::MemoryBlock back;
    ASSERT_TRUE (file.loadFileAsData (back));
    EXPECT_EQ (back, sampleBytes());
}

} // namespace
