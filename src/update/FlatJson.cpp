/*
 * Turns a text into a list of key and value members, or refuses it whole. readFlatJson empties the
 * caller's list and runs one reader over the text; readObject drives it, using readString for keys
 * and readValue, which chooses by the first character, for values. The helpers share one position
 * that only moves forward, so a value that fails partway ends the parse instead of being retried.
 * Nothing recurses, since nested objects and arrays are refused. findMember serves both the
 * duplicate check during the parse and lookups afterwards.
 */
#include "update/FlatJson.h"

#include "update/Utf8.h"

namespace keldaworks::appkit::update_rules
{

namespace
{
bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Gives 0 to 15, or -1 for any other character; 'b' gives 1 + 10 = 11.
int hexValue (char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/** A single pass over the text; every read refuses rather than guesses. */
class FlatJsonReader
{
public:
    explicit FlatJsonReader (std::string_view t) noexcept : text (t) {}

    bool readObject (std::vector<JsonMember>& members)
    {
        skipWhitespace();
        if (! take ('{'))
            return false;

        skipWhitespace();
        if (! take ('}'))
        {
            for (;;)
            {
                // Checked before a member is read, so the 32nd is still stored and the start of a
                // 33rd refuses the text.
                if (members.size() >= kMaxJsonMembers)
                    return false;

                JsonMember member;
                skipWhitespace();
                // A quote is required here after a comma too, which is what refuses a trailing
                // comma as in {"a":1,}.
                if (peek() != '"' || ! readString (member.key))
                    return false;

                // Keys compare as decoded text, so "a" and "\u0061" are the same key.
                if (findMember (members, member.key) != nullptr)
                    return false;

                skipWhitespace();
                if (! take (':'))
                    return false;
                skipWhitespace();
                if (! readValue (member.value))
                    return false;
                members.push_back (std::move (member));

                skipWhitespace();
                if (take (','))
                    continue;
                if (take ('}'))
                    break;
                // Also catches leftovers of a value: in 12abc the number ends after 12, and the a
                // is neither a comma nor a brace.
                return false;
            }
        }

        skipWhitespace();
        return pos == text.size();
    }

private:
    // Gives a zero character at the end of the text, so callers can test for a digit or a sign
    // without a bounds check.
    char peek() const noexcept { return pos < text.size() ? text[pos] : '\0'; }
    bool atEnd() const noexcept { return pos >= text.size(); }

    bool take (char c) noexcept
    {
        if (atEnd() || text[pos] != c)
            return false;
        ++pos;
        return true;
    }

    void skipWhitespace() noexcept
    {
        while (! atEnd() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }

    bool readValue (JsonValue& value)
    {
        if (atEnd())
            return false;

        const char c = text[pos];
        if (c == '"')
        {
            value.kind = JsonValue::Kind::string;
            return readString (value.text);
        }
        if (c == '-' || isDigit (c))
            return readNumber (value);
        if (readLiteral ("true"))
        {
            value.kind = JsonValue::Kind::boolean;
            value.boolean = true;
            return true;
        }
        if (readLiteral ("false"))
        {
            value.kind = JsonValue::Kind::boolean;
            value.boolean = false;
            return true;
        }
        if (readLiteral ("null"))
        {
            value.kind = JsonValue::Kind::null;
            return true;
        }
        // Objects, arrays and anything else have no place in a flat answer.
        return false;
    }

    bool readLiteral (std::string_view word) noexcept
    {
        // substr shortens the word near the end of the text, so a cut-off "tru" simply compares
        // unequal. The position moves only on a match, which lets readValue try the next word from
        // the same place.
        if (text.substr (pos, word.size()) != word)
            return false;
        pos += word.size();
        return true;
    }

    // Checks the number's grammar for integers and reals alike, but works out a value only for
    // integers.
    bool readNumber (JsonValue& value) noexcept
    {
        const bool negative = take ('-');
        if (atEnd())
            return false;

        std::uint64_t magnitude = 0;
        bool tooLarge = false;
        auto addDigit = [&] (char d) {
            // Cannot wrap: magnitude is at most 2^53 - 1 before this step, so the result stays
            // below 10^17, well inside 64 bits.
            magnitude = magnitude * 10 + static_cast<std::uint64_t> (d - '0');
            // Past the limit the value is refused anyway; stopping here keeps it from wrapping.
            if (magnitude > kMaxJsonInteger)
            {
                tooLarge = true;
                magnitude = kMaxJsonInteger + 1;
            }
        };

        if (text[pos] == '0')
        {
            // A leading zero must stand alone: 0 and 0.5 pass, 01 is refused.
            ++pos;
            if (isDigit (peek()))
                return false;
        }
        else if (isDigit (text[pos]))
        {
            while (isDigit (peek()))
            {
                // Once the limit is passed the remaining digits are only stepped over, so that a
                // fraction or exponent after them is still found.
                if (! tooLarge)
                    addDigit (text[pos]);
                ++pos;
            }
        }
        else
        {
            return false;
        }

        bool real = false;
        if (take ('.'))
        {
            if (! isDigit (peek()))
                return false;
            while (isDigit (peek()))
                ++pos;
            real = true;
        }
        if (peek() == 'e' || peek() == 'E')
        {
            ++pos;
            if (peek() == '+' || peek() == '-')
                ++pos;
            if (! isDigit (peek()))
                return false;
            while (isDigit (peek()))
                ++pos;
            real = true;
        }

        // Decided before the size check: 9007199254740993 is refused as an integer, while
        // 9007199254740993.5 is accepted as a real. By the same rule 1.0 is a real, never the
        // integer 1.
        if (real)
        {
            value.kind = JsonValue::Kind::real;
            return true;
        }
        if (tooLarge)
            return false;

        value.kind = JsonValue::Kind::integer;
        value.integer = negative ? -static_cast<std::int64_t> (magnitude) : static_cast<std::int64_t> (magnitude);
        return true;
    }

    bool readHex4 (char32_t& unit) noexcept
    {
        // pos never exceeds the text's size, so this unsigned subtraction cannot wrap.
        if (text.size() - pos < 4)
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i)
        {
            const int digit = hexValue (text[pos + static_cast<std::size_t> (i)]);
            if (digit < 0)
                return false;
            // Each digit shifts the earlier ones up by four bits: 00e9 goes 0, 0, 0xe, 0xe9.
            unit = (unit << 4) | static_cast<char32_t> (digit);
        }
        pos += 4;
        return true;
    }

    bool readUnicodeEscape (std::string& out) noexcept
    {
        char32_t unit = 0;
        if (! readHex4 (unit))
            return false;

        // A zero would cut the text short wherever it is handled as a C string.
        if (unit == 0 || (unit >= 0xdc00 && unit <= 0xdfff))
            return false;

        if (unit >= 0xd800 && unit <= 0xdbff)
        {
            char32_t lowUnit = 0;
            if (! take ('\\') || ! take ('u') || ! readHex4 (lowUnit))
                return false;
            if (lowUnit < 0xdc00 || lowUnit > 0xdfff)
                return false;
            unit = 0x10000 + ((unit - 0xd800) << 10) + (lowUnit - 0xdc00);
        }

        appendUtf8 (out, unit);
        return true;
    }

    bool readEscape (std::string& out)
    {
        if (atEnd())
            return false;
        // Steps past the letter, so for 'u' the position is already on the first hex digit.
        const char e = text[pos++];
        switch (e)
        {
            case '"': out.push_back ('"'); return true;
            case '/': out.push_back ('/'); return true;
            case '\\': out.push_back ('\\'); return true;
            case 'b': out.push_back ('\b'); return true;
            case 'f': out.push_back ('\f'); return true;
            case 'n': out.push_back ('\n'); return true;
            case 'r': out.push_back ('\r'); return true;
            case 't': out.push_back ('\t'); return true;
            case 'u': return readUnicodeEscape (out);
            default: return false;
        }
    }

    // The caller must have seen the opening quote at the current position. Text is appended to
    // `out`, which readObject supplies empty through a fresh member.
    bool readString (std::string& out)
    {
        ++pos; // the opening quote
        for (;;)
        {
            if (atEnd())
                return false;

            const auto c = static_cast<unsigned char> (text[pos]);
            if (c == '"')
            {
                ++pos;
                return true;
            }
            // Control characters may not stand raw in a string; a line feed has to be written as
            // \n.
            if (c < 0x20u)
                return false;
            if (c == '\\')
            {
                ++pos;
                if (! readEscape (out))
                    return false;
                continue;
            }

            const std::size_t start = pos;
            char32_t ignored = 0;
            // Checks one character and moves the position past it, so the bytes between start and
            // pos are that whole character and can be copied as they are.
            if (! decodeUtf8 (text, pos, ignored))
                return false;
            out.append (text.substr (start, pos - start));
        }
    }

    std::string_view text;
    std::size_t pos = 0;
};
} // namespace

bool readFlatJson (std::string_view text, std::vector<JsonMember>& members)
{
    // Must come first: the member limit and the duplicate check both look at what the list already
    // holds.
    members.clear();
    FlatJsonReader reader (text);
    if (reader.readObject (members))
        return true;
    // Drops the members read before the failure, so a caller cannot mistake them for an answer.
    members.clear();
    return false;
}

// The pointer leads into the vector itself and holds only until the vector is changed or
// destroyed.
const JsonMember* findMember (const std::vector<JsonMember>& members, std::string_view key) noexcept
{
    for (const auto& m : members)
        if (m.key == key)
            return &m;
    return nullptr;
}

} // namespace keldaworks::appkit::update_rules
