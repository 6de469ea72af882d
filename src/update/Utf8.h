#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace keldaworks::appkit::update_rules
{

/** Reads one code point of strict UTF-8 at `pos` and moves `pos` past it. Refuses overlong
    forms, surrogates, values above U+10FFFF, stray continuation bytes and a sequence cut short
    by the end of the text; on refusal `pos` is left where it was. */
bool decodeUtf8 (std::string_view text, std::size_t& pos, char32_t& codePoint) noexcept;

/** Appends the UTF-8 form of a code point that is known to be a valid scalar value. */
void appendUtf8 (std::string& out, char32_t codePoint);

} // namespace keldaworks::appkit::update_rules
