#include "HolderRig.h"
#include "standalone/StoredState.h"

#include <gtest/gtest.h>

using lumeral::standalone::decodeStoredState;
using lumeral::standalone::kMaxStateBytes;
using lumeral::testing::HolderRig;

namespace
{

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

void PrintTo (const StateTextCase& c, std::ostream* os) { *os << c.name; }

std::vector<StateTextCase> stateTextCases()
{
    const auto valid = sampleBytes().toBase64Encoding();
    return {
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
    juce::MemoryBlock out ("stale", 5);
    EXPECT_EQ (decodeStoredState (c.text, out), c.decodes);
    if (! c.decodes)
    {
        EXPECT_EQ (out.getSize(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P (Table, StoredStateText, ::testing::ValuesIn (stateTextCases()));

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

} // namespace
