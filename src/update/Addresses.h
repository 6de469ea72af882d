#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keldaworks::appkit::update_rules
{

/** The host of an endpoint base, or an empty text when the base is not exactly "https://"
    followed by 1 to 253 characters of a-z, 0-9, "." and "-" (not starting with "." or "-",
    not ending with "."): no port, path, upper case or trailing "/". */
std::string endpointHost (std::string_view endpointBase);

/** 1 to 64 characters of a-z, 0-9 and "-", not starting with "-". */
bool isValidProductKey (std::string_view productKey) noexcept;

/** The address one check asks, or nothing when the product key or the endpoint is not valid:
    base + "/api/latest?product=" + key + "&v=" + the running version as N.N.N. */
std::optional<std::string> requestAddress (std::string_view endpointBase,
                                           std::string_view productKey,
                                           std::string_view runningVersion);

/** The header block of a check: the User-Agent names the application (spaces removed). */
std::string requestHeaders (std::string_view appName);

/** Where releases are shown when an answer names no usable page: the product page when one
    is configured, else the endpoint itself. */
std::string_view releasesPage (std::string_view productPage, std::string_view endpointBase) noexcept;

/** True when `url` is an https address on `host` itself: at most 2048 characters, only ASCII
    letters, digits and # % & + , - . / : = ? @ _ ~, the host right after "https://" (any case)
    and then the end, "/", "?" or "#". */
bool isValidPageUrl (std::string_view url, std::string_view host) noexcept;

/** True when `url` is an address a browser may be sent to: at most 2048 characters, "https://",
    a host that is not empty (up to the first "/", "?" or "#"), and only the characters that
    isValidPageUrl allows. Nothing in it can mean anything to a shell. */
bool isLinkAddress (std::string_view url) noexcept;

} // namespace keldaworks::appkit::update_rules
