/*
 * Feeds hand-written server answers to evaluateAnswer and raw texts to cleanNotes, and compares
 * the results with tables of expected values. An answer passes through three stages here: the JSON
 * and its members are accepted or refused, the latest version is compared with the running one,
 * and the page and notes are made fit to show. A fault in a required member refuses the whole
 * answer, while an unsuitable url only brings back the configured page. The tables are constant
 * and each case is evaluated on its own, so cases can be added in any order.
 */
#include "update/UpdateAnswer.h"

#include <gtest/gtest.h>

#include <string>

using namespace keldaworks::appkit::update_rules;

namespace
{
// The leading v is accepted for the running version, although the same prefix in the answer's
// latest is refused.
constexpr const char* kRunning = "v0.1.5";
constexpr const char* kEndpoint = "https://update.test";
constexpr const char* kProductPage = "https://update.test/lumeral";

const AnswerContext context { kRunning, kEndpoint, kProductPage };

// `extra` is pasted in before the closing brace and brings its own leading comma. `latest` is raw
// JSON, quotes included, so a case can also pass something that is no string: answerWith ("", "2")
// gives {"schema":1,"latest":2,"outdated":true}.
std::string answerWith (const std::string& extra, const std::string& latest = "\"0.2.0\"")
{
    return "{\"schema\":1,\"latest\":" + latest + ",\"outdated\":true" + extra + "}";
}

struct AnswerCase
{
    const char* name;
    // A std::string and not a C string, because two cases carry a zero byte that would otherwise
    // end the text early.
    std::string body;
    bool ok;
    // Expected from the version comparison alone. The answer's outdated member must be a boolean,
    // but its value does not decide: with false, 0.2.0 is still newer than v0.1.5.
    bool newer;
    // Empty for a refused answer, even where the body itself held a well-formed version, as in the
    // schema 2 case.
    const char* latest;
};

// Wrong types are not treated alike. A url that is a number is ignored, and notes may be null, but
// notes given as a number or boolean refuse the answer. Schema must be the integer 1: 1.0 is read
// as a real and "1" as text, so both are refused.
const AnswerCase answerCases[] = {
    { "newer release", answerWith (""), true, true, "0.2.0" },
    { "same release", answerWith ("", "\"0.1.5\""), true, false, "0.1.5" },
    { "older release", answerWith ("", "\"0.1.4\""), true, false, "0.1.4" },
    { "outdated false does not decide", "{\"schema\":1,\"latest\":\"0.2.0\",\"outdated\":false}", true, true, "0.2.0" },
    { "members in any order", "{\"outdated\":true,\"latest\":\"1.0.0\",\"schema\":1}", true, true, "1.0.0" },
    { "unknown members ignored", answerWith (",\"channel\":\"stable\",\"size\":2.5,\"extra\":null"), true, true, "0.2.0" },
    { "notes null", answerWith (",\"notes\":null"), true, true, "0.2.0" },
    { "url of another type is ignored", answerWith (",\"url\":42"), true, true, "0.2.0" },
    { "latest with a leading zero", answerWith ("", "\"0.01.5\""), false, false, "" },
    { "latest with two groups", answerWith ("", "\"1.2\""), false, false, "" },
    { "latest with four groups", answerWith ("", "\"1.2.3.4\""), false, false, "" },
    { "latest with seven digits", answerWith ("", "\"1234567.0.0\""), false, false, "" },
    { "latest 0.0.0", answerWith ("", "\"0.0.0\""), false, false, "" },
    { "latest with a v", answerWith ("", "\"v0.2.0\""), false, false, "" },
    { "latest as a number", answerWith ("", "2"), false, false, "" },
    { "latest missing", "{\"schema\":1,\"outdated\":true}", false, false, "" },
    { "schema 2", "{\"schema\":2,\"latest\":\"0.2.0\",\"outdated\":true}", false, false, "" },
    { "schema 1.0", "{\"schema\":1.0,\"latest\":\"0.2.0\",\"outdated\":true}", false, false, "" },
    { "schema as text", "{\"schema\":\"1\",\"latest\":\"0.2.0\",\"outdated\":true}", false, false, "" },
    { "schema missing", "{\"latest\":\"0.2.0\",\"outdated\":true}", false, false, "" },
    { "outdated missing", "{\"schema\":1,\"latest\":\"0.2.0\"}", false, false, "" },
    { "outdated as text", "{\"schema\":1,\"latest\":\"0.2.0\",\"outdated\":\"true\"}", false, false, "" },
    { "outdated null", "{\"schema\":1,\"latest\":\"0.2.0\",\"outdated\":null}", false, false, "" },
    { "notes as a number", answerWith (",\"notes\":5"), false, false, "" },
    { "notes as a boolean", answerWith (",\"notes\":true"), false, false, "" },
    { "nested object", answerWith (",\"notes\":{\"en\":\"x\"}"), false, false, "" },
    { "trailing comma", answerWith (","), false, false, "" },
    { "duplicate key", answerWith (",\"latest\":\"0.3.0\""), false, false, "" },
    { "zero byte after the object", answerWith ("") + std::string (1, '\0'), false, false, "" },
    { "zero byte inside", "{\"schema\":1,\"latest\":\"0.2.0\",\"outdated\":true,\"x\":\"a" + std::string (1, '\0') + "\"}", false, false, "" },
    { "not JSON", "<html>502 Bad Gateway</html>", false, false, "" },
    { "empty", "", false, false, "" },
};

struct PageCase
{
    const char* name;
    // Pasted into the JSON unescaped, so it must hold no quote, backslash or control character;
    // otherwise the answer would fail as JSON and the url rule would not be reached.
    std::string url;
    std::string expected;
};

const PageCase pageCases[] = {
    { "path and query on the endpoint's host", "https://update.test/releases/0.2.0?from=lumeral", "https://update.test/releases/0.2.0?from=lumeral" },
    { "another host", "https://other.test/releases", kProductPage },
    { "plain http", "http://update.test/releases", kProductPage },
    { "a space", "https://update.test/rel eases", kProductPage },
    { "a port", "https://update.test:8443/releases", kProductPage },
    { "a longer host", "https://update.test.other.test/", kProductPage },
    { "too long", "https://update.test/" + std::string (2100, 'x'), kProductPage },
};
} // namespace

