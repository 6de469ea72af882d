/*
 * Converts between UTF-8 bytes and code points, one character per call. The decoder takes the
 * sequence length and the permitted range of the second byte from the lead byte, checks the bytes
 * that follow, and changes its outputs only when the whole sequence has passed. The encoder picks
 * its length from the size of the code point and does no checking.
 */
#include "update/Utf8.h"

namespace keldaworks::appkit::update_rules
{

namespace
{
bool isContinuation (unsigned char byte) noexcept
{
    return (byte & 0xc0u) == 0x80u;
}
} // namespace

bool decodeUtf8 (std::string_view text, std::size_t& pos, char32_t& codePoint) noexcept
{
    if (pos >= text.size())
        return false;

    const auto lead = static_cast<unsigned char> (text[pos]);
    if (lead < 0x80u)
    {
        codePoint = lead;
        ++pos;
        return true;
    }

    // The second byte's range carries the rules against overlong forms (E0, F0), surrogates (ED)
    // and values past U+10FFFF (F4); C0, C1 and F5..FF never start a sequence.
    std::size_t length = 0;
    unsigned char low = 0x80u, high = 0xbfu;
    char32_t value = 0;
    if (lead >= 0xc2u && lead <= 0xdfu)
    {
        length = 2;
        value = lead & 0x1fu;
    }
    else if (lead >= 0xe0u && lead <= 0xefu)
    {
        length = 3;
        value = lead & 0x0fu;
        if (lead == 0xe0u)
            low = 0xa0u;
        else if (lead == 0xedu)
            high = 0x9fu;
    }
    else if (lead >= 0xf0u && lead <= 0xf4u)
    {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xf0u)
            low = 0x90u;
        else if (lead == 0xf4u)
            high = 0x8fu;
    }
    else
    {
        return false;
    }

    // The check above keeps pos below the size, so this subtraction cannot wrap. With two bytes
    // left, a lead of E2 asks for three and is refused before anything past the end is read.
    if (text.size() - pos < length)
        return false;

    const auto second = static_cast<unsigned char> (text[pos + 1]);
    if (second < low || second > high)
        return false;
    // For E2 82 AC the lead leaves 0x2, this step makes 0x82, and the loop makes 0x20AC.
    value = (value << 6) | (second & 0x3fu);

    for (std::size_t i = 2; i < length; ++i)
    {
        const auto next = static_cast<unsigned char> (text[pos + i]);
        if (! isContinuation (next))
            return false;
        value = (value << 6) | (next & 0x3fu);
    }

    codePoint = value;
    pos += length;
    return true;
}

void appendUtf8 (std::string& out, char32_t codePoint)
{
    // 0xE9 takes the second branch: 0xE9 >> 6 is 3 and the low six bits are 0x29, giving C3 A9.
    if (codePoint < 0x80u)
    {
        out.push_back (static_cast<char> (codePoint));
    }
    else if (codePoint < 0x800u)
    {
        out.push_back (static_cast<char> (0xc0u | (codePoint >> 6)));
        out.push_back (static_cast<char> (0x80u | (codePoint & 0x3fu)));
    }
    else if (codePoint < 0x10000u)
    {
        out.push_back (static_cast<char> (0xe0u | (codePoint >> 12)));
        out.push_back (static_cast<char> (0x80u | ((codePoint >> 6) & 0x3fu)));
        out.push_back (static_cast<char> (0x80u | (codePoint & 0x3fu)));
    }
    else
    {
        out.push_back (static_cast<char> (0xf0u | (codePoint >> 18)));
        out.push_back (static_cast<char> (0x80u | ((codePoint >> 12) & 0x3fu)));
        out.push_back (static_cast<char> (0x80u | ((codePoint >> 6) & 0x3fu)));
        out.push_back (static_cast<char> (0x80u | (codePoint & 0x3fu)));
    }
}

} // namespace keldaworks::appkit::update_rules
