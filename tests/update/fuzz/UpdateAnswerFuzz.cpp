// libFuzzer target for what the release check reads from the network: the flat JSON reader, the
// answer parser and the note cleaning, with the properties every accepted input must keep.
// Built with clang under AddressSanitizer and UndefinedBehaviorSanitizer, without JUCE.

#include "update/Addresses.h"
#include "update/FlatJson.h"
#include "update/UpdateAnswer.h"
#include "update/Utf8.h"
#include "update/Versions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace keldaworks::appkit::update_rules;

namespace
{
// kHost has to stay the host part of kEndpoint: checkAnswer hands the endpoint to the parser but
// tests the returned page against kHost, so a change to one alone would break that property for
// good answers.
constexpr std::string_view kEndpoint = "https://update.test";
constexpr std::string_view kHost = "update.test";
constexpr std::string_view kProductPage = "https://update.test/lumeral";
constexpr std::string_view kRunning = "v0.1.5";

// Aborts rather than using assert, so the properties also hold the target to account when NDEBUG
// is defined; libFuzzer reports the abort and keeps the input that caused it.
void require (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "property broken: %s\n", what);
        std::abort();
    }
}

/** Whole text strict UTF-8, and no zero: what every decoded string must be. */
bool isCleanUtf8 (std::string_view text, std::size_t* characters = nullptr)
{
    std::size_t pos = 0, count = 0;
    char32_t c = 0;
    while (pos < text.size())
    {
        // The loop ends because each successful decode moves pos past the character it read. On
        // failure *characters is left unwritten.
        if (! decodeUtf8 (text, pos, c) || c == 0)
            return false;
        ++count;
    }
    if (characters != nullptr)
        *characters = count;
    return true;
}

// The dropped set is written out here and not taken from cleanNotes, so a change to what the
// cleaner drops needs the same change here. U+200C and U+200D lie between refused neighbours and
// may stay.
bool mayStayInNotes (char32_t c)
{
    // A line feed lies below 0x20, so it has to be let through before the range test.
    if (c == '\n')
        return true;
    return ! (c < 0x20u || (c >= 0x7fu && c <= 0x9fu) || c == 0x061cu || c == 0x200bu || c == 0x200eu
              || c == 0x200fu || (c >= 0x2028u && c <= 0x202eu) || (c >= 0x2066u && c <= 0x2069u)
              || c == 0xfeffu || (c >= 0xe0000u && c <= 0xe007fu));
}

void requireCleanNotes (std::string_view notes)
{
    std::size_t characters = 0;
    require (isCleanUtf8 (notes, &characters), "notes are strict UTF-8");
    // The limit counts code points, not bytes: 1000 four-byte characters take 4000 bytes and still
    // fit.
    require (characters <= kMaxNoteCharacters, "notes keep at most 1000 characters");

    std::size_t pos = 0;
    char32_t c = 0;
    while (pos < notes.size() && decodeUtf8 (notes, pos, c))
        require (mayStayInNotes (c), "notes hold no dropped character");

    // front() and back() are undefined on an empty view, and empty notes are allowed.
    if (! notes.empty())
    {
        require (notes.front() != ' ' && notes.front() != '\n', "notes are trimmed at the start");
        require (notes.back() != ' ' && notes.back() != '\n', "notes are trimmed at the end");
    }
    require (cleanNotes (notes) == notes, "cleaning clean notes changes nothing");
}

void checkFlatJson (std::string_view text)
{
    std::vector<JsonMember> members;
    if (! readFlatJson (text, members))
    {
        require (members.empty(), "a refused text leaves no members");
        return;
    }

    require (members.size() <= kMaxJsonMembers, "at most 32 members");
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        require (isCleanUtf8 (members[i].key), "keys are strict UTF-8 without zero");
        // Comparing with earlier members only still meets each pair once; 32 members take 496
        // comparisons.
        for (std::size_t j = 0; j < i; ++j)
            require (members[i].key != members[j].key, "keys are unique");

        const auto& v = members[i].value;
        if (v.kind == JsonValue::Kind::string)
            require (isCleanUtf8 (v.text), "strings are strict UTF-8 without zero");
        // The cast comes before the minus, so the lower bound is a negative signed number whatever
        // type the constant has.
        if (v.kind == JsonValue::Kind::integer)
            require (v.integer <= static_cast<std::int64_t> (kMaxJsonInteger)
                         && v.integer >= -static_cast<std::int64_t> (kMaxJsonInteger),
                     "integers stay within 2^53 - 1");
    }
}

void checkAnswer (std::string_view text)
{
    const auto outcome = evaluateAnswer (text, { kRunning, kEndpoint, kProductPage });
    if (! outcome.ok)
    {
        require (! outcome.newer && outcome.latest.empty() && outcome.pageUrl.empty() && outcome.notes.empty(),
                 "a refused answer carries nothing");
        return;
    }

    require (isAnnouncedVersion (outcome.latest), "an accepted latest is N.N.N");
    require (outcome.newer == isNewer (outcome.latest, kRunning), "newer follows the comparison");
    require (outcome.pageUrl == kProductPage || isValidPageUrl (outcome.pageUrl, kHost),
             "the page is the product page or on the endpoint's host");
    requireCleanNotes (outcome.notes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string_view text (reinterpret_cast<const char*> (data), size);

    checkFlatJson (text);
    checkAnswer (text);
    // The raw input also goes straight to the cleaner, which thus meets broken UTF-8 and zeros
    // that the JSON reader would have refused.
    requireCleanNotes (cleanNotes (text));

    if (isValidPageUrl (text, kHost))
        require (text.size() <= 2048 && text.substr (0, 8) == "https://", "a page is a bounded https address");

    // This must hold for text that is no version at all, too.
    require (! isNewer (text, text), "no version is newer than itself");
    if (isAnnouncedVersion (text))
        require (readVersion (text).has_value(), "an announced version is a version");
    (void) parseVersion (text);
    (void) endpointHost (text);
    // The two calls above have no property to test; they run so that the sanitizers can watch
    // them.
    return 0;
}
