/*
 * Checks the rules that turn text, clicks, stored picks and packed words into a channel choice, by
 * calling the functions directly with no device or audio running. Most cases sit in tables whose
 * rows go through one function and then through expectPick, which puts the row's description into
 * the failure message. Channels count from 0 in a Pick and in a mask, but from 1 in text, so "2/4"
 * is the pair 1, 3. No state is shared between the tests, so rows can be added or reordered
 * freely.
 */
#include "standalone/inputs/PickRules.h"

#include <gtest/gtest.h>

using namespace keldaworks::appkit::standalone_inputs_held;

namespace
{
constexpr auto single = PickKind::single;
constexpr auto summed = PickKind::summed;
constexpr auto pair = PickKind::pair;

// Compares second even for a single pick, where samePick ignores it, so a row for a single must
// also state the exact second it expects.
void expectPick (const Pick& actual, PickKind kind, int first, int second, const std::string& context)
{
    EXPECT_EQ (actual.kind, kind) << context;
    EXPECT_EQ (actual.first, first) << context;
    EXPECT_EQ (actual.second, second) << context;
}

// Channel c becomes bit c, so { 3, 6 } gives 8 + 64 = 72, and an empty list gives 0. The shifted
// one has to be 64 bits wide: an int could not reach channels 32 to 63.
std::uint64_t maskOf (std::initializer_list<int> channels)
{
    std::uint64_t m = 0;
    for (int c : channels)
        m |= std::uint64_t { 1 } << c;
    return m;
}
} // namespace

TEST (PickText, ParsesTheThreeFormsAndRefusesEverythingElse)
{
    struct Valid
    {
        const char* text;
        PickKind kind;
        int first, second;
        const char* written;
    };
    // The written form may differ from what was typed: "07" comes back as "7". A sum or pair keeps
    // the order typed, so "64+1" stays 63, 0 and is not sorted.
    const Valid valid[] {
        { "1", single, 0, 0, "1" },       { "64", single, 63, 0, "64" },   { "07", single, 6, 0, "7" },
        { "1+2", summed, 0, 1, "1+2" },   { "2/4", pair, 1, 3, "2/4" },    { "3/3", pair, 2, 2, "3/3" },
        { "64+1", summed, 63, 0, "64+1" }, { "01/02", pair, 0, 1, "1/2" },
    };
    for (const auto& v : valid)
    {
        const auto parsed = parsePick (v.text);
        // Stops here when nothing was parsed, because the next line dereferences the optional.
        ASSERT_TRUE (parsed.has_value()) << v.text;
        expectPick (*parsed, v.kind, v.first, v.second, v.text);
        EXPECT_EQ (pickText (*parsed), v.written) << v.text;
    }

    // Covers numbers outside 1 to 64, missing or surplus parts, stray spaces and signs. The last
    // entry is a full-width digit one, several bytes long in UTF-8, which must not count as the
    // ASCII digit.
    for (const char* text : { "0", "65", "065", "1+", "+2", "1+2+3", "a", "", "00", "-1", " 1", "1 ", "1/2/3", "1++2",
                              "1+a", "+", "/", "2/65", "1.5", "１" })
        EXPECT_FALSE (parsePick (text).has_value()) << '"' << text << '"';

    EXPECT_EQ (parseChannelNumber ("9"), 8);
    EXPECT_FALSE (parseChannelNumber ("100").has_value());
}

TEST (PickClicks, FollowTheLayoutsRules)
{
    struct Case
    {
        const char* what;
        LayoutMode mode;
        Pick current;
        int channel;
        bool shift, alt;
        PickKind kind;
        int first, second;
    };
    const auto mono = LayoutMode::mono;
    const auto either = LayoutMode::monoOrPair;
    const auto stereo = LayoutMode::stereo;
    // Outside stereo, Shift or Alt keeps the current first channel, joins the clicked one to it
    // and sorts the two: 4 playing and Shift on 1 gives 1, 4. Stereo replaces one side and keeps
    // the order, so a click on 4 over 0, 1 gives 4, 1. A single plays on both sides, hence its
    // channel 2 stays as the right side there.
    const Case cases[] {
        { "a click on the first channel of 1+2 makes it single", mono, { summed, 0, 1 }, 0, false, false, single, 0, 0 },
        { "even with Shift held", either, { summed, 0, 1 }, 0, true, false, single, 0, 0 },
        { "a plain click picks one channel", either, { pair, 1, 3 }, 5, false, false, single, 5, 0 },
        { "Shift on 3 while 1+2 is summed gives 1+3", either, { summed, 0, 1 }, 2, true, false, summed, 0, 2 },
        { "Shift sums in channel order", mono, { single, 4, 0 }, 1, true, false, summed, 1, 4 },
        { "Alt on 4 while 2 plays gives 2/4", either, { single, 1, 0 }, 3, false, true, pair, 1, 3 },
        { "Alt wins over Shift where pairs exist", either, { single, 1, 0 }, 3, true, true, pair, 1, 3 },
        { "Alt means nothing in mono", mono, { single, 1, 0 }, 3, false, true, single, 3, 0 },
        { "so Shift with Alt sums in mono", mono, { single, 1, 0 }, 3, true, true, summed, 1, 3 },
        { "stereo: a click sets the left side", stereo, { pair, 0, 1 }, 4, false, false, pair, 4, 1 },
        { "stereo: Shift sets the right side", stereo, { pair, 0, 1 }, 4, true, false, pair, 0, 4 },
        { "stereo from a single keeps it on the right", stereo, { single, 2, 0 }, 4, false, false, pair, 4, 2 },
        { "stereo from a sum keeps its second", stereo, { summed, 2, 5 }, 4, false, true, pair, 4, 5 },
        { "stereo: Shift on the left channel pairs it with itself", stereo, { pair, 2, 5 }, 2, true, false, pair, 2, 2 },
    };
    for (const auto& c : cases)
        expectPick (clickedPick (c.mode, c.current, c.channel, c.shift, c.alt), c.kind, c.first, c.second, c.what);
}

