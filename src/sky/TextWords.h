#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lumeral::sky
{

/** The lines of a text, broken at LF, CR or CR LF; the text after the last break is a line too
    (empty when the text ends in a break), and a NUL byte ends the text. */
std::vector<std::string_view> splitLines (std::string_view text);

/** The words of a line, split at runs of blanks, tabs, CR, LF, VT and FF; no empty words. */
std::vector<std::string_view> splitWords (std::string_view line);

/** The words of a line, split at every single blank: two blanks in a row give an empty word. */
std::vector<std::string_view> splitAtBlanks (std::string_view line);

/** The number a word starts with: leading white space and a sign allowed, "nan" and "inf" read,
    anything unreadable 0; out of float range gives an infinity (or 0 for a tiny value). */
float readLeadingFloat (std::string_view word) noexcept;

/** The integer a word starts with: leading white space and a minus allowed, digits until the
    first other character, wrapping round in 32 bits; no digits gives 0. */
int32_t readLeadingInt (std::string_view word) noexcept;

/** Reads a word that is wholly one number (an optional sign, then a decimal number); false for
    anything else, the value then untouched. */
bool readWholeFloat (std::string_view word, float& value) noexcept;

} // namespace lumeral::sky
