#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keldaworks::appkit::update_rules
{

/** The fields of an accepted answer, as the endpoint sent them. */
struct Answer
{
    std::string latest;
    std::optional<std::string> url;   // present when "url" was a string
    std::string notes;                // raw text; empty when null or absent
};

/** The answer in `body`, or nothing when any rule is broken: a zero byte, text that is not one
    flat JSON object, "schema" not the integer 1, "latest" not an announced version, "outdated"
    missing or not a boolean, "notes" neither a string nor null. */
std::optional<Answer> parseAnswer (std::string_view body);

/** The most characters cleaned notes keep. */
constexpr std::size_t kMaxNoteCharacters = 1000;

/** Release notes made safe to show: strict UTF-8 up to the first bad sequence, tab and carriage
    return as spaces, other control, bidirectional, invisible and tag characters dropped, at
    most kMaxNoteCharacters kept, spaces and line feeds trimmed at both ends. */
std::string cleanNotes (std::string_view text);

/** What the checker is configured with when it judges an answer. */
struct AnswerContext
{
    std::string_view runningVersion;
    std::string_view endpointBase;
    std::string_view productPage;
};

/** The outcome of one answer body: `ok` false when it was refused. */
struct AnswerOutcome
{
    bool ok = false;
    bool newer = false;
    std::string latest;
    std::string pageUrl;
    std::string notes;
};

/** Parses and judges an answer: newer against the running version, cleaned notes, and the
    answer's page when it lies on the endpoint's host, else the product page, else the endpoint. */
AnswerOutcome evaluateAnswer (std::string_view body, const AnswerContext& context);

} // namespace keldaworks::appkit::update_rules
