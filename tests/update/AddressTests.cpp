/*
 * Checks the rules for update addresses: which endpoints, product keys and page addresses are
 * accepted, and which request address, headers and releases page are built from them. Three tests
 * loop over tables of cases with EXPECT_EQ, so a failing row prints its input and the later rows
 * still run. The others spell out their inputs one by one.
 */
#include "update/Addresses.h"

#include <gtest/gtest.h>

#include <string>

using namespace keldaworks::appkit::update_rules;

namespace
{
struct EndpointCase
{
    std::string base;
    std::string host;   // empty: refused
};

// These strings stand before the table that copies them, because globals in one source file are
// initialised in order of definition.
const std::string label63 (63, 'a');
// Three labels of 63, three dots and a last label of 61 make 253 characters, which is accepted.
// The row that appends "c" makes 254 and is refused for its total length, as its last label is
// still only 62 long.
const std::string host253 = label63 + "." + label63 + "." + label63 + "." + std::string (61, 'b');

// The accepted rows include a single-letter host, a label ending in a dash and one starting with a
// digit. A valid base ends with its host, so even a lone trailing slash or the port 443 is
// refused, and so is upper case in the scheme or the host.
const EndpointCase endpointCases[] = {
    { "https://update.test", "update.test" },
    { "https://a", "a" },
    { "https://update-.test", "update-.test" },
    { "https://0.example-host.test", "0.example-host.test" },
    { "https://" + host253, host253 },
    { "https://" + host253 + "c", "" },
    { "", "" },
    { "https://", "" },
    { "http://update.test", "" },
    { "HTTPS://update.test", "" },
    { " https://update.test", "" },
    { "https://Update.test", "" },
    { "https://update.test/", "" },
    { "https://update.test/api", "" },
    { "https://update.test:443", "" },
    { "https://user@update.test", "" },
    { "https://.update.test", "" },
    { "https://-update.test", "" },
    { "https://update.test.", "" },
    { "https://up date.test", "" },
    { "https://upd\xc3\xa4te.test", "" },
    { "https://update.test?x", "" },
};

struct ProductKeyCase
{
    std::string key;
    bool valid;
};

// Length is tested on both sides of its limit, 64 and 65. The key goes into a query string, so one
// holding "&v=9.9.9" would otherwise add a parameter of its own.
const ProductKeyCase productKeyCases[] = {
    { "lumeral", true },
    { "lumeral-2", true },
    { "0", true },
    { std::string (64, 'k'), true },
    { std::string (65, 'k'), false },
    { "", false },
    { "-lumeral", false },
    { "Lumeral", false },
    { "lu meral", false },
    { "lumeral&v=9.9.9", false },
    { "lumeral_x", false },
};

const std::string host = "update.test";
const std::string page2048 = "https://update.test/" + std::string (2048 - 20, 'p');

struct PageCase
{
    std::string url;
    bool valid;
};

// Unlike an endpoint, a page may have a path, a query, a fragment and upper case in its host.
// Several refused rows begin with the right host but carry on, as in "update.testing", or use it
// as a user name before "@other.test". Percent escapes pass, while raw bytes outside ASCII don't.
const PageCase pageCases[] = {
    { "https://update.test", true },
    { "https://update.test/", true },
    { "https://update.test/releases/lumeral?from=app&v=0.2.0#notes", true },
    { "https://update.test?x=1", true },
    { "https://update.test#top", true },
    { "https://UPDATE.Test/Releases", true },
    { "https://update.test/%E2%80%AE~_+,=@:", true },
    { page2048, true },
    { page2048 + "p", false },
    { "", false },
    { "https://update.tes", false },
    { "http://update.test/", false },
    { "https:/update.test/", false },
    { "https://other.test/", false },
    { "https://update.test.other.test/", false },
    { "https://update.testing/", false },
    { "https://update.test:8443/", false },
    { "https://update.test@other.test/", false },
    { "https://update.test/a b", false },
    { "https://update.test/\"x", false },
    { "https://update.test/$(reboot)", false },
    { "https://update.test/`id`", false },
    { "https://update.test/a\\b", false },
    { "https://update.test/<script>", false },
    { "https://update.test/\xc3\xa4", false },            // a letter, but not an ASCII one
    { "https://upd\xd0\xb0te.test/", false },             // a Cyrillic a inside the host
    { "https://update.test/\xef\xbc\xa1", false },        // a full-width A
    { "https://update.test/\n", false },
};
} // namespace

TEST (Addresses, EndpointIsHttpsAndABareLowerCaseHost)
{
    for (const auto& c : endpointCases)
        EXPECT_EQ (endpointHost (c.base), c.host) << '"' << c.base << '"';
}

TEST (Addresses, ProductKeyIsLowerCaseDigitsAndDashes)
{
    for (const auto& c : productKeyCases)
        EXPECT_EQ (isValidProductKey (c.key), c.valid) << '"' << c.key << '"';
}

TEST (Addresses, RequestAddressCarriesProductAndRunningVersion)
{
    // The leading "v" is dropped from the version. value_or turns a missing address into
    // "refused", so a failure shows readable text.
    EXPECT_EQ (requestAddress ("https://update.test", "lumeral", "v0.1.5").value_or ("refused"),
               "https://update.test/api/latest?product=lumeral&v=0.1.5");
    // Only the three numbers are sent; the "-beta" suffix is cut.
    EXPECT_EQ (requestAddress ("https://update.test", "lumeral", "1.2.3-beta").value_or ("refused"),
               "https://update.test/api/latest?product=lumeral&v=1.2.3");
    // A version that can't be read is sent as 0.0.0, and the request is still built.
    EXPECT_EQ (requestAddress ("https://update.test", "lumeral", "unknown").value_or ("refused"),
               "https://update.test/api/latest?product=lumeral&v=0.0.0");

    // Nothing is asked of an endpoint that is not valid or for a key that is not.
    EXPECT_FALSE (requestAddress ("", "lumeral", "v0.1.5").has_value());
    EXPECT_FALSE (requestAddress ("https://update.test/", "lumeral", "v0.1.5").has_value());
    EXPECT_FALSE (requestAddress ("https://update.test", "", "v0.1.5").has_value());
    EXPECT_FALSE (requestAddress ("https://update.test", "lumeral&x=1", "v0.1.5").has_value());
}

TEST (Addresses, RequestHeadersNameTheApplication)
{
    EXPECT_EQ (requestHeaders ("Lumeral"), "User-Agent: Lumeral-UpdateChecker\r\nAccept: application/json");
    // Spaces inside the name go as well as those around it. The two header lines are joined by one
    // CRLF, with none at the end.
    EXPECT_EQ (requestHeaders (" My  App "), "User-Agent: MyApp-UpdateChecker\r\nAccept: application/json");
}

TEST (Addresses, PageMustLieOnTheEndpointsOwnHost)
{
    for (const auto& c : pageCases)
        EXPECT_EQ (isValidPageUrl (c.url, host), c.valid) << '"' << c.url << '"';

    EXPECT_FALSE (isValidPageUrl ("https://update.test/", ""));
    EXPECT_FALSE (isValidPageUrl ("https://", ""));
}

TEST (Addresses, ReleasesPageFallsBackToTheEndpoint)
{
    EXPECT_EQ (releasesPage ("https://update.test/lumeral", "https://update.test"), "https://update.test/lumeral");
    EXPECT_EQ (releasesPage ("", "https://update.test"), "https://update.test");
}
