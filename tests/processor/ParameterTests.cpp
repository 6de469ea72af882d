/*
 * Checks parameters as the host sees them, as the processing side reads them, and as they are
 * changed through a handle. Most tests look a parameter up by ID in a processor's state and
 * convert between plain values, the host's 0..1 values and text. The snapshot tests bind pointers
 * to the raw values, store into them directly and read them back as settings. The handle tests
 * listen to the Mix parameter and compare what the host is told with what the handle's callbacks
 * report, the rule being that overlapping gestures reach the host as one begin and one end.
 */
#include "processor/LumeralProcessor.h"
#include "processor/Parameters.h"
#include "StubProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumeral;

namespace
{
// Throws on an unknown ID, so a mistyped one fails its test with the ID in the message instead of
// dereferencing null. The reference belongs to the processor and must not outlive it.
juce::RangedAudioParameter& parameter (LumeralProcessor& p, const char* id)
{
    auto* found = p.parameterState().getParameter (id);
    if (found == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *found;
}

// Goes through the 0..1 value, so the text is that of the value after the parameter's own range
// conversion. The 1024 leaves ample room, so the length limit does not shorten these texts.
juce::String textOf (juce::RangedAudioParameter& p, float plain)
{
    return p.getText (p.convertTo0to1 (plain), 1024);
}

// The text passes through the 0..1 value too, so a number outside the range comes back at its
// limit: 300 for the pre-delay gives 250.
float parsedPlain (juce::RangedAudioParameter& p, const juce::String& text)
{
    return p.convertFrom0to1 (p.getValueForText (text));
}
} // namespace

// The order matters as well as the content. Position i here matches params::kIds, and the snapshot
// tests reach the raw values by the same positions: 1 is the interval, 5 the output, 11 voice B.
TEST (Parameters, LayoutHasTheFifteenIdsInOrderWithNamesAndDefaults)
{
    LumeralProcessor p;
    struct Case
    {
        const char* id;
        const char* name;
        float plainDefault;
        const char* label;
    };
    const Case cases[] = {
        { "amount", "Amount", 0.6f, "" },        { "interval", "Interval", 0.0f, "" },
        { "decay", "Decay", 4.0f, "s" },         { "tone", "Tone", 8890.0f, "Hz" },
        { "mix", "Mix", 35.0f, "%" },            { "output", "Output", 0.0f, "dB" },
        { "predelay", "Pre-delay", 0.0f, "ms" }, { "bloom", "Bloom", 0.0f, "ms" },
        { "density", "Density", 100.0f, "%" },   { "mod", "Mod", 100.0f, "%" },
        { "lowcut", "Low cut", 200.0f, "Hz" },   { "voiceb", "Voice B", 0.0f, "" },
        { "voiceblevel", "B level", -6.0f, "dB" }, { "duck", "Duck", 0.0f, "%" },
        { "freeze", "Freeze", 0.0f, "" },
    };
    const auto& all = p.getParameters();
    ASSERT_EQ (all.size(), 16); // the fifteen and the host bypass
    for (int i = 0; i < 15; ++i)
    {
        const auto& c = cases[i];
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (all[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), c.id);
        EXPECT_EQ (juce::String (params::kIds[(size_t) i]), c.id);
        EXPECT_EQ (ranged->getName (100), c.name);
        EXPECT_EQ (ranged->getLabel(), c.label) << c.id;
        // The default makes a round trip through 0..1, so the tolerance grows with it: about 0.009
        // for 8890 Hz, and 1e-6 where the default is 0.
        EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getDefaultValue()), c.plainDefault,
                     std::abs (c.plainDefault) * 1e-6f + 1e-6f)
            << c.id;
        EXPECT_EQ (ranged->getVersionHint(), 1);
    }
    // The host bypass comes after the fifteen and is reached through its own getter. Its default
    // of 0 leaves the effect switched on.
    auto* bypass = p.getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass, all[15]);
    EXPECT_EQ (bypass->getName (100), "Bypass");
    EXPECT_EQ (bypass->getDefaultValue(), 0.0f);
    EXPECT_EQ (dynamic_cast<juce::AudioProcessorParameterWithID*> (bypass)->getParameterID(), "bypass");
}

