/*
 * Runs readFlatJson over a table of accepted and refused texts, then looks at the values it
 * yields. The table settles only yes or no, and that a refused text leaves the member list empty;
 * the later tests check kinds, decoded text, reuse of the list and lookup with findMember. The
 * reader takes one flat object holding strings, numbers, booleans and null, and it is strict: a
 * trailing comma, a repeated key or malformed UTF-8 refuses the whole text.
 */
#include "update/FlatJson.h"

#include <gtest/gtest.h>

#include <string>

using namespace keldaworks::appkit::update_rules;
using Kind = JsonValue::Kind;

namespace
{
// Gives each member a key of its own, so that a refusal is due to the number of members and not to
// a repeated key. A count of 2 gives {"k0":0,"k1":1}; the table uses 32 and 33, the two sides of
// the limit.
std::string objectWithMembers (int count)
{
    std::string text = "{";
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? "," : "") + std::string ("\"k") + std::to_string (i) + "\":" + std::to_string (i);
    return text + "}";
}

struct ConformanceCase
{
    const char* name;
    // Cases with a zero byte pass their length, as the constructor would otherwise stop at that
    // byte: {"a":1} is 7 bytes, and 8 takes in the zero after it. Double backslashes leave an
    // escape for the reader to decode, while \x puts the raw byte into the text.
    std::string text;
    bool accepted;
};

