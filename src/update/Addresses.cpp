/*
 * Builds the address and headers of an update check and decides which page addresses are
 * acceptable. Both sides work by allowing listed characters and refusing everything else, with no
 * decoding or repair. `endpointHost` and `isValidProductKey` gate `requestAddress`, while
 * `isHttpsPageText` is the shared base of `isValidPageUrl` and `isLinkAddress`.
 */
#include "update/Addresses.h"

#include "update/Versions.h"

namespace keldaworks::appkit::update_rules
{

namespace
{
constexpr std::string_view kHttps = "https://";
constexpr std::size_t kMaxHostLength = 253;
constexpr std::size_t kMaxProductKeyLength = 64;
constexpr std::size_t kMaxPageUrlLength = 2048;

bool isLowerAlphanumeric (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Plain ASCII on purpose: a byte of a multi-byte character is never a letter here, so nothing
// that displays like a familiar address can slip through.
bool isAsciiLetter (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiLower (char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char> (c - 'A' + 'a') : c;
}

bool isPageUrlCharacter (char c) noexcept
{
    if (isAsciiLetter (c) || (c >= '0' && c <= '9'))
        return true;
    for (const char allowed : std::string_view ("#%&+,-./:=?@_~"))
        if (c == allowed)
            return true;
    return false;
}

/** At most kMaxPageUrlLength characters, "https://" first, and only page-address characters. */
bool isHttpsPageText (std::string_view url) noexcept
{
    // The scheme is compared exactly, so upper case "HTTPS" is refused, although `isValidPageUrl`
    // ignores case in the host. `substr` from 0 is fine on shorter text: it returns what there is
    // and the comparison fails.
    if (url.size() > kMaxPageUrlLength || url.substr (0, kHttps.size()) != kHttps)
        return false;
    for (const char c : url)
        if (! isPageUrlCharacter (c))
            return false;
    return true;
}
} // namespace

std::string endpointHost (std::string_view endpointBase)
{
    if (endpointBase.substr (0, kHttps.size()) != kHttps)
        return {};

    const auto host = endpointBase.substr (kHttps.size());
    if (host.empty() || host.size() > kMaxHostLength)
        return {};
    if (host.front() == '.' || host.front() == '-' || host.back() == '.')
        return {};
    // Refusing every other character also rules out a port, a path and a user name, since ":", "/"
    // and "@" are not in the set.
    for (const char c : host)
        if (! isLowerAlphanumeric (c) && c != '.' && c != '-')
            return {};

    return std::string (host);
}

bool isValidProductKey (std::string_view productKey) noexcept
{
    if (productKey.empty() || productKey.size() > kMaxProductKeyLength || productKey.front() == '-')
        return false;
    for (const char c : productKey)
        if (! isLowerAlphanumeric (c) && c != '-')
            return false;
    return true;
}

std::optional<std::string> requestAddress (std::string_view endpointBase,
                                           std::string_view productKey,
                                           std::string_view runningVersion)
{
    // Once both checks pass, the parts can be joined without escaping: the base has no trailing
    // "/" and the key has no character with a meaning in a query.
    if (! isValidProductKey (productKey) || endpointHost (endpointBase).empty())
        return std::nullopt;

    std::string address (endpointBase);
    address += "/api/latest?product=";
    address += productKey;
    address += "&v=";
    // The version is parsed and written out again, so the raw text of `runningVersion` never
    // enters the address.
    address += versionText (parseVersion (runningVersion));
    return address;
}

std::string requestHeaders (std::string_view appName)
{
    std::string agent;
    for (const char c : appName)
        if (c != ' ')
            agent.push_back (c);
    // "My App" becomes "MyApp-UpdateChecker". The two header lines are separated by a line break,
    // with none after the last.
    return "User-Agent: " + agent + "-UpdateChecker\r\nAccept: application/json";
}

std::string_view releasesPage (std::string_view productPage, std::string_view endpointBase) noexcept
{
    // Returns a view of one of the arguments, so the text passed in must outlive the result.
    return productPage.empty() ? endpointBase : productPage;
}

bool isValidPageUrl (std::string_view url, std::string_view host) noexcept
{
    // The length test also guards the loop below, which indexes `url` for the full length of
    // `host`.
    if (host.empty() || url.size() < kHttps.size() + host.size() || ! isHttpsPageText (url))
        return false;

    for (std::size_t i = 0; i < host.size(); ++i)
        if (asciiLower (url[kHttps.size() + i]) != asciiLower (host[i]))
            return false;

    const std::size_t afterHost = kHttps.size() + host.size();
    if (afterHost == url.size())
        return true;
    // Without this boundary a longer host that merely begins with `host` would match. A ":" is not
    // accepted here, so an address with an explicit port is refused.
    const char next = url[afterHost];
    return next == '/' || next == '?' || next == '#';
}

bool isLinkAddress (std::string_view url) noexcept
{
    if (! isHttpsPageText (url))
        return false;

    const auto rest = url.substr (kHttps.size());
    const auto hostEnd = rest.find_first_of ("/?#");
    // `hostEnd` is 0 when a delimiter follows the scheme directly. With no delimiter it is npos,
    // which also covers an empty rest, hence the second test.
    return hostEnd != 0 && ! rest.empty();
}

} // namespace keldaworks::appkit::update_rules