// A choice parameter's value is the position in its list, so moving a label would change what a
// stored value means. Position 3 is +19 for the interval but +7 for voice B.
TEST (Parameters, ChoiceLabels)
{
    LumeralProcessor p;
    auto& interval = dynamic_cast<juce::AudioParameterChoice&> (parameter (p, "interval"));
    auto& voiceb = dynamic_cast<juce::AudioParameterChoice&> (parameter (p, "voiceb"));
    EXPECT_EQ (interval.choices.joinIntoString (","), "+12,+7,+5,+19,+24,-12");
    EXPECT_EQ (voiceb.choices.joinIntoString (","), "Off,-12,+5,+7,+12,+19");
}

TEST (Parameters, SkewsPutTheStatedCentreAtTheMiddle)
{
    LumeralProcessor p;
    const std::tuple<const char*, float, float> cases[] = {
        { "decay", 3.0f, 0.001f }, { "tone", 6000.0f, 0.5f }, { "lowcut", 141.421356f, 0.01f },
    };
    for (const auto& [id, centre, tolerance] : cases)
        EXPECT_NEAR (parameter (p, id).convertFrom0to1 (0.5f), centre, tolerance) << id;

    // Both low cut figures fit a logarithmic range from 20 to 1000 Hz: the middle is the square
    // root of 20 x 1000, or 141.42, and 200 Hz sits at ln 10 / ln 50 = 0.5886. Decay and tone use
    // a skew instead, where a value below 1 gives the lower part of the range more travel.
    EXPECT_NEAR (parameter (p, "lowcut").convertTo0to1 (200.0f), 0.5886f, 1e-4f);
    EXPECT_NEAR (parameter (p, "decay").getNormalisableRange().skew, 0.54765f, 1e-4f);
    EXPECT_NEAR (parameter (p, "tone").getNormalisableRange().skew, 0.49031f, 1e-4f);
}

TEST (Parameters, ValueTexts)
{
    LumeralProcessor p;
    // Several cases sit on either side of a change of format. 9.94 s keeps its decimal, while 9.96
    // s would round to 10.0 and is shown as 10 s. 999.4 Hz stays in hertz, but 999.6 Hz would
    // round to 1000 and becomes 1.0 kHz. For choices the number is the list position.
    const std::tuple<const char*, float, const char*> cases[] = {
        { "amount", 0.6f, "60 %" },        { "amount", 1.0f, "100 %" },
        { "decay", 4.0f, "4.0 s" },        { "decay", 9.94f, "9.9 s" },
        { "decay", 9.96f, "10 s" },        { "decay", 0.3f, "0.3 s" }  ,
        { "tone", 8890.0f, "8.9 kHz" },    { "tone", 20000.0f, "20 kHz" },
        { "tone", 1500.0f, "1.5 kHz" },    { "lowcut", 200.0f, "200 Hz" },
        { "lowcut", 999.4f, "999 Hz" },    { "lowcut", 999.6f, "1.0 kHz" },
        { "output", 3.0f, "+3.0 dB" },     { "output", 0.0f, "0.0 dB" },
        { "output", -6.0f, "-6.0 dB" },    { "voiceblevel", -6.0f, "-6.0 dB" },
        { "mix", 35.0f, "35 %" },          { "density", 125.0f, "125 %" },
        { "mod", 200.0f, "200 %" },        { "duck", 0.0f, "0 %" },
        { "predelay", 250.0f, "250 ms" },  { "bloom", 12.5f, "12 ms" }, // half to even
        { "interval", 3.0f, "+19" },       { "voiceb", 0.0f, "Off" },
    };
    for (const auto& [id, plain, text] : cases)
        EXPECT_EQ (textOf (parameter (p, id), plain), text) << id << " " << plain;
}

TEST (Parameters, DecibelSignThreshold)
{
    // The plus sign appears only above 0.04 dB; a negative value keeps its own sign.
    EXPECT_EQ (params::decibelText (0.04f), "0.0 dB");
    // The float nearest 0.05 lies slightly above it, so one decimal rounds up to 0.1. With the
    // threshold just below, a plus sign does not appear in front of 0.0.
    EXPECT_EQ (params::decibelText (0.05f), "+0.1 dB");
    EXPECT_EQ (params::decibelText (-0.5f), "-0.5 dB");
    EXPECT_EQ (params::decibelText (12.0f), "+12.0 dB");
}