TEST (Answer, FieldsAndTheirRules)
{
    for (const auto& c : answerCases)
    {
        const auto outcome = evaluateAnswer (c.body, context);
        // EXPECT and not ASSERT, so one failing case does not hide those after it; the name tells
        // which one failed.
        EXPECT_EQ (outcome.ok, c.ok) << c.name;
        EXPECT_EQ (outcome.newer, c.newer) << c.name;
        EXPECT_EQ (outcome.latest, c.latest) << c.name;
        // Parsing alone must agree with the full evaluation: whether an answer is accepted depends
        // on its body, not on the running version or the configured page.
        EXPECT_EQ (parseAnswer (c.body).has_value(), c.ok) << c.name;
        if (! c.ok)
        {
            // The configured page stands in only for a missing or unsuitable url. A refused answer
            // gives no page at all.
            EXPECT_TRUE (outcome.pageUrl.empty() && outcome.notes.empty()) << c.name;
        }
    }
}

TEST (Answer, WithoutUrlTheConfiguredPageIsGiven)
{
    const auto outcome = evaluateAnswer (answerWith (""), context);
    ASSERT_TRUE (outcome.ok);
    EXPECT_EQ (outcome.pageUrl, kProductPage);
    EXPECT_EQ (outcome.notes, "");

    // With no product page configured, the endpoint itself is the page.
    const auto bare = evaluateAnswer (answerWith (""), { kRunning, kEndpoint, "" });
    EXPECT_EQ (bare.pageUrl, kEndpoint);
}

TEST (Answer, UrlIsTakenOnlyOnTheEndpointsHost)
{
    for (const auto& c : pageCases)
    {
        const auto outcome = evaluateAnswer (answerWith (",\"url\":\"" + c.url + "\""), context);
        // The answer itself must stay accepted even when its url is not taken. Without that,
        // pageUrl would be empty and the comparison below would say nothing about the url rule.
        ASSERT_TRUE (outcome.ok) << c.name;
        EXPECT_EQ (outcome.pageUrl, c.expected) << c.name;
    }
}

TEST (Answer, NewerIsJudgedAgainstTheRunningVersion)
{
    // Groups compare as numbers: 10 is greater than 9, whereas a comparison as text would put
    // "1.10.0" before "1.9.9".
    const auto body = answerWith ("", "\"1.10.0\"");
    EXPECT_TRUE (evaluateAnswer (body, { "1.9.9", kEndpoint, kProductPage }).newer);
    EXPECT_FALSE (evaluateAnswer (body, { "v1.10.0", kEndpoint, kProductPage }).newer);
    // A running version that cannot be read as one does not suppress the update; 1.10.0 counts as
    // newer.
    EXPECT_TRUE (evaluateAnswer (body, { "unknown", kEndpoint, kProductPage }).newer);
}