// Text of the cases is written with std::string so that zero bytes and raw bytes stay in.
const ConformanceCase conformanceCases[] = {
    // structure
    { "empty object", "{}", true },
    { "whitespace everywhere", " \t\r\n{ \"a\" \n:\t1 ,\r\"b\" : 2 }\n ", true },
    { "empty key", "{\"\":1}", true },
    { "32 members", objectWithMembers (32), true },
    { "33 members", objectWithMembers (33), false },
    { "nothing", "", false },
    { "only whitespace", " \n", false },
    { "array", "[]", false },
    { "open only", "{", false },
    { "close only", "}", false },
    { "trailing comma", "{\"a\":1,}", false },
    { "lone comma", "{,}", false },
    { "key without value", "{\"a\"}", false },
    { "colon without value", "{\"a\":}", false },
    { "missing colon", "{\"a\" 1}", false },
    { "bare key", "{a:1}", false },
    { "single quotes", "{'a':1}", false },
    { "number key", "{1:1}", false },
    { "nested object", "{\"a\":{}}", false },
    { "nested array", "{\"a\":[1]}", false },
    { "trailing text", "{\"a\":1}x", false },
    { "second object", "{\"a\":1}{}", false },
    { "trailing comma after object", "{\"a\":1} ,", false },
    { "trailing zero byte", std::string ("{\"a\":1}\0", 8), false },
    { "form feed is no whitespace", "{\f\"a\":1}", false },
    // keys
    { "duplicate key", "{\"a\":1,\"a\":2}", false },
    { "duplicate key once unescaped", "{\"a\":1,\"\\u0061\":2}", false },
    { "duplicate non-ASCII key once unescaped", "{\"\xc3\xa9\":1,\"\\u00e9\":2}", false },
    { "keys that differ in case", "{\"a\":1,\"A\":2}", true },
    // escapes
    { "all simple escapes", "{\"a\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"}", true },
    { "unicode escape either case", "{\"a\":\"\\u00e9\\u00E9\\uFFFF\"}", true },
    { "escaped control character", "{\"a\":\"\\u0001\"}", true },
    { "unknown escape", "{\"a\":\"\\x\"}", false },
    { "escaped apostrophe", "{\"a\":\"\\'\"}", false },
    { "short unicode escape", "{\"a\":\"\\u12\"}", false },
    { "non-hex unicode escape", "{\"a\":\"\\u12G4\"}", false },
    { "escaped zero", "{\"a\":\"\\u0000\"}", false },
    { "backslash at end", "{\"a\":\"\\", false },
    { "unterminated string", "{\"a\":\"x}", false },
    // surrogates
    { "surrogate pair", "{\"a\":\"\\ud83d\\ude00\"}", true },
    { "surrogate pair in upper case", "{\"a\":\"\\uD83D\\uDE00\"}", true },
    { "lone low surrogate", "{\"a\":\"\\udc00\"}", false },
    { "lone high surrogate", "{\"a\":\"\\ud800\"}", false },
    { "high surrogate then text", "{\"a\":\"\\ud800x\"}", false },
    { "high surrogate then other escape", "{\"a\":\"\\ud800\\u0041\"}", false },
    { "two high surrogates", "{\"a\":\"\\ud800\\ud800\"}", false },
    { "high surrogate then newline escape", "{\"a\":\"\\ud800\\n\"}", false },
    { "raw surrogate bytes", "{\"a\":\"\xed\xa0\x80\"}", false },
    // raw characters and UTF-8
    { "raw two-byte character", "{\"a\":\"\xc3\xa9\"}", true },
    { "raw three-byte character", "{\"a\":\"\xe2\x82\xac\"}", true },
    { "raw four-byte character", "{\"a\":\"\xf0\x9f\x98\x80\"}", true },
    { "highest code point", "{\"a\":\"\xf4\x8f\xbf\xbf\"}", true },
    { "raw delete", "{\"a\":\"\x7f\"}", true },
    { "raw tab", "{\"a\":\"\t\"}", false },
    { "raw line feed", "{\"a\":\"\n\"}", false },
    { "raw unit separator", "{\"a\":\"\x1f\"}", false },
    { "raw zero byte", std::string ("{\"a\":\"\0\"}", 9), false },
    { "overlong slash in two bytes", "{\"a\":\"\xc0\xaf\"}", false },
    { "overlong in two bytes from C1", "{\"a\":\"\xc1\xbf\"}", false },
    { "overlong slash in three bytes", "{\"a\":\"\xe0\x80\xaf\"}", false },
    { "overlong slash in four bytes", "{\"a\":\"\xf0\x80\x80\xaf\"}", false },
    { "past U+10FFFF", "{\"a\":\"\xf4\x90\x80\x80\"}", false },
    { "lead byte F5", "{\"a\":\"\xf5\x80\x80\x80\"}", false },
    { "byte FF", "{\"a\":\"\xff\"}", false },
    { "lone continuation byte", "{\"a\":\"\x80\"}", false },
    { "truncated before the quote", "{\"a\":\"\xe2\x82\"}", false },
    { "truncated four-byte before the quote", "{\"a\":\"\xf0\x9f\x98\"}", false },
    { "truncated at the end of the text", "{\"a\":\"\xe2\x82", false },
    { "bad byte in a key", "{\"\xff\":1}", false },
    // numbers
    { "zero", "{\"a\":0}", true },
    { "minus zero", "{\"a\":-0}", true },
    { "fraction and exponents", "{\"a\":1.5,\"b\":1e5,\"c\":-2E-3,\"d\":0.0,\"e\":1E+2}", true },
    { "largest exact integer", "{\"a\":9007199254740991}", true },
    { "smallest exact integer", "{\"a\":-9007199254740991}", true },
    { "integer past 2^53 - 1", "{\"a\":9007199254740992}", false },
    { "negative integer past 2^53 - 1", "{\"a\":-9007199254740992}", false },
    { "huge integer", "{\"a\":123456789012345678901234567890}", false },
    { "huge real is still real", "{\"a\":123456789012345678901234567890.5}", true },
    { "leading zero", "{\"a\":01}", false },
    { "negative leading zero", "{\"a\":-01}", false },
    { "minus alone", "{\"a\":-}", false },
    { "plus sign", "{\"a\":+1}", false },
    { "no integer part", "{\"a\":.5}", false },
    { "no fraction digits", "{\"a\":1.}", false },
    { "no fraction digits before exponent", "{\"a\":1.e5}", false },
    { "no exponent digits", "{\"a\":1e}", false },
    { "signed exponent without digits", "{\"a\":1e+}", false },
    { "double minus", "{\"a\":--1}", false },
    { "hexadecimal", "{\"a\":0x10}", false },
    { "two dots", "{\"a\":1.5.2}", false },
    { "two numbers", "{\"a\":1 2}", false },
    { "NaN", "{\"a\":NaN}", false },
    { "Infinity", "{\"a\":Infinity}", false },
    { "negative Infinity", "{\"a\":-Infinity}", false },
    // literals
    { "literals", "{\"a\":true,\"b\":false,\"c\":null}", true },
    { "cut literal", "{\"a\":tru}", false },
    { "capital literal", "{\"a\":True}", false },
    { "literal with tail", "{\"a\":falsey}", false },
    { "two literals", "{\"a\":truefalse}", false },
    { "undefined", "{\"a\":undefined}", false },
};
} // namespace