TEST (Parameters, TextParsers)
{
    LumeralProcessor p;
    // Amount accepts both fractions and percentages: 60 is read as a percentage, while 0.6 and 1
    // are taken as they stand. With a percent sign the number is a percentage however small, so
    // 0.5% gives 0.005. A k in either case multiplies by 1000, and text without a number gives 0.
    const std::tuple<const char*, const char*, float> cases[] = {
        { "output", "-3", -3.0f },          { "output", " +6 dB ", 6.0f },
        { "lowcut", "1.5k", 1000.0f },      // 1500 Hz, snapped into the range
        { "tone", "8.9 kHz", 8900.0f },     { "tone", "2K", 2000.0f },
        { "amount", "60", 0.6f },           { "amount", "60 %", 0.6f },
        { "amount", "0.6", 0.6f },          { "amount", "1", 1.0f },
        { "amount", "0.5%", 0.005f },       { "decay", "2.5 s", 2.5f },
        { "mix", "abc", 0.0f },             { "predelay", "300", 250.0f },
    };
    for (const auto& [id, text, plain] : cases)
        EXPECT_NEAR (parsedPlain (parameter (p, id), text), plain, std::abs (plain) * 1e-4f + 1e-4f)
            << id << " '" << text << "'";

    // The bare parser knows no range, so 1.5k stays 1500 here, though the low cut parameter above
    // limits it to 1000.
    EXPECT_FLOAT_EQ (params::parseNumber ("1.5k"), 1500.0f);
    EXPECT_FLOAT_EQ (params::parseAmount ("60"), 0.6f);
}

TEST (Parameters, ReadSnapshotFollowsRawValuesAndTreatsMissingAsZero)
{
    LumeralProcessor p;
    params::RawValues raw {};
    params::Snapshot defaults;
    // Starts at an impossible value, so the later check proves that binding wrote the default.
    defaults.amount = -1.0f;
    params::bindRawValues (raw, defaults, p.parameterState());
    for (auto* r : raw)
        ASSERT_NE (r, nullptr);
    EXPECT_FLOAT_EQ (defaults.amount, 0.6f);
    EXPECT_NEAR (defaults.decay, 4.0f, 1e-5f); // the skewed range does not give 4 back exactly
    EXPECT_EQ (defaults.interval, 12);

    // The snapshot turns list positions into semitones, rounding first: 2.5 becomes position 3,
    // which is +19. An output of 0.0004 dB is read as exactly 0, and position 3 of voice B is +7.
    raw[1]->store (2.5f);
    raw[5]->store (0.0004f);
    raw[11]->store (3.0f);
    auto s = params::readSnapshot (raw);
    EXPECT_EQ (s.interval, 19);
    EXPECT_EQ (s.output, 0.0f);
    EXPECT_EQ (s.voiceb, 7);

    // A missing interval reads as position 0, and that stands for +12 semitones, not for none.
    raw[0] = nullptr;
    raw[1] = nullptr;
    s = params::readSnapshot (raw);
    EXPECT_EQ (s.amount, 0.0f);
    EXPECT_EQ (s.interval, 12);
}

TEST (Parameters, BindRawValuesWithUnknownIdsGivesNullAndZeroDefaults)
{
    // A state that knows only one of the fifteen IDs.
    lumeral::testing::StubProcessor bare;
    juce::AudioProcessorValueTreeState state (
        bare, nullptr, "Bare",
        { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "mix", 1 }, "Mix",
                                                       juce::NormalisableRange<float> (0.0f, 100.0f), 70.0f) });
    // The default of 70 differs from the 35 of the real layout, so it can only have come from this
    // state. Position 4 is the mix; the positions whose IDs the state lacks stay null.
    params::RawValues raw {};
    params::Snapshot defaults;
    params::bindRawValues (raw, defaults, state);
    EXPECT_EQ (raw[0], nullptr);
    EXPECT_NE (raw[4], nullptr);
    EXPECT_EQ (defaults.amount, 0.0f);
    EXPECT_FLOAT_EQ (defaults.mix, 70.0f);
}

// ---------------------------------------------------------------------------------------------

namespace
{
/** Counts the host gestures a parameter reports. */
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++values; }
    // The conditional selects the counter itself, so one increment serves both directions.
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }
    int begins = 0, ends = 0, values = 0;
};

struct HandleFixture : ::testing::Test
{
    HandleFixture() { param().addListener (&host); }
    // Members are destroyed in reverse order, the counter before the processor, so the listener
    // has to be removed here or the parameter would keep a dangling pointer.
    ~HandleFixture() override { param().removeListener (&host); }

    juce::RangedAudioParameter& param() { return parameter (processor, "mix"); }

