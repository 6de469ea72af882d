/*
 * Reads version texts strictly for comparing and checking, and leniently for callers that need
 * three numbers from whatever they have. The strict readers share one routine that must consume
 * the whole text; they differ in whether a prefix and leading zeros pass. The lenient reader
 * cannot fail and uses zeros for what it could not read.
 */
#include "update/Versions.h"

#include <tuple>

namespace keldaworks::appkit::update_rules
{

namespace
{
bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

std::string_view withoutPrefix (std::string_view text) noexcept
{
    if (! text.empty() && (text.front() == 'v' || text.front() == 'V'))
        text.remove_prefix (1);
    return text;
}

/** Reads three dot-separated groups of 1 to 6 digits filling the whole text. */
std::optional<VersionNumbers> readGroups (std::string_view text, bool refuseLeadingZeros) noexcept
{
    std::uint32_t groups[3] = {};
    std::size_t pos = 0;
    for (int g = 0; g < 3; ++g)
    {
        if (g > 0)
        {
            if (pos >= text.size() || text[pos] != '.')
                return std::nullopt;
            ++pos;
        }

        const std::size_t start = pos;
        std::uint32_t value = 0;
        // Stopping at six digits keeps a group at 999999 or less, so the sum cannot overflow. A
        // seventh digit is left unread and refused below.
        while (pos < text.size() && isDigit (text[pos]) && pos - start < kMaxVersionDigits)
            value = value * 10 + static_cast<std::uint32_t> (text[pos++] - '0');

        const std::size_t digits = pos - start;
        if (digits == 0 || (pos < text.size() && isDigit (text[pos])))
            return std::nullopt;
        if (refuseLeadingZeros && digits > 1 && text[start] == '0')
            return std::nullopt;
        groups[g] = value;
    }

    // Catches a rest such as the -beta of 1.2.3-beta.
    if (pos != text.size())
        return std::nullopt;
    return VersionNumbers { groups[0], groups[1], groups[2] };
}
} // namespace

std::optional<VersionNumbers> readVersion (std::string_view text) noexcept
{
    return readGroups (withoutPrefix (text), false);
}

bool isAnnouncedVersion (std::string_view text) noexcept
{
    const auto v = readGroups (text, true);
    return v.has_value() && ! v->isZero();
}

bool isNewer (std::string_view candidate, std::string_view current) noexcept
{
    const auto c = readVersion (candidate);
    if (! c.has_value() || c->isZero())
        return false;

    const auto running = readVersion (current);
    if (! running.has_value())
        return true;

    // Compared as numbers, 0.1.10 is newer than 0.1.9; as text it would come out older.
    return std::tie (c->major, c->minor, c->patch) > std::tie (running->major, running->minor, running->patch);
}

VersionNumbers parseVersion (std::string_view text) noexcept
{
    text = withoutPrefix (text);

    std::uint32_t groups[3] = {};
    std::size_t digits = 0;
    int group = 0;
    for (const char c : text)
    {
        if (isDigit (c))
        {
            // 1.1234567 gives 0.0.0, not 1.0.0: the groups already read are dropped too.
            if (++digits > kMaxVersionDigits)
                return {};
            groups[group] = groups[group] * 10 + static_cast<std::uint32_t> (c - '0');
        }
        else if (c == '.')
        {
            if (++group == 3)
                break;
            digits = 0;
        }
        else
        {
            break;
        }
    }
    return { groups[0], groups[1], groups[2] };
}

std::string versionText (const VersionNumbers& v)
{
    return std::to_string (v.major) + "." + std::to_string (v.minor) + "." + std::to_string (v.patch);
}

} // namespace keldaworks::appkit::update_rules