TEST (FlatJson, Conformance)
{
    for (const auto& c : conformanceCases)
    {
        // A new list for each case, so nothing from the case before can affect the check for
        // emptiness.
        std::vector<JsonMember> members;
        EXPECT_EQ (readFlatJson (c.text, members), c.accepted) << c.name;
        if (! c.accepted)
        {
            // Members read before the fault must not be left behind. In {"a":1,} the first member
            // is complete when the trailing comma turns out to be wrong, and a caller must still
            // not see it.
            EXPECT_TRUE (members.empty()) << c.name;
        }
    }
}

TEST (FlatJson, ValuesKeepTheirKindsAndDecodedText)
{
    std::vector<JsonMember> members;
    // Mixes escapes with raw bytes in one string, to show that both end up as the same UTF-8. The
    // member order here is the order the indexes below rely on.
    ASSERT_TRUE (readFlatJson ("{\"s\":\"a\\u00e9\\ud83d\\ude00\\n\xe2\x82\xac\",\"i\":-42,\"big\":9007199254740991,"
                               "\"r\":2.5,\"t\":true,\"f\":false,\"n\":null,\"k\\u00e9y\":\"\"}",
                               members));
    // ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ (members.size(), 8u);

    EXPECT_EQ (members[0].key, "s");
    EXPECT_EQ (members[0].value.kind, Kind::string);
    EXPECT_EQ (members[0].value.text, "a\xc3\xa9\xf0\x9f\x98\x80\n\xe2\x82\xac");

    EXPECT_EQ (members[1].value.kind, Kind::integer);
    EXPECT_EQ (members[1].value.integer, -42);
    // This is 2^53 - 1. Up to here a double holds each integer exactly; the value must arrive
    // without rounding, and larger integers are refused by the table above.
    EXPECT_EQ (members[2].value.integer, 9007199254740991);

    // Only the kind is checked for a real, not its number.
    EXPECT_EQ (members[3].value.kind, Kind::real);
    EXPECT_EQ (members[4].value.kind, Kind::boolean);
    EXPECT_TRUE (members[4].value.boolean);
    EXPECT_EQ (members[5].value.kind, Kind::boolean);
    EXPECT_FALSE (members[5].value.boolean);
    // Null is a kind of its own, so a member that is present but null can be told from one that is
    // missing.
    EXPECT_EQ (members[6].value.kind, Kind::null);

    // Keys are decoded like values, so a lookup has to use the decoded key and not the spelling in
    // the text.
    EXPECT_EQ (members[7].key, "k\xc3\xa9y");
    EXPECT_EQ (members[7].value.kind, Kind::string);
    // An empty string is still a string, set apart from null by its kind.
    EXPECT_EQ (members[7].value.text, "");

    // The result points into the list itself and is no copy, so it does not survive a change that
    // moves or removes the members. A missing key gives a null pointer, which a caller must test
    // before use.
    EXPECT_EQ (findMember (members, "r"), &members[3]);
    EXPECT_EQ (findMember (members, "missing"), nullptr);
}

// The spelling decides, not the amount: 1, 1.0 and 1e0 are equal as numbers, yet only the first is
// an integer. A caller that asks for an integer therefore refuses 1.0, as the answer tests expect
// for schema.
TEST (FlatJson, OneValueIsRealWhenItHasAFractionOrExponent)
{
    std::vector<JsonMember> members;
    ASSERT_TRUE (readFlatJson ("{\"a\":1,\"b\":1.0,\"c\":1e0}", members));
    EXPECT_EQ (members[0].value.kind, Kind::integer);
    EXPECT_EQ (members[1].value.kind, Kind::real);
    EXPECT_EQ (members[2].value.kind, Kind::real);
}

// Without clearing, the second read would leave a, b and c in the list, and a value from an
// earlier text could be taken for one of the new text.
TEST (FlatJson, AReusedMemberListIsReplacedNotAppended)
{
    std::vector<JsonMember> members;
    ASSERT_TRUE (readFlatJson ("{\"a\":1,\"b\":2}", members));
    ASSERT_TRUE (readFlatJson ("{\"c\":3}", members));
    // The size has to be settled first: an appended list would hold three members, and an empty
    // one would make the access below invalid.
    ASSERT_EQ (members.size(), 1u);
    EXPECT_EQ (members[0].key, "c");
}
