/*
 * Judges the body of an update answer and turns it into what the checker reports. evaluateAnswer
 * first has parseAnswer check the JSON and its required fields, and only then compares versions,
 * cleans the notes and chooses a page. Required fields refuse the whole answer when wrong, whereas
 * an unusable page address only leads to the fallback page.
 */
#include "update/UpdateAnswer.h"

#include "update/Addresses.h"
#include "update/FlatJson.h"
#include "update/Utf8.h"
#include "update/Versions.h"

#include <vector>

namespace keldaworks::appkit::update_rules
{

namespace
{
using Kind = JsonValue::Kind;

const JsonValue* valueOf (const std::vector<JsonMember>& members, std::string_view key) noexcept
{
    const auto* m = findMember (members, key);
    return m != nullptr ? &m->value : nullptr;
}

/** Characters that must never reach the panel: controls, bidirectional overrides and isolates,
    invisible marks, line and paragraph separators, the byte-order mark and tag characters. */
bool isDroppedFromNotes (char32_t c) noexcept
{
    return c < 0x20u
        || (c >= 0x7fu && c <= 0x9fu)
        || c == 0x061cu
        || c == 0x200bu || c == 0x200eu || c == 0x200fu
        || (c >= 0x2028u && c <= 0x202eu)
        || (c >= 0x2066u && c <= 0x2069u)
        || c == 0xfeffu
        || (c >= 0xe0000u && c <= 0xe007fu);
}

bool isTrimmedFromNotes (char c) noexcept
{
    return c == ' ' || c == '\n';
}
} // namespace

std::optional<Answer> parseAnswer (std::string_view body)
{
    // Covers raw zero bytes anywhere in the body; the JSON reader refuses the escaped form.
    if (body.find ('\0') != std::string_view::npos)
        return std::nullopt;

    std::vector<JsonMember> members;
    if (! readFlatJson (body, members))
        return std::nullopt;

    const auto* schema = valueOf (members, "schema");
    // The kind is tested before the value, so 1.0, "1" and true are all refused.
    if (schema == nullptr || schema->kind != Kind::integer || schema->integer != 1)
        return std::nullopt;

    const auto* latest = valueOf (members, "latest");
    if (latest == nullptr || latest->kind != Kind::string || ! isAnnouncedVersion (latest->text))
        return std::nullopt;

    const auto* outdated = valueOf (members, "outdated");
    // Only presence and type matter here; whether the release is newer is decided by comparing
    // versions in evaluateAnswer.
    if (outdated == nullptr || outdated->kind != Kind::boolean)
        return std::nullopt;

    Answer answer;
    answer.latest = latest->text;

    if (const auto* notes = valueOf (members, "notes"))
    {
        if (notes->kind == Kind::string)
            answer.notes = notes->text;
        else if (notes->kind != Kind::null)
            return std::nullopt;
    }

    // A url of another type is passed over, not refused, and leaves answer.url unset.
    if (const auto* url = valueOf (members, "url"); url != nullptr && url->kind == Kind::string)
        answer.url = url->text;

    return answer;
}

std::string cleanNotes (std::string_view text)
{
    std::string out;
    std::size_t written = 0;
    std::size_t pos = 0;
    char32_t c = 0;
    // Counts characters, not bytes, and dropped ones do not use up the limit: 1000 two-byte
    // characters take 2000 bytes.
    while (written < kMaxNoteCharacters && decodeUtf8 (text, pos, c))
    {
        // Comes before the drop test, which would otherwise remove both as controls. A carriage
        // return and line feed pair becomes a space and a line feed.
        if (c == '\t' || c == '\r')
            c = ' ';
        else if (c != '\n' && isDroppedFromNotes (c))
            continue;

        appendUtf8 (out, c);
        ++written;
    }

    // Only ASCII spaces and line feeds are trimmed, so cutting bytes here never splits a character.
    std::size_t first = 0;
    while (first < out.size() && isTrimmedFromNotes (out[first]))
        ++first;
    std::size_t last = out.size();
    // Stopping at first keeps the length below from going negative; notes of nothing but blanks
    // come out empty.
    while (last > first && isTrimmedFromNotes (out[last - 1]))
        --last;
    return out.substr (first, last - first);
}

AnswerOutcome evaluateAnswer (std::string_view body, const AnswerContext& context)
{
    AnswerOutcome outcome;
    const auto answer = parseAnswer (body);
    // The outcome's defaults already mean refused: ok and newer false, all texts empty.
    if (! answer.has_value())
        return outcome;

    outcome.ok = true;
    outcome.latest = answer->latest;
    outcome.newer = isNewer (answer->latest, context.runningVersion);
    outcome.notes = cleanNotes (answer->notes);

    const auto host = endpointHost (context.endpointBase);
    // The page is checked against the configured endpoint's host, so the answer cannot choose
    // which host is acceptable.
    if (answer->url.has_value() && isValidPageUrl (*answer->url, host))
        outcome.pageUrl = *answer->url;
    else
        outcome.pageUrl = std::string (releasesPage (context.productPage, context.endpointBase));
    return outcome;
}

} // namespace keldaworks::appkit::update_rules
