#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keldaworks::appkit::update_rules
{

struct VersionNumbers
{
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t patch = 0;

    bool isZero() const noexcept { return major == 0 && minor == 0 && patch == 0; }
};

/** The most digits one group of a version may have. */
constexpr std::size_t kMaxVersionDigits = 6;

/** A version as the comparison accepts it: an optional "v" or "V", then three groups of 1 to
    6 digits joined by single dots, nothing after. */
std::optional<VersionNumbers> readVersion (std::string_view text) noexcept;

/** A version as the endpoint must announce it: exactly N.N.N, 1 to 6 digits a group, no
    leading zero in a group of more than one digit, no prefix, not 0.0.0. */
bool isAnnouncedVersion (std::string_view text) noexcept;

/** True when `candidate` is a valid version other than 0.0.0 and either `current` is not a
    valid version or `candidate` is greater (major, then minor, then patch). */
bool isNewer (std::string_view candidate, std::string_view current) noexcept;

/** The lenient reading used for the request: an optional "v" or "V", digits build a group, a
    dot ends one, anything else ends the reading; missing groups are 0, and a group of more than
    6 digits makes the whole version 0.0.0. */
VersionNumbers parseVersion (std::string_view text) noexcept;

/** The three numbers joined by dots ("0.1.5"). */
std::string versionText (const VersionNumbers& v);

} // namespace keldaworks::appkit::update_rules
