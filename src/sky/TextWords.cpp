/*
 * Splits text into lines and words and reads numbers from them. The split functions return views
 * into the caller's text, so that text must outlive the results. readLeadingFloat and
 * readWholeFloat share readNumber, which reports how many characters it took: the first ignores
 * that count, the second demands that it covers the whole word. readLeadingInt gathers its digits
 * itself because it wraps on overflow.
 */
#include "sky/TextWords.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lumeral::sky
{
namespace
{
bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

/** The number at the start of `text` (no white space, an optional sign); `used` is how many
    characters it took, 0 when none. */
double readNumber (std::string_view text, std::size_t& used) noexcept
{
    used = 0;
    bool negative = false;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
    {
        negative = text[pos] == '-';
        ++pos;
    }
    // from_chars takes no sign of its own but reads "inf", "infinity" and "nan".
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        return 0.0;

    double value = 0.0;
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars (first, last, value, std::chars_format::general);
    if (end == first)
        return 0.0;
    // from_chars leaves the value untouched here but still moves the end past the number, so the
    // result is chosen by hand: 1e999 becomes infinity and 1e-999 becomes 0.
    if (error == std::errc::result_out_of_range)
    {
        // Too large or too small for a double: which one the exponent's sign tells.
        bool tiny = false;
        for (const char* c = first; c + 1 < end; ++c)
            if ((*c == 'e' || *c == 'E') && c[1] == '-')
                tiny = true;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    // Counted from the start of the text, so the sign is included: "-2.5" uses 4 characters.
    used = (std::size_t) (end - text.data());
    return negative ? -value : value;
}

float toFloat (double value) noexcept
{
    // Casting a finite double beyond the float range is undefined, so 1e39 is turned into infinity
    // explicitly. Infinities and NaN go through the plain cast.
    if (std::isfinite (value) && std::fabs (value) > (double) std::numeric_limits<float>::max())
        return value > 0.0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return (float) value;
}

std::string_view untilNul (std::string_view text) noexcept
{
    const auto nul = text.find ('\0');
    return nul == std::string_view::npos ? text : text.substr (0, nul);
}
} // namespace

std::vector<std::string_view> splitLines (std::string_view text)
{
    text = untilNul (text);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back (text.substr (start, i - start));
        // Skipping the LF keeps a CR LF pair from counting as two breaks and adding an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // An empty text gives no lines at all, whereas a lone LF gives two empty ones.
    if (! text.empty())
        lines.push_back (text.substr (start));
    return lines;
}

std::vector<std::string_view> splitWords (std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && isSpace (line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && ! isSpace (line[i]))
            ++i;
        // Trailing white space brings the scan to the end with nothing collected, and this test
        // drops that empty word.
        if (i > start)
            words.push_back (line.substr (start, i - start));
    }
    return words;
}

std::vector<std::string_view> splitAtBlanks (std::string_view line)
{
    std::vector<std::string_view> words;
    if (line.empty())
        return words;
    std::size_t start = 0;
    for (;;)
    {
        const auto blank = line.find (' ', start);
        if (blank == std::string_view::npos)
        {
            // The rest is added even when empty, so a blank at the end of the line gives a final
            // empty word.
            words.push_back (line.substr (start));
            return words;
        }
        words.push_back (line.substr (start, blank - start));
        start = blank + 1;
    }
}

float readLeadingFloat (std::string_view word) noexcept
{
    std::size_t i = 0;
    while (i < word.size() && isSpace (word[i]))
        ++i;
    std::size_t used = 0;
    return toFloat (readNumber (word.substr (i), used));
}

int32_t readLeadingInt (std::string_view word) noexcept
{
    std::size_t i = 0;
    while (i < word.size() && isSpace (word[i]))
        ++i;
    const bool negative = i < word.size() && word[i] == '-';
    if (negative)
        ++i;
    // Unsigned arithmetic wraps by definition where signed overflow would be undefined:
    // "4294967297" reads as 1.
    uint32_t value = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i)
        value = value * 10u + (uint32_t) (word[i] - '0');
    // The negation is also done unsigned, so "-2147483648" works although its positive counterpart
    // does not fit in int32_t.
    return (int32_t) (negative ? 0u - value : value);
}

bool readWholeFloat (std::string_view word, float& value) noexcept
{
    std::size_t used = 0;
    const double number = readNumber (word, used);
    // "1.5x" uses 3 of 4 characters and is refused; a leading blank fails too, since readNumber
    // skips none.
    if (used == 0 || used != word.size())
        return false;
    value = toFloat (number);
    return true;
}

} // namespace lumeral::sky