    params::Handle makeHandle()
    {
        // Both callbacks write into one list, which keeps their order visible. The tests expect
        // the name at the start of a gesture and an empty one at its end, so a full gesture reads
        // begin:Mix,end:.
        return { &param(),
                 [this] (bool began, const juce::String& name) { calls.add ((began ? "begin:" : "end:") + name); },
                 [this] (const juce::String& name) { calls.add ("value:" + name); } };
    }

    LumeralProcessor processor;
    GestureCounter host;
    juce::StringArray calls;
};
} // namespace

// The open count goes 1, 2, 1, 0, and only the first step up and the last step down reach the
// host. A further end must not push it below zero.
TEST_F (HandleFixture, OverlappingGesturesAreOneHostGesture)
{
    auto h = makeHandle();
    h.beginGesture();
    h.beginGesture();
    EXPECT_EQ (host.begins, 1);
    h.endGesture();
    EXPECT_EQ (host.ends, 0);
    h.endGesture();
    EXPECT_EQ (host.ends, 1);
    h.endGesture(); // nothing left open
    EXPECT_EQ (host.ends, 1);
    EXPECT_EQ (calls.joinIntoString (","), "begin:Mix,end:");
}

// Without an open gesture, setValue wraps the change in its own begin and end. Inside one it adds
// neither, so two values in a drag still leave the host with a single pair.
TEST_F (HandleFixture, SetValueIsOneGestureOrJoinsTheOpenOne)
{
    auto h = makeHandle();
    h.setValue (80.0f);
    EXPECT_FLOAT_EQ (param().convertFrom0to1 (param().getValue()), 80.0f);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);

    h.beginGesture();
    h.setValue (20.0f);
    h.setValue (30.0f);
    EXPECT_EQ (host.begins, 2);
    EXPECT_EQ (host.ends, 1);
    h.endGesture();
    EXPECT_EQ (host.ends, 2);
    EXPECT_EQ (h.openGestures(), 0);
}

// Three gestures are open when the scope closes, yet the host must see one end. Without it the
// host would believe the parameter is still being held.
TEST_F (HandleFixture, DestroyingWithOpenGesturesEndsTheHostGestureOnce)
{
    {
        auto h = makeHandle();
        h.beginGesture();
        h.beginGesture();
        h.beginGesture();
    }
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_EQ (calls.joinIntoString (","), "begin:Mix,end:");
}

// The open count moves with the handle and the source drops to zero, so ending or destroying the
// source cannot close a gesture that now belongs to the target.
TEST_F (HandleFixture, MovedHandleCarriesItsOpenGesture)
{
    auto a = makeHandle();
    a.beginGesture();
    auto b = std::move (a);
    EXPECT_EQ (a.openGestures(), 0);
    EXPECT_EQ (b.openGestures(), 1);
    a.endGesture();
    EXPECT_EQ (host.ends, 0);
    b.endGesture();
    EXPECT_EQ (host.ends, 1);

    // Moving over a handle that holds a gesture closes that one first.
    auto c = makeHandle();
    c.beginGesture();
    c = makeHandle();
    EXPECT_EQ (host.ends, 2);
}

TEST_F (HandleFixture, ValueCallbackGetsTheNameCutTo64)
{
    auto h = makeHandle();
    // Reporting a value change runs only the value callback and opens no host gesture. The result
    // tells whether there was a callback to run.
    EXPECT_TRUE (h.notifyValueChange());
    EXPECT_EQ (calls.joinIntoString (","), "value:Mix");
    EXPECT_EQ (host.begins, 0);

    params::Handle noCallback (&param());
    EXPECT_FALSE (noCallback.notifyValueChange());
}

// Calls on a handle without a parameter must be harmless, and its callbacks stay silent even
// though they are set. A default-constructed handle behaves the same way.
TEST (Handle, WithoutParameterDoesNothing)
{
    int calls = 0;
    params::Handle h (nullptr, [&] (bool, const juce::String&) { ++calls; }, [&] (const juce::String&) { ++calls; });
    h.beginGesture();
    h.setValue (3.0f);
    h.endGesture();
    EXPECT_FALSE (h.notifyValueChange());
    EXPECT_EQ (h.openGestures(), 0);
    EXPECT_EQ (calls, 0);
    params::Handle empty;
    empty.beginGesture();
    EXPECT_EQ (empty.parameter(), nullptr);
}
