// The XML gate: what it lets through to JUCE's parser and what it stops.
#include "appkit/XmlGate.h"

#include <gtest/gtest.h>

#include <string>

using keldaworks::appkit::checkOutsideXml;
using keldaworks::appkit::isXmlSafeText;
using keldaworks::appkit::parseOutsideXml;
using keldaworks::appkit::XmlLimits;

namespace
{
// Feeds texts to the gate that stands in front of JUCE's XML parser and checks which are refused,
// which pass and exactly where each limit falls. Small builders make documents of a chosen depth,
// element count or attribute count, and a helper reduces the gate's verdict to a bool. The refusal
// table sends each text through both the check and the guarded parse, so the two have to agree.
// The last test leaves documents aside and judges plain strings by whether XML can carry their
// characters.
const XmlLimits kRoomy { 1 << 20, 16, 100, 8 };

bool passes (const std::string& text, const XmlLimits& limits = kRoomy)
{
    return checkOutsideXml (text.data(), text.size(), limits).passed;
}

// Opens all the elements before closing them, so the root counts as level 1: nested (2) is
// <e><e></e></e>. A depth of 0 gives an empty string.
std::string nested (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<e>";
    for (int i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

// The running number keeps the names distinct, so a refusal comes from the count and not from the
// duplicate check: withAttributes (2) is <e a0="0" a1="1"/>.
std::string withAttributes (int count)
{
    std::string text = "<e";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
    return text + "/>";
}

std::string siblings (int count)
{
    std::string text = "<root>";
    // Starts at 1 because the root is part of the count: siblings (3) is <root><c/><c/></root>.
    // The children stay at depth 2 however many there are, which keeps the depth limit out of
    // play.
    for (int i = 1; i < count; ++i)
        text += "<c/>";
    return text + "</root>";
}

struct Hostile
{
    const char* what;
    // Held with its length, because some rows contain NUL bytes that would end a C string early.
    std::string text;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as Hostile. It makes a failing row show its short name instead of a dump of the object or its
// unprintable text.
void PrintTo (const Hostile& c, std::ostream* os) { *os << c.what; }

class GateRefuses : public ::testing::TestWithParam<Hostile>
{
};

TEST_P (GateRefuses, TextThatWouldHurtJucesParser)
{
    const auto& c = GetParam();
    // The size is passed explicitly, so bytes after an embedded NUL are judged too.
    const auto verdict = checkOutsideXml (c.text.data(), c.text.size(), kRoomy);
    EXPECT_FALSE (verdict.passed);
    EXPECT_FALSE (verdict.problem.empty()) << "a refusal says why";
    // The guarded parse has to refuse on its own; a caller that never asks for the verdict still
    // gets a null pointer.
    EXPECT_EQ (parseOutsideXml (c.text.data(), c.text.size(), kRoomy), nullptr);
}

using namespace std::string_literals;

// Rows with NULs need the s suffix: without it "<a/>\0" would shrink to the valid "<a/>" and pass.
// The byte rows are UTF-8 breaches: C0 AF spells "/" in two bytes where one is enough, ED A0 80
// decodes to the surrogate U+D800, and F4 90 80 80 decodes to U+110000, one past the last
// character. The row without targets is written as split literals so that two question marks and a
// bracket are not taken for a trigraph where those are enabled.
INSTANTIATE_TEST_SUITE_P (Table, GateRefuses, ::testing::Values (
    Hostile { "nothing", "" },
    Hostile { "whitespace only", "  \n" },
    Hostile { "plain text", "not xml" },
    Hostile { "an unterminated quote after a processing instruction", "<?xml version=\"1.0\"?><?pi x?><a b=\"" },
    Hostile { "an unterminated quote after the declaration", "<?xml version=\"1.0\"?><a b=\"x" },
    Hostile { "a document cut inside a tag", "<a><b c=\"1\"" },
    Hostile { "a document cut before its end tag", "<a><b/>" },
    Hostile { "mismatched end tag", "<a></b>" },
    Hostile { "two roots", "<a/><b/>" },
    Hostile { "invalid UTF-8 in a tag name", "<a\xff/>" },
    Hostile { "invalid UTF-8 in a value", "<a b=\"\xc3\"/>" },
    Hostile { "an overlong form", "<a b=\"\xc0\xaf\"/>" },
    Hostile { "an encoded surrogate", "<a b=\"\xed\xa0\x80\"/>" },
    Hostile { "a byte sequence beyond U+10FFFF", "<a b=\"\xf4\x90\x80\x80\"/>" },
    Hostile { "a NUL inside a value", "<a b=\"x\0y\"/>"s },
    Hostile { "a NUL after the root", "<a/>\0"s },
    Hostile { "a reference beyond U+10FFFF", "<a>&#x80000000;</a>" },
    Hostile { "a reference just beyond U+10FFFF", "<a b=\"&#x110000;\"/>" },
    Hostile { "a decimal reference beyond any character", "<a b=\"&#99999999999999;\"/>" },
    Hostile { "a reference to NUL", "<a b=\"&#0;\"/>" },
    Hostile { "a reference to a control character", "<a b=\"&#1;\"/>" },
    Hostile { "a reference to a surrogate", "<a b=\"&#xD800;\"/>" },
    Hostile { "a duplicated attribute", "<PARAM id=\"mix\" value=\"0.1\" value=\"0.9\"/>" },
    Hostile { "an undefined entity", "<a>&bogus;</a>" },
    Hostile { "a bare ampersand", "<a b=\"&\"/>" },
    Hostile { "a DOCTYPE", "<!DOCTYPE a []><a/>" },
    Hostile { "a DOCTYPE with entities", "<!DOCTYPE a [<!ENTITY x \"<b/><b/>\">]><a>&x;</a>" },
    Hostile { "processing instructions without a target, on which JUCE loops", "<?" "?><S><?" "?>." },
    Hostile { "an unterminated comment", "<a/><!-- x" },
    Hostile { "an unterminated CDATA section", "<a><![CDATA[x</a>" },
    Hostile { "a UTF-16 byte order mark", "\xff\xfe<\0a\0/\0>\0"s },
    Hostile { "a declared other encoding with its bytes", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"\xe9\"/>" },
    Hostile { "the binary settings format", "PROP\x01\0\0\0"s }));

TEST (XmlGate, LetsWellFormedDocumentsThrough)
{
    // Counterparts to the refusal table: U+10FFFF passes where U+110000 is refused, and references
    // to tab and line feed pass where one to character 1 does not. A UTF-8 byte order mark,
    // comments, CDATA and an instruction with a target must all stay acceptable.
    const char* good[] = {
        "<a/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a b=\"1\"><c>text</c></a>",
        "\xef\xbb\xbf<a/>",
        "<a b='single' c=\"&lt;&amp;&gt;&quot;&apos;\"/>",
        "<a><!-- a comment --><?pi data?><![CDATA[<not a tag>]]></a>",
        "<a b=\"&#233;&#x10FFFF;&#9;&#10;\"/>",
        "<a b=\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5\"/>",
        "<ns:a ns:b=\"1\"/>",
    };
    for (const char* text : good)
        EXPECT_TRUE (passes (text)) << text;
}

TEST (XmlGate, BoundsHoldExactly)
{
    // In order: bytes, nesting depth, elements, attributes on one element. Each pair below tests a
    // limit at its value and one above, with the other three left unreached, so a bound that is
    // off by one fails.
    const XmlLimits limits { 4096, 5, 10, 3 };
    EXPECT_TRUE (passes (nested (5), limits));
    EXPECT_FALSE (passes (nested (6), limits));
    EXPECT_TRUE (passes (siblings (10), limits));
    EXPECT_FALSE (passes (siblings (11), limits));
    EXPECT_TRUE (passes (withAttributes (3), limits));
    EXPECT_FALSE (passes (withAttributes (4), limits));

    // The two tags take 3 + 4 = 7 bytes, so the filler brings the document to exactly 4096. The
    // space added afterwards is legal after the root, which leaves the size as the sole reason to
    // refuse.
    const std::string padded = "<a>" + std::string (4096 - 7, 'x') + "</a>";
    ASSERT_EQ (padded.size(), 4096u);
    EXPECT_TRUE (passes (padded, limits));
    EXPECT_FALSE (passes (padded + " ", limits));

    // At 7 bytes a level this is 700000 bytes and 100000 elements, both under 1 << 20, so the
    // depth of 32 is what stops it. The two temporaries are equal and live until the call returns,
    // so the pointer and the size match.
    const auto deep = checkOutsideXml (nested (100000).data(), nested (100000).size(), { 1 << 20, 32, 1 << 20, 8 });
    EXPECT_FALSE (deep.passed);
    EXPECT_NE (deep.problem.find ("nested"), std::string::npos) << deep.problem;
}

TEST (XmlGate, ProblemSaysWhatAndWhere)
{
    // The line break puts the repeated c on the second line, with lines counted from 1.
    const std::string text = "<a>\n<b c=\"1\" c=\"2\"/></a>";
    const auto verdict = checkOutsideXml (text.data(), text.size(), kRoomy);
    EXPECT_NE (verdict.problem.find ("duplicate attribute"), std::string::npos) << verdict.problem;
    EXPECT_NE (verdict.problem.find ("line 2"), std::string::npos) << verdict.problem;
}

TEST (XmlGate, PassedTextReachesJuceWhole)
{
    const std::string text = "<a b=\"&#233;\"><c d=\"2\">x</c></a>";
    const auto xml = parseOutsideXml (text.data(), text.size(), kRoomy);
    ASSERT_NE (xml, nullptr);
    // The reference &#233; has to arrive as the character itself, which is C3 A9 in UTF-8.
    EXPECT_EQ (xml->getStringAttribute ("b"), juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")));
    ASSERT_NE (xml->getChildByName ("c"), nullptr);
    EXPECT_EQ (xml->getChildByName ("c")->getIntAttribute ("d"), 2);

    // The juce::String overload has to apply the same gate as the one taking bytes and a size.
    EXPECT_NE (parseOutsideXml (juce::String ("<a/>"), kRoomy), nullptr);
    EXPECT_EQ (parseOutsideXml (juce::String ("<a"), kRoomy), nullptr) << "JUCE alone would take this for <a/>";
}

TEST (XmlGate, SafeTextIsWhatXmlCanCarry)
{
    struct Case
    {
        juce::String text;
        bool safe;
    };
    // Zero-terminated, as CharPointer_UTF32 expects. The middle value lies far beyond U+10FFFF
    // although its low byte is that of "A", so a check that narrowed it would miss it.
    const juce::juce_wchar beyond[] = { 'a', (juce::juce_wchar) 0x80000041, 0 };
    // Tab and newline are the control characters shown to be allowed; character 1 and U+FFFE are
    // outside what XML 1.0 permits. The 10 given to fromUTF8 is the byte count: 4 before the stray
    // byte, the byte itself and 5 after it.
    const Case cases[] = {
        { "/home/user/states/mine.state", true },
        { juce::String (juce::CharPointer_UTF8 ("/home/j\xc3\xbcrgen/\xf0\x9f\x8e\xb5.state")), true },
        { "tab\tand\nnewline", true },
        { juce::String::charToString (1), false },
        { juce::String::charToString (0xfffe), false },
        { juce::String::fromUTF8 ("bad \xff byte", 10), false },
        { juce::String (juce::CharPointer_UTF32 (beyond)), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isXmlSafeText (c.text), c.safe) << c.text;
}

} // namespace
