#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keldaworks::appkit::update_rules
{

/** One value of a flat JSON object. A real number's value is not kept: no answer field needs it. */
struct JsonValue
{
    enum class Kind
    {
        string,
        integer,
        real,
        boolean,
        null
    };

    Kind kind = Kind::null;
    std::string text;       // a string's text, as UTF-8
    std::int64_t integer = 0;
    bool boolean = false;
};

struct JsonMember
{
    std::string key;
    JsonValue value;
};

/** The most members an object may have. */
constexpr std::size_t kMaxJsonMembers = 32;

/** The largest integer magnitude accepted: what a double holds exactly. */
constexpr std::uint64_t kMaxJsonInteger = (std::uint64_t { 1 } << 53) - 1;

/** True when `text` is exactly one JSON object whose values are strings, numbers, booleans or
    null, with unique keys and at most kMaxJsonMembers members; `members` then holds them in
    order. Anything else (nesting, trailing text, bad escapes, malformed UTF-8, an integer past
    kMaxJsonInteger) refuses the whole text and leaves `members` empty. */
bool readFlatJson (std::string_view text, std::vector<JsonMember>& members);

/** The member with this key, or null. */
const JsonMember* findMember (const std::vector<JsonMember>& members, std::string_view key) noexcept;

} // namespace keldaworks::appkit::update_rules