TEST (Answer, NotesArriveCleaned)
{
    // The doubled backslashes send JSON escapes, so this covers decoding followed by cleaning.
    // U+202E and U+200B vanish, the carriage return becomes a space, the line feed inside stays,
    // and the spaces and line feed at the ends are trimmed.
    const auto outcome = evaluateAnswer (answerWith (",\"notes\":\"  Faster\\u202e clouds\\r\\nand\\u200b more\\n \""), context);
    ASSERT_TRUE (outcome.ok);
    EXPECT_EQ (outcome.notes, "Faster clouds \nand more");
}

// ---------------------------------------------------------------------------------------------

namespace
{
struct NotesCase
{
    const char* name;
    // Raw UTF-8 bytes. Some literals are split in two because a hex escape swallows every hex
    // digit after it: "\xae" "ed" written as one piece would be read as a single, too large
    // escape.
    std::string text;
    std::string cleaned;
};

// Invalid UTF-8 ends the text there and keeps what came before, so "ab\xff" "cd" gives "ab". The
// neighbours case pins the edges of the dropped ranges: U+200C, U+202F, U+206A, U+E0080 and U+00A0
// stay, and the last also shows that trimming leaves a no-break space alone.
const NotesCase notesCases[] = {
    { "plain text", "Hello", "Hello" },
    { "right-to-left override", "Fix\xe2\x80\xae" "ed", "Fixed" },
    { "zero-width space", "a\xe2\x80\x8b" "b", "ab" },
    { "byte-order mark", "\xef\xbb\xbf" "ab", "ab" },
    { "carriage return and line feed", "a\r\nb", "a \nb" },
    { "tab", "a\tb", "a b" },
    { "trimmed spaces and line feeds", " \n  hi there \n\n ", "hi there" },
    { "tabs and returns trimmed as spaces", "\t\r hi\r\t", "hi" },
    { "other controls dropped", "a\x01\x1b\x7f\f\vb", "ab" },
    { "C1 controls dropped", "a\xc2\x80\xc2\x85\xc2\x9f" "b", "ab" },
    { "Arabic letter mark", "a\xd8\x9c" "b", "ab" },
    { "left-to-right and right-to-left marks", "a\xe2\x80\x8e\xe2\x80\x8f" "b", "ab" },
    { "line and paragraph separators", "a\xe2\x80\xa8\xe2\x80\xa9" "b", "ab" },
    { "embeddings and overrides", "a\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad" "b", "ab" },
    { "isolates", "a\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9" "b", "ab" },
    { "tag characters", "a\xf3\xa0\x80\x81\xf3\xa0\x81\xbf" "b", "ab" },
    { "neighbours of dropped ranges stay", "\xe2\x80\x8c\xe2\x80\xaf\xe2\x81\xaa\xf3\xa0\x82\x80\xc2\xa0", "\xe2\x80\x8c\xe2\x80\xaf\xe2\x81\xaa\xf3\xa0\x82\x80\xc2\xa0" },
    { "accents and emoji stay", "caf\xc3\xa9 \xf0\x9f\x8e\xb6", "caf\xc3\xa9 \xf0\x9f\x8e\xb6" },
    { "rest dropped at an invalid byte", "ab\xff" "cd", "ab" },
    { "rest dropped at an overlong form", "ab\xc0\xaf" "cd", "ab" },
    { "rest dropped at a surrogate", "ab\xed\xa0\x80" "cd", "ab" },
    { "truncated sequence at the end", "ab\xe2\x82", "ab" },
    { "empty", "", "" },
    { "only invisible characters", "\xe2\x80\x8b\xef\xbb\xbf", "" },
};
} // namespace

TEST (Notes, Cleaning)
{
    for (const auto& c : notesCases)
        EXPECT_EQ (cleanNotes (c.text), c.cleaned) << c.name;
}

TEST (Notes, KeepAtMostAThousandCharactersWritten)
{
    EXPECT_EQ (cleanNotes (std::string (1500, 'x')), std::string (1000, 'x'));

    // Characters, not bytes: a thousand two-byte letters all stay.
    std::string accented;
    // 1200 letters of two bytes are 2400 bytes; the first 1000 letters take 2000 of them.
    for (int i = 0; i < 1200; ++i)
        accented += "\xc3\xa9";
    EXPECT_EQ (cleanNotes (accented), accented.substr (0, 2000));

    // What is dropped does not use up the allowance.
    std::string hidden;
    // If dropped characters counted, these 500 would leave room for only 500 of the letters that
    // follow.
    for (int i = 0; i < 500; ++i)
        hidden += "\xe2\x80\x8b";
    EXPECT_EQ (cleanNotes (hidden + std::string (1200, 'y')), std::string (1000, 'y'));
}