TEST (PickOnDevice, PlaysTheStoredPickOrTheFirstActiveChannels)
{
    struct Case
    {
        const char* what;
        Pick stored;
        std::uint64_t mask;
        PickKind kind;
        int first, second;
    };
    // A stored pick plays unchanged or is replaced whole: 0+5 on channels 0 to 3 becomes 0+1, not
    // 0 with a new partner. The replacement keeps the kind unless fewer than two channels are
    // open, when it becomes single. An empty mask still yields a valid pick, single on channel 0.
    const Case cases[] {
        { "all active: as stored", { summed, 2, 5 }, maskOf ({ 0, 1, 2, 3, 4, 5 }), summed, 2, 5 },
        { "a stored 5 on four inputs plays 1", { single, 4, 0 }, maskOf ({ 0, 1, 2, 3 }), single, 0, 0 },
        { "a sum with a missing side takes the first two", { summed, 0, 5 }, maskOf ({ 0, 1, 2, 3 }), summed, 0, 1 },
        { "a pair on a one-channel device falls to single", { pair, 0, 1 }, maskOf ({ 3 }), single, 3, 0 },
        { "only channels 3 and 6 open", { pair, 0, 1 }, maskOf ({ 3, 6 }), pair, 3, 6 },
        { "channel 6 there plays itself", { single, 6, 0 }, maskOf ({ 3, 6 }), single, 6, 0 },
        { "nothing open", { pair, 2, 3 }, 0, single, 0, 0 },
        { "a single's second does not matter", { single, 2, 40 }, maskOf ({ 2 }), single, 2, 40 },
        { "a channel out of range", { single, 70, 0 }, ~std::uint64_t { 0 }, single, 0, 0 },
        { "the last channel", { pair, 62, 63 }, ~std::uint64_t { 0 }, pair, 62, 63 },
    };
    for (const auto& c : cases)
        expectPick (effectivePick (c.stored, c.mask), c.kind, c.first, c.second, c.what);

    EXPECT_TRUE (samePick ({ single, 2, 7 }, { single, 2, 0 }));
    EXPECT_FALSE (samePick ({ pair, 2, 7 }, { pair, 2, 0 }));
    EXPECT_FALSE (samePick ({ pair, 2, 7 }, { summed, 2, 7 }));
}

TEST (PickWord, CarriesKindAndChannelsAndKeysNameTheInterface)
{
    for (const Pick p : { Pick { single, 0, 0 }, Pick { summed, 5, 63 }, Pick { pair, 63, 0 } })
    {
        const auto back = unpackPick (packPick (p));
        EXPECT_TRUE (samePick (back, p));
        // Compared on its own because samePick does not look at the second channel of a single.
        EXPECT_EQ (back.second, p.second);
    }
    // The kind sits above bit 16, the first channel in bits 8 to 15 and the second in bits 0 to 7,
    // so this word is 131072 + 512 + 3 = 131587.
    EXPECT_EQ (packPick ({ pair, 2, 3 }), (2u << 16) | (2u << 8) | 3u);
    // Channels are limited to 0 to 63: 80 becomes 63 and -3 becomes 0, so neither can spill into a
    // neighbouring field.
    expectPick (unpackPick (packPick ({ summed, 80, -3 })), summed, 63, 0, "clamped");
    expectPick (unpackPick ((7u << 16) | (4u << 8) | 9u), single, 4, 9, "unknown kinds route as single");

    EXPECT_EQ (heldInputKey ("Scarlett 4i4 USB", ""), "inputOf Scarlett 4i4 USB");
    EXPECT_EQ (heldInputKey ("Scarlett 4i4 USB", "Stereo"), "inputOf Scarlett 4i4 USBStereo");

    EXPECT_EQ (firstChannels (0), 0u);
    EXPECT_EQ (firstChannels (4), 0xfu);
    // Shifting a 64-bit value by 64 is undefined in C++, so a count of 64 or more cannot come from
    // a plain shift and has to give the full mask.
    EXPECT_EQ (firstChannels (64), ~std::uint64_t { 0 });
    EXPECT_EQ (firstChannels (100), ~std::uint64_t { 0 });

    float meter = 1.0f;
    for (int tick = 0; tick < 3; ++tick)
        meter = decayedMeter (meter, 0.0f);
    // Each tick without signal keeps 85 percent, leaving about 0.614 after three. A louder level
    // is taken at once, while a quieter one lets the meter fall by one step: 0.9 goes to 0.765,
    // not to 0.5.
    EXPECT_FLOAT_EQ (meter, 0.85f * 0.85f * 0.85f);
    EXPECT_FLOAT_EQ (decayedMeter (0.1f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ (decayedMeter (0.9f, 0.5f), 0.9f * 0.85f);
}
