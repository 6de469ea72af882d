// The processor state as hosts and state files carry it: what a save holds, what a restore
// brings back, what bad bytes do (nothing), and restores that arrive on another thread.
#include "StateTestSupport.h"
#include "processor/StateXml.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace statetest;

namespace
{
// The value is text and goes in unescaped, so a test can write what no number type would give,
// such as "nan" or "200.0000;52587891".
juce::String param (const char* id, const char* value)
{
    return juce::String ("<PARAM id=\"") + id + "\" value=\"" + value + "\"/>";
}

juce::String snap (int index, const juce::String& params)
{
    return "<Snap i=\"" + juce::String (index) + "\"><Lumeral>" + params + "</Lumeral></Snap>";
}

/** A state written by hand, as an older version or another tool might have written it. */
juce::String handWritten (const juce::String& rootAttributes, const juce::String& liveParams,
                          const juce::String& snaps = {}, const juce::String& workspaceAttributes = "active=\"0\"")
{
    // Nothing is filled in for the caller: a parameter not passed is absent from the text, and
    // with `snaps` left empty no register but the live one has values.
    return "<LumeralState version=\"1\" " + rootAttributes + "><Workspace schema=\"1\" count=\"4\" "
           + workspaceAttributes + "><Live><Lumeral>" + liveParams + "</Lumeral></Live><Snaps>" + snaps
           + "</Snaps></Workspace></LumeralState>";
}

/** JUCE's binary wrapper around any text, well-formed or not, without parsing it. */
juce::MemoryBlock wrapped (const juce::String& text, juce::uint32 magic = 0x21324356)
{
    // The layout is four bytes of magic, four of length, the text, then one zero byte. The length
    // counts the UTF-8 bytes without that zero, so a text of 100 bytes gives a block of 109.
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** JUCE's binary wrapper around raw bytes, which need not be UTF-8 at all. */
juce::MemoryBlock wrappedBytes (const std::string& text)
{
    // Length and content both come from `size()`, so a NUL inside the text is written like any
    // other byte and does not end it.
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** The XML text of a saved state, as bytes. */
std::string textOf (const juce::MemoryBlock& bytes)
{
    // Skips the eight header bytes and takes the length from the header at its word, so pass it a
    // real save and not a damaged block.
    const auto* b = static_cast<const char*> (bytes.getData());
    return std::string (b + 8, (size_t) juce::ByteOrder::littleEndianInt (b + 4));
}

/** The text with its first `from` replaced by `to`. */
std::string replaced (std::string text, const std::string& from, const std::string& to)
{
    // `from` must occur in the text, because `std::string::replace` throws for a position of
    // `npos`. Only the first match changes, which matters for text that stands both in Live and in
    // a snap.
    const auto at = text.find (from);
    jassert (at != std::string::npos);
    return text.replace (at, from.size(), to);
}

bool readable (const juce::MemoryBlock& bytes)
{
    return lumeral::readStateXml (bytes.getData(), (int) bytes.getSize()) != nullptr;
}

juce::MemoryBlock withoutPro (const juce::MemoryBlock& bytes)
{
    auto xml = xmlOf (bytes);
    xml->removeAttribute ("pro");
    return binaryOf (*xml);
}

// The same seed gives the same bytes in each run, so a failure can be repeated.
juce::MemoryBlock randomBytes (juce::int64 seed, int size)
{
    juce::Random random (seed);
    juce::MemoryBlock bytes ((size_t) size);
    random.fillBitsRandomly (bytes.getData(), bytes.getSize());
    return bytes;
}

/** The bytes with a little-endian 32-bit word written over them at `offset`. */
juce::MemoryBlock withWord (juce::MemoryBlock bytes, int offset, juce::uint32 word)
{
    // The block is taken by value, so the caller's bytes stay as they were. The low byte goes
    // first: 0x21324356 is written as 56 43 32 21. The four bytes from `offset` must lie inside
    // the block.
    auto* b = static_cast<juce::uint8*> (bytes.getData()) + offset;
    for (int i = 0; i < 4; ++i)
        b[i] = (juce::uint8) (word >> (8 * i));
    return bytes;
}

juce::MemoryBlock firstBytes (const juce::MemoryBlock& bytes, size_t count)
{
    return { bytes.getData(), std::min (count, bytes.getSize()) };
}

float liveValueIn (const juce::MemoryBlock& bytes, const char* id)
{
    // Each step expects its element to be there, so this takes a complete save and not a damaged
    // or partial one. The cast back to float recovers the value the parameter held, if the text
    // carries enough digits.
    const auto xml = xmlOf (bytes);
    const auto* live = xml->getChildByName ("Workspace")->getChildByName ("Live")->getFirstChildElement();
    return (float) live->getChildByAttribute ("id", id)->getDoubleAttribute ("value");
}

/** What the audio thread reads, and a save carries, for a parameter. */
float rawValue (LumeralProcessor& p, const char* id)
{
    return p.parameterState().getRawParameterValue (id)->load();
}

float defaultOf (LumeralProcessor& p, const char* id)
{
    // The default comes out of the parameter's own conversion and not from a literal, so tests can
    // compare it with a live value by plain equality.
    auto* param = p.parameterState().getParameter (id);
    return param->convertFrom0to1 (param->getDefaultValue());
}
} // namespace

// ---------------------------------------------------------------------------------------------

TEST (StateRestore, RoundTripCarriesRegistersFlagsAndBypass)
{
    const auto source = busyProcessor();
    const auto bytes = saved (*source);

    LumeralProcessor fresh;
    restore (fresh, bytes);
    EXPECT_EQ (describe (fresh), describe (*source));
    EXPECT_EQ (saved (fresh), bytes) << "saving the restored state gives the same bytes";

    // A stored register can be described only once it is live, so both processors walk through the
    // same switches. The walk ends at 0, the register that was active in the save.
    for (int r : { 1, 2, 3, 0 })
    {
        source->getWorkspace().switchRegister (r);
        fresh.getWorkspace().switchRegister (r);
        EXPECT_EQ (describe (fresh), describe (*source)) << "register " << r;
    }
    EXPECT_FALSE (fresh.getWorkspace().compareHistory().canUndo()) << "undo history is not part of the state";
}

TEST (StateRestore, ByteLayoutIsJucesBinaryXmlWithVersionFirst)
{
    const auto p = busyProcessor();
    const auto bytes = saved (*p);
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    const auto size = bytes.getSize();
    // Eight header bytes and the closing zero make nine, so anything longer has at least one byte
    // of text, and the `size - 9` below cannot wrap round.
    ASSERT_GT (size, 9u);

    EXPECT_EQ (juce::ByteOrder::littleEndianInt (b), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (b + 4), (juce::uint32) (size - 9));
    EXPECT_EQ (b[size - 1], 0);

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (b) + 8, (int) size - 9);
    // The root tag is compared as literal text, so the order in which the attributes are written
    // is fixed here as well as their values.
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_TRUE (text.contains ("<LumeralState version=\"1\" bypass=\"1\" showVoiceB=\"1\" showBloom=\"0\" "
                                "showDuck=\"0\" pro=\"1\">"))
        << text;

    const auto xml = xmlOf (bytes);
    ASSERT_EQ (xml->getNumChildElements(), 1);
    const auto* workspace = xml->getChildByName ("Workspace");
    ASSERT_NE (workspace, nullptr);
    EXPECT_EQ (workspace->getIntAttribute ("schema"), 1);
    EXPECT_EQ (workspace->getIntAttribute ("count"), 4);
    EXPECT_EQ (workspace->getIntAttribute ("active"), 0);
    ASSERT_EQ (workspace->getNumChildElements(), 2);
    EXPECT_TRUE (workspace->getChildElement (0)->hasTagName ("Live"));
    EXPECT_TRUE (workspace->getChildElement (1)->hasTagName ("Snaps"));

    const auto* live = workspace->getChildElement (0)->getFirstChildElement();
    ASSERT_NE (live, nullptr);
    EXPECT_TRUE (live->hasTagName ("Lumeral"));
    // The name and index stay with a state that has moved on from its preset: Octave cloud sets
    // amount to 0.8, while the live amount checked below is 0.25.
    EXPECT_EQ (live->getStringAttribute ("preset"), "Octave cloud");
    EXPECT_EQ (live->getIntAttribute ("presetIndex"), 1);
    EXPECT_EQ (live->getNumChildElements(), 15);
    EXPECT_NEAR (live->getChildByAttribute ("id", "amount")->getDoubleAttribute ("value"), 0.25, 1e-6);

    const auto* snaps = workspace->getChildElement (1);
    ASSERT_EQ (snaps->getNumChildElements(), 4);
    const int childCounts[] = { 0, 1, 1, 0 }; // the active register and the empty one carry none
    for (int i = 0; i < 4; ++i)
    {
        // The fallback of -1 makes a missing index fail for register 0 too, where a fallback of 0
        // would pass unnoticed.
        EXPECT_EQ (snaps->getChildElement (i)->getIntAttribute ("i", -1), i);
        EXPECT_EQ (snaps->getChildElement (i)->getNumChildElements(), childCounts[i]) << i;
    }
}

TEST (StateRestore, GarbageChangesNothing)
{
    const auto valid = saved (*busyProcessor());
    auto validXml = xmlOf (valid);

    // Built as plain text and wrapped without parsing, so the depth of 100000 elements reaches the
    // restore and not an XML parser inside the test.
    std::string deep ("<LumeralState version=\"1\">");
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    deep += "</LumeralState>";

    const auto text = textOf (valid);
    std::string manyAttributes = "<LumeralState version=\"1\"";
    for (int i = 0; i < 100; ++i)
        manyAttributes += " a" + std::to_string (i) + "=\"1\"";
    manyAttributes += "/>";
    // Each element here is ordinary and the nesting is shallow; it is the number of elements that
    // has to be refused.
    std::string wide = "<LumeralState version=\"1\"><Workspace schema=\"1\" active=\"0\"><Live><Lumeral>";
    for (int i = 0; i < 2000; ++i)
        wide += "<PARAM id=\"mix\" value=\"10\"/>";
    wide += "</Lumeral></Live></Workspace></LumeralState>";

    // JUCE's `ValueTree` decodes attributes whose names start with "base64:" into memory blocks,
    // and the number before the dot is the size of the block. The cases therefore give a size
    // below zero and one of two billion bytes behind two characters.
    auto binaryAttribute = [&validXml] (const char* value) {
        juce::XmlElement copy (*validXml);
        copy.setAttribute ("base64:blob", value);
        return binaryOf (copy);
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        const void* data = nullptr; // when set, passed instead of the bytes with `size`
        int size = 0;
    };
    // Many cases take a state that restores and damage one part of it, so that the refusal can be
    // put down to that part. Texts with a NUL inside pass their length, 7 or 10, because a
    // `std::string` made from a bare literal would end at the NUL.
    const Case cases[] = {
        { "no bytes", {} },
        { "a null pointer", {}, nullptr, 64 },
        { "a negative size", valid, valid.getData(), -1 },
        { "random bytes", randomBytes (1, 16) },
        { "more random bytes", randomBytes (2, 300) },
        { "many random bytes", randomBytes (3, 5000) },
        { "the magic and then random bytes", [] { auto b = randomBytes (4, 400); return withWord (b, 0, 0x21324356); }() },
        { "the wrong magic", withWord (valid, 0, 0x21324357) },
        { "a length of zero", withWord (valid, 4, 0) },
        { "a negative length", withWord (valid, 4, 0xffffffff) },
        { "only the header", firstBytes (valid, 9) },
        { "cut inside the root tag", firstBytes (valid, 60) },
        { "cut in half", firstBytes (valid, valid.getSize() / 2) },
        { "cut before the last element closes", firstBytes (valid, valid.getSize() - 40) },
        { "a length beyond the bytes", withWord (firstBytes (valid, valid.getSize() / 2), 4, (juce::uint32) valid.getSize()) },
        { "text that is not XML", wrapped ("this is not a state") },
        { "XML of another root type", binaryOf ("<Other version=\"1\"><Workspace/></Other>") },
        { "a bare parameter state", binaryOf ("<Lumeral><PARAM id=\"amount\" value=\"0.1\"/></Lumeral>") },
        { "nesting deep enough to overflow the parser's stack", wrapped (juce::String (deep)) },
        { "a DOCTYPE", wrapped ("<!DOCTYPE LumeralState []>" + handWritten ("", param ("amount", "0.1"))) },
        { "a binary attribute with a negative length", binaryAttribute ("-1.AAAA") },
        { "a binary attribute claiming gigabytes", binaryAttribute ("2000000000.AA") },
        { "an unterminated quote after a processing instruction",
          wrappedBytes ("<?xml version=\"1.0\"?><?pi x?><LumeralState version=\"1") },
        { "a state cut short behind an intact length", wrappedBytes (text.substr (0, text.size() - 20)) },
        { "invalid UTF-8 in a tag name", wrappedBytes (replaced (text, "<Snaps", "<Sn\xc3(aps")) },
        { "invalid UTF-8 in a value", wrappedBytes (replaced (text, "Octave cloud", "Octave \xff cloud")) },
        { "a lone continuation byte", wrappedBytes (replaced (text, "Octave cloud", "Octave \x80")) },
        { "a NUL inside the text", wrappedBytes (replaced (text, "Octave cloud", std::string ("Oct\0ave", 7))) },
        { "a reference beyond U+10FFFF", wrappedBytes (replaced (text, "Octave cloud", "&#x80000000;&#x80000041;")) },
        { "a reference to a control character", wrappedBytes (replaced (text, "Octave cloud", "&#1;")) },
        { "a duplicated attribute on a parameter",
          wrappedBytes (replaced (text, "<PARAM id=\"mix\"", "<PARAM id=\"mix\" value=\"1\"")) },
        { "a duplicated flag on the root", wrappedBytes (replaced (text, "<LumeralState ", "<LumeralState pro=\"0\" ")) },
        { "an element with a hundred attributes", wrappedBytes (manyAttributes) },
        { "two thousand elements", wrappedBytes (wide) },
        { "a UTF-16 byte order mark", wrappedBytes (std::string ("\xff\xfe<\0a\0/\0>\0", 10)) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new processor for each case keeps a change that slipped through in one from hiding or
        // causing a failure in the next.
        const auto p = busyProcessor();
        const auto before = saved (*p);
        const auto shown = describe (*p);
        const int changes = p->getWorkspace().changeCount.load();

        // The null pointer case is told apart from the plain byte cases by its size of 64. With
        // neither field set, the block itself is restored.
        if (c.data != nullptr || c.size != 0)
            p->setStateInformation (c.data, c.size);
        else
            restore (*p, c.bytes);

        EXPECT_EQ (describe (*p), shown);
        // A restore that is taken raises this count, so it shows up here even if it happens to
        // leave the same values.
        EXPECT_EQ (p->getWorkspace().changeCount.load(), changes);
        const auto after = saved (*p);
        EXPECT_TRUE (after == before);
        EXPECT_TRUE (readable (after)) << "the next save is one a restore takes";
    }
}

TEST (StateRestore, UnusualButWellFormedStatesComeBackAsTheyWereSaved)
{
    const auto text = textOf (saved (*busyProcessor()));
    // Live is written before Snaps, so the first match, and with it the unknown element put in
    // front, lies in the live state.
    const std::string snapParam = "<PARAM id=\"amount\"";
    // These are the counterpart to the garbage cases and must be taken. U+10FFFF is the last code
    // point there is, where the garbage goes beyond it, and the base64 attribute has six
    // characters, 36 bits, for the four bytes it claims.
    const std::string cases[] = {
        replaced (text, "Octave cloud", "\xc3\x89t\xc3\xa9 \xf0\x9f\x8e\xb5 &#x10FFFF;"),
        replaced (text, "Octave cloud", "tab&#9;line&#10;return&#13;&lt;&amp;&gt;&quot;"),
        replaced (text, "<Snaps>", "<!-- a comment --><?pi data?><Snaps>"),
        replaced (text, "<Snaps>", "<Snaps><![CDATA[ <not a tag> ]]>"),
        replaced (text, "version=\"1\"", "version='1' extra='kept as it is'"),
        replaced (text, "<Snaps>", "<Snaps base64:blob=\"4.AAAAAA\">"),
        replaced (text, snapParam, "<Unknown a=\"1\"><Deeper/></Unknown>" + snapParam),
    };

    for (const auto& unusual : cases)
    {
        SCOPED_TRACE (unusual);
        LumeralProcessor p;
        // A refused restore would leave the processor saving exactly this, so it is the yardstick
        // for whether the state was taken at all.
        const auto defaults = saved (p);
        restore (p, wrappedBytes (unusual));
        const auto first = saved (p);
        EXPECT_FALSE (first == defaults) << "the state was taken";
        ASSERT_TRUE (readable (first));

        LumeralProcessor again;
        restore (again, first);
        // The first save need not repeat the hand-altered text. What has to hold is that from then
        // on saving and restoring settles: the second save equals the first.
        EXPECT_TRUE (saved (again) == first) << "a save restored and saved again changes nothing";
        EXPECT_EQ (describe (again), describe (p));
    }
}

TEST (StateRestore, ANonFiniteValueTakesItsParametersDefault)
{
    // 1e300 is a finite double but far beyond the largest float, about 3.4e38, so it becomes
    // infinite when narrowed and belongs with the others. Amount and density are good values
    // placed next to bad ones, to show that they survive.
    const auto bytes = binaryOf (handWritten ("",
                                              param ("amount", "0.3") + param ("decay", "nan") + param ("tone", "inf")
                                                  + param ("mix", "-inf") + param ("predelay", "NaN")
                                                  + param ("output", "1e300"),
                                              snap (1, param ("bloom", "nan") + param ("density", "50"))));
    LumeralProcessor p;
    // Decay and bloom start away from their defaults, so finding the default afterwards cannot be
    // a value that was simply left alone.
    setPlain (p, "decay", 9.0f);
    setPlain (p, "bloom", 120.0f);
    restore (p, bytes);

    EXPECT_NEAR (plain (p, "amount"), 0.3f, 1e-6f);
    for (const char* id : { "decay", "tone", "mix", "predelay", "output" })
    {
        EXPECT_EQ (plain (p, id), defaultOf (p, id)) << id;
        EXPECT_TRUE (std::isfinite (p.parameterState().getRawParameterValue (id)->load())) << id;
    }

    p.getWorkspace().switchRegister (1);
    EXPECT_EQ (plain (p, "bloom"), 0.0f) << "a stored register is cleaned when it becomes live";
    EXPECT_NEAR (plain (p, "density"), 50.0f, 1e-4f);

    // Register 1 is live by now and register 0 is stored, so the text covers both of them after
    // cleaning.
    const auto text = xmlOf (saved (p))->toString();
    EXPECT_FALSE (text.containsIgnoreCase ("nan"));
    EXPECT_FALSE (text.containsIgnoreCase ("inf"));
}

TEST (StateRestore, AParameterTheStateLeavesOutTakesItsDefaultWhateverWasThere)
{
    struct Case
    {
        const char* what;
        juce::String decay;
    };
    // In the last row the id is one character off, so a value of 9 is present in the text but
    // belongs to no parameter.
    const Case cases[] = {
        { "no parameter at all", {} },
        { "the parameter without a value", "<PARAM id=\"decay\"/>" },
        { "the parameter under another name", param ("dec`y", "9") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto bytes = binaryOf (handWritten ("", param ("amount", "0.3") + c.decay, snap (1, param ("mix", "20"))));
        juce::MemoryBlock first;
        // The three starts are decay at 9, untouched and at 1.5. A restore that skipped the absent
        // parameter would pass from the untouched start and fail from the other two.
        for (const auto before : { std::optional<float> (9.0f), std::optional<float>(), std::optional<float> (1.5f) })
        {
            LumeralProcessor p; // untouched, or with decay away from its default
            if (before.has_value())
                setPlain (p, "decay", *before);
            restore (p, bytes);
            EXPECT_EQ (plain (p, "decay"), defaultOf (p, "decay"));
            EXPECT_NEAR (plain (p, "amount"), 0.3f, 1e-6f);

            // The save holds the value the knob shows, and is the same whatever came before.
            const auto out = saved (p);
            EXPECT_NEAR (liveValueIn (out, "decay"), defaultOf (p, "decay"), 1e-4f);
            // The save from the first start becomes the reference, and the saves from the other
            // two must equal it byte for byte.
            if (first.isEmpty())
                first = out;
            EXPECT_TRUE (out == first);

            setPlain (p, "mix", 80.0f);
            // Register 1 was stored with mix alone, so the decay it shows has to be filled in at
            // the switch.
            p.getWorkspace().switchRegister (1);
            EXPECT_EQ (plain (p, "decay"), defaultOf (p, "decay")) << "a stored register is completed when it becomes live";
        }
    }
}

TEST (StateRestore, AValueSetOnAKnobComesBackExactlyAndSavesTheSameAgain)
{
    // Values where the position the range gives for the saved value holds a float step away
    // from it: restored the ordinary way, each came back a step off and saved differently.
    const std::pair<const char*, float> cases[] = {
        { "decay", 1.1803937f },
        { "tone", 19379.8848f },
        { "lowcut", 384.363342f },
    };
    for (const auto& [id, value] : cases)
    {
        SCOPED_TRACE (id);
        LumeralProcessor source;
        setPlain (source, id, value);
        // Setting a knob goes through its range, so the parameter may hold a slightly different
        // float from the one asked for. What was held, and not `value`, is what has to come back.
        const float held = rawValue (source, id);
        const auto bytes = saved (source);
        // Once the saved number is known to be exact, a mismatch further down can only come from
        // the restore.
        ASSERT_EQ (liveValueIn (bytes, id), held);

        for (const bool overBusy : { false, true })
        {
            const auto target = overBusy ? busyProcessor() : std::make_unique<LumeralProcessor>();
            restore (*target, bytes);
            EXPECT_EQ (rawValue (*target, id), held) << "the audio reads the value that was saved";
            EXPECT_EQ (describe (*target), describe (source));
            EXPECT_TRUE (saved (*target) == bytes) << "saved again, the state is the same";
        }
    }
}

TEST (StateRestore, EveryValueAParameterCanHoldIsHeldAgainWhereTheRestoreSetsIt)
{
    LumeralProcessor p;
    juce::Random random (20261231);
    for (const auto* id : lumeral::params::kIds)
    {
        SCOPED_TRACE (id);
        auto* parameter = p.parameterState().getParameter (id);
        int missedByTheRangesOwnPosition = 0;
        for (int k = 0; k < 2000; ++k)
        {
            // Positions near the ends and the middle too, where the skew bends most.
            const float position = k < 3 ? 0.5f * (float) k : random.nextFloat();
            parameter->setValueNotifyingHost (position);
            const float held = rawValue (p, id);
            // `heldAt` has to predict, without setting anything, the exact float the parameter
            // ends up with, since the count at the end of the loop relies on it.
            ASSERT_EQ (lumeral::params::heldAt (*parameter, position), held) << position;

            // The position found may differ from the one set above, because several positions can
            // hold the same float. Only the value they lead to is compared.
            const float found = lumeral::params::positionHolding (*parameter, held);
            // The detour of half the range stays within 0 to 1, for example 0.3 to 0.8 or 0.7 to
            // 0.2. Without it the parameter would already hold the value, and a wrong position
            // that changed nothing could pass.
            parameter->setValueNotifyingHost (found < 0.5f ? found + 0.5f : found - 0.5f); // elsewhere first
            parameter->setValueNotifyingHost (found);
            ASSERT_EQ (rawValue (p, id), held) << position;
            // Counts the values for which the range's own conversion leads to a neighbouring
            // float, the case `positionHolding` exists for.
            missedByTheRangesOwnPosition += lumeral::params::heldAt (*parameter, parameter->convertTo0to1 (held)) != held ? 1 : 0;
        }
        // The three named parameters must show such misses and the others none at all. A parameter
        // whose range gains or loses its skew has to be added here or taken out.
        const bool skewed = juce::String (id) == "decay" || juce::String (id) == "tone" || juce::String (id) == "lowcut";
        EXPECT_EQ (missedByTheRangesOwnPosition > 0, skewed) << "the cases this is for are really there";
    }
}

TEST (StateRestore, AStateSavesTheSameWhateverItIsRestoredOver)
{
    struct Case
    {
        const char* what;
        juce::String params;
    };
    // In these rows the text in the state is not simply the number the parameter will hold, so a
    // save that passed the old text through would differ from one written from the parameter.
    const Case cases[] = {
        { "a number with text after it", param ("lowcut", "200.0000;52587891") },
        { "a number the range holds a float step away", param ("lowcut", "200") },
        { "a number written with spaces and a sign", param ("mix", " +35.50 ") },
        { "a choice between two items", param ("interval", "2.4") },
        { "a value beyond the range", param ("tone", "1e9") },
        { "a parameter given twice, the second no number", param ("decay", "3") + param ("decay", "nan") },
        { "a parameter given twice, the second another value", param ("decay", "3") + param ("decay", "7") },
        { "a parameter in an element of another name", "<pARAM id=\"density\" value=\"50\"/>" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto bytes = binaryOf (handWritten ("pro=\"1\"", param ("amount", "0.3") + c.params));

        // The restore over untouched defaults gives the reference. The busy processor then has
        // other values, registers and flags in place that could show through.
        LumeralProcessor overDefaults;
        restore (overDefaults, bytes);
        const auto first = saved (overDefaults);
        const auto overBusy = busyProcessor();
        restore (*overBusy, bytes);
        EXPECT_TRUE (saved (*overBusy) == first) << "nothing of what was there before shows through";
        EXPECT_EQ (describe (*overBusy), describe (overDefaults));

        // The save states each value as the number the parameter holds, once.
        const auto xml = xmlOf (first);
        const auto* live = xml->getChildByName ("Workspace")->getChildByName ("Live")->getFirstChildElement();
        for (const auto* id : lumeral::params::kIds)
        {
            // Children are counted by id whatever their element name, so a second entry left over
            // from a doubled parameter or from the "pARAM" row is found.
            int count = 0;
            for (const auto* child : live->getChildIterator())
                count += child->getStringAttribute ("id") == id ? 1 : 0;
            EXPECT_EQ (count, 1) << id;
            const float held = rawValue (overDefaults, id);
            EXPECT_TRUE (std::isfinite (held)) << id;
            // Compared as text and not as a number: "200.0000;52587891" would read as 200 and pass
            // a numeric check, although it is not what a save should contain.
            EXPECT_EQ (live->getChildByAttribute ("id", id)->getStringAttribute ("value"), juce::var ((double) held).toString()) << id;
        }

        LumeralProcessor again;
        restore (again, first);
        EXPECT_TRUE (saved (again) == first);
    }
}

TEST (StateRestore, AWorkspaceWithoutLiveKeepsTheRegistersButTakesFlagsAndBypass)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();
    // The drag gives register 0 a step to undo, and the switch then makes 1 the active register.
    // Both would be lost if the incoming workspace were taken.
    drag (w, "amount", 0.3f);
    w.switchRegister (1);

    // Live is empty, so the workspace is passed over, together with its active index of 3. The
    // attributes on the root do not depend on it and still apply.
    restore (p, binaryOf ("<LumeralState version=\"1\" bypass=\"1\" showVoiceB=\"1\" showDuck=\"0\">"
                          "<Workspace schema=\"1\" count=\"4\" active=\"3\"><Live/></Workspace></LumeralState>"));
    EXPECT_EQ (w.compareHistory().activeRegister(), 1);
    // Register 1 had nothing stored when it was opened, so it carries on with the 0.3 dragged in
    // register 0.
    EXPECT_NEAR (plain (p, "amount"), 0.3f, 1e-6f);
    EXPECT_TRUE (w.showVoiceB.load());
    EXPECT_FALSE (w.showDuck.load());
    EXPECT_TRUE (p.getBypassParameter()->getValue() >= 0.5f);
    // The undo steps belong to the register they were made in, so the check has to go back to
    // register 0 first.
    w.switchRegister (0);
    EXPECT_TRUE (w.compareHistory().canUndo()) << "A's history was kept";
}

TEST (StateRestore, ProIsInferredForStatesWithoutIt)
{
    const auto allDefaults = param ("voiceb", "0") + param ("voiceblevel", "-6") + param ("predelay", "0")
                             + param ("bloom", "0") + param ("mod", "100") + param ("density", "100")
                             + param ("lowcut", "200") + param ("duck", "0") + param ("output", "0")
                             + param ("decay", "4") + param ("tone", "8890");
    // Never edited, so its save gives the defaults in the form the processor itself writes them.
    LumeralProcessor defaults;

    struct Case
    {
        const char* what;
        juce::MemoryBlock state;
        bool proBefore, proAfter;
    };
    // `proBefore` is the opposite of `proAfter` in every row, so a restore that left the flag
    // alone would fail. The defaults come both as round numbers and as saved, because a low cut of
    // 200 is held a float step away and must still count as the default.
    const Case cases[] = {
        { "pre-delay at 40 ms", binaryOf (handWritten ("", param ("predelay", "40"))), false, true },
        { "voice B at +7", binaryOf (handWritten ("", param ("voiceb", "3"))), false, true },
        { "output at +3 dB", binaryOf (handWritten ("", param ("output", "3"))), false, true },
        { "low cut at 250 Hz", binaryOf (handWritten ("", param ("lowcut", "250"))), false, true },
        { "B level at -9 dB", binaryOf (handWritten ("", param ("voiceblevel", "-9"))), false, true },
        { "every second-row value at its written default", binaryOf (handWritten ("", allDefaults)), true, false },
        { "the defaults as this version saves them", withoutPro (saved (defaults)), true, false },
        { "only the first row moved", binaryOf (handWritten ("", param ("decay", "8") + param ("amount", "0.9"))), true, false },
        { "an explicit pro off wins", binaryOf (handWritten ("pro=\"0\"", param ("predelay", "40"))), true, false },
        { "an explicit pro on wins", binaryOf (handWritten ("pro=\"1\"", allDefaults)), false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LumeralProcessor p;
        auto& w = p.getWorkspace();
        w.setViewFlag (w.pro, c.proBefore);
        // Read after the flag is set up, so that the setup itself cannot account for the rise
        // checked below.
        const int changes = w.changeCount.load();
        restore (p, c.state);
        EXPECT_EQ (w.pro.load(), c.proAfter);
        EXPECT_GT (w.changeCount.load(), changes);
    }
}

TEST (StateRestore, AnActiveIndexOutOfRangeOpensRegisterZero)
{
    // The registers run from 0 to 3, so 4 is the first index past the end, -1 lies below the
    // start, and the last entry is no number at all.
    for (const char* active : { "7", "4", "-1", "seven" })
    {
        SCOPED_TRACE (active);
        LumeralProcessor p;
        auto& w = p.getWorkspace();
        // Register 0 gets 0.3 through Live and 0.9 through its own snap, so the amount tells which
        // of the two was used.
        restore (p, binaryOf (handWritten ("", param ("amount", "0.3"),
                                           snap (0, param ("amount", "0.9")) + snap (1, param ("amount", "0.5")),
                                           juce::String ("active=\"") + active + "\"")));
        EXPECT_EQ (w.compareHistory().activeRegister(), 0);
        EXPECT_NEAR (plain (p, "amount"), 0.3f, 1e-6f);
        w.switchRegister (1);
        EXPECT_NEAR (plain (p, "amount"), 0.5f, 1e-6f);
        w.switchRegister (0);
        EXPECT_NEAR (plain (p, "amount"), 0.3f, 1e-6f) << "the active register's own snap is not used";
    }
}

// ---------------------------------------------------------------------------------------------
// Restores from another thread

TEST (StateRestore, OffThreadRestoreIsSavedBackByteForByteUntilApplied)
{
    const auto source = busyProcessor();
    const auto bytes = saved (*source);

    LumeralProcessor p;
    auto& w = p.getWorkspace();
    // Mix at 90 marks the state from before the restore. It must still be there while the apply
    // waits, although the save already gives the new bytes.
    drag (w, "mix", 90.0f);

    restoreFromAnotherThread (p, { bytes });
    EXPECT_TRUE (saved (p) == bytes) << "before the message loop runs";
    EXPECT_TRUE (w.showVoiceB.load()) << "the view flags are taken at once";
    EXPECT_NEAR (plain (p, "mix"), 90.0f, 1e-4f) << "the registers wait for the message thread";

    // The apply is delivered by the message loop, so the loop has to run before the registers can
    // match the source.
    ASSERT_TRUE (pumpUntil ([&] { return describe (p) == describe (*source); }));

    // If the bytes from the restore were still being handed back, this later edit would be missing
    // from the save.
    drag (w, "mix", 20.0f);
    const auto after = saved (p);
    EXPECT_FALSE (after == bytes);
    EXPECT_NEAR (liveValueIn (after, "mix"), 20.0f, 1e-4f) << "once applied, saves are current again";
}

TEST (StateRestore, SaveFromAnotherThreadGivesTheSameState)
{
    const auto p = busyProcessor();
    const auto onMessageThread = saved (*p);
    juce::MemoryBlock elsewhere;
    // This thread waits in `join` while the save runs, so a save that needed the message thread to
    // answer would hang here.
    std::thread host ([&] { p->getStateInformation (elsewhere); });
    host.join();
    EXPECT_TRUE (elsewhere == onMessageThread);

    // A value set moments ago is in the next save even before a tick republishes the cache.
    setPlain (*p, "duck", 40.0f);
    std::thread again ([&] { p->getStateInformation (elsewhere); });
    again.join();
    EXPECT_NEAR (liveValueIn (elsewhere, "duck"), 40.0f, 1e-4f);
}

namespace
{
/** Two different saved states, restored one after the other. */
struct OlderAndNewer
{
    // The two states differ in amount, 0.2 against 0.9, and in which view flag is switched off, so
    // mixing parts of both would match neither.
    OlderAndNewer()
    {
        drag (older.getWorkspace(), "amount", 0.2f);
        older.getWorkspace().setViewFlag (older.getWorkspace().showDuck, false);
        drag (newer.getWorkspace(), "amount", 0.9f);
        newer.getWorkspace().setViewFlag (newer.getWorkspace().showBloom, false);
        olderBytes = saved (older);
        newerBytes = saved (newer);
    }

    void restoreBothFromAnotherThread (LumeralProcessor& p) const
    {
        restoreFromAnotherThread (p, { olderBytes, newerBytes });
    }

    // The processors are kept beside their bytes so that a test can compare descriptions with them
    // after an apply.
    LumeralProcessor older, newer;
    juce::MemoryBlock olderBytes, newerBytes;
};
} // namespace

TEST (StateRestore, OnlyTheNewerOfTwoOffThreadRestoresApplies)
{
    OlderAndNewer states;
    LumeralProcessor p;
    int loads = 0;
    // Applying both in turn would end in the same state as applying the newer alone. The number of
    // change calls is what tells the two apart.
    p.getWorkspace().onChanged = [&loads] { ++loads; };
    states.restoreBothFromAnotherThread (p);
    EXPECT_TRUE (saved (p) == states.newerBytes);

    ASSERT_TRUE (pumpUntil ([&] { return describe (p) == describe (states.newer); }));
    EXPECT_EQ (loads, 1) << "the older restore was never applied";
}

TEST (StateRestore, AnOlderApplyIsSkippedWhicheverRunsFirst)
{
    OlderAndNewer states;
    for (bool newerRunsFirst : { false, true })
    {
        SCOPED_TRACE (newerRunsFirst ? "newer first" : "older first");
        LumeralProcessor p;
        // Collects the posted applies without running them, so the test decides in which order
        // they run.
        HeldPosts held (p.getWorkspace());
        int loads = 0;
        p.getWorkspace().onChanged = [&loads] { ++loads; };
        states.restoreBothFromAnotherThread (p);
        ASSERT_EQ (held.posted.size(), 2u);

        // The restores were posted older first, so index 0 is the older apply and index 1 the
        // newer.
        held.posted[newerRunsFirst ? 1 : 0]();
        // Holds in both orders: if the older ran first it was skipped and the newer bytes are
        // still handed back, and if the newer ran first they have been applied.
        EXPECT_TRUE (saved (p) == states.newerBytes) << "one restore still pending";
        held.posted[newerRunsFirst ? 0 : 1]();

        EXPECT_EQ (loads, 1);
        EXPECT_EQ (describe (p), describe (states.newer));
        // An edit that reaches the next save shows that no restored bytes are still being returned
        // in its place.
        drag (p.getWorkspace(), "mix", 20.0f);
        EXPECT_NEAR (liveValueIn (saved (p), "mix"), 20.0f, 1e-4f) << "nothing is left pending";
    }
}

TEST (StateRestore, APostedApplyAfterTheWorkspaceIsGoneDoesNothing)
{
    const auto bytes = saved (*busyProcessor());

    // Declared outside the block so that the posted apply outlives the processor it was meant for.
    std::vector<std::function<void()>> posted;
    {
        auto doomed = std::make_unique<LumeralProcessor>();
        HeldPosts held (doomed->getWorkspace());
        restoreFromAnotherThread (*doomed, { bytes });
        posted = std::move (held.posted);
    }
    ASSERT_EQ (posted.size(), 1u);

    // A processor alive when the stale apply arrives must not receive it.
    LumeralProcessor survivor;
    const auto shown = describe (survivor);
    // The workspace this apply was posted for has been destroyed, so the call has to notice that
    // by itself and return.
    posted.front()();
    EXPECT_EQ (describe (survivor), shown);

    // The same through JUCE's own message queue.
    {
        auto doomed = std::make_unique<LumeralProcessor>();
        restoreFromAnotherThread (*doomed, { bytes });
    }
    // Gives the queue 50 ms to deliver the apply that was posted before its processor went away.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (describe (survivor), shown);
}

TEST (StateRestore, AFailedPostLeavesNothingPending)
{
    const auto source = busyProcessor();
    const auto bytes = saved (*source);

    LumeralProcessor p;
    auto& w = p.getWorkspace();
    // With `false` the posts are refused, so no apply will arrive for a restore from another
    // thread.
    const HeldPosts refused (w, false);
    drag (w, "mix", 90.0f);

    restoreFromAnotherThread (p, { bytes });
    const auto out = saved (p);
    // If the bytes were kept as pending, nothing would clear them, and later saves would go on
    // returning them in place of the mix of 90 that is really live.
    EXPECT_FALSE (out == bytes) << "a restore nobody will apply is not handed back";
    EXPECT_NEAR (liveValueIn (out, "mix"), 90.0f, 1e-4f);

    // Posting is still refused at this point, so this also shows that a restore on the message
    // thread does without a post.
    restore (p, bytes); // on the message thread it still applies at once
    EXPECT_EQ (describe (p), describe (*source));
}
