/*
 * Checks the version rules from three tables, one for each degree of strictness. Comparison
 * accepts a leading v and leading zeros but wants exactly three numbers, announced versions allow
 * neither, and the parse for the request makes the best of incomplete text. The same text can
 * therefore pass in one table and fail in another.
 */
#include "update/Versions.h"

#include <gtest/gtest.h>

using namespace keldaworks::appkit::update_rules;

namespace
{
struct NewerCase
{
    const char* candidate;
    const char* current;
    bool newer;
};

// A group may have up to six digits: 999999 passes and 1234567 does not. An unreadable current
// version compares like 0.0.0, so 1.2.3 is newer than it while 0.0.0 is not. An unreadable
// candidate is never newer.
const NewerCase newerCases[] = {
    { "1.10.0", "1.9.9", true },          // numbers, not text
    { "2.0.0", "10.0.0", false },
    { "0.2.0", "0.10.0", false },
    { "0.1.6", "v0.1.5", true },
    { "0.1.5", "v0.1.5", false },
    { "0.1.4", "v0.1.5", false },
    { "v0.2.0", "0.1.5", true },
    { "V0.2.0", "0.1.5", true },
    { "1.0.0", "0.999999.999999", true },
    { "999999.0.0", "1.0.0", true },
    { "01.2.3", "1.2.2", true },          // the comparison form allows leading zeros
    { "1.2.3", "not a version", true },   // an unreadable current version never hides a release
    { "1.2.3", "", true },
    { "0.0.1", "0.0.0", true },
    { "not a version", "1.0.0", false },
    { "0.0.0", "", false },
    { "v0.0.0", "junk", false },
    { "", "", false },
    { "1.2", "", false },
    { "1.2.3.4", "", false },
    { "1.2.3.", "", false },
    { "1..3", "", false },
    { "1.2.3a", "", false },
    { " 1.2.3", "", false },
    { "1.2.3 ", "", false },
    { "-1.2.3", "", false },
    { "vv1.2.3", "", false },
    { "1234567.0.0", "", false },
    { "1.2.1234567", "", false },
};

struct AnnouncedCase
{
    const char* text;
    bool valid;
};

// 0.0.0 is refused although it is well formed.
const AnnouncedCase announcedCases[] = {
    { "0.2.0", true },
    { "0.0.1", true },
    { "10.0.0", true },
    { "999999.999999.999999", true },
    { "0.1.5", true },
    { "0.01.5", false },
    { "00.1.1", false },
    { "1.2.03", false },
    { "1.2", false },
    { "1.2.3.4", false },
    { "1234567.0.0", false },
    { "0.0.0", false },
    { "v0.2.0", false },
    { " 1.2.3", false },
    { "1.2.3 ", false },
    { "1.2.-3", false },
    { "1.+2.3", false },
    { "", false },
};

struct ParseCase
{
    const char* text;
    const char* expected;
};

// Missing groups become 0, and reading stops at the first character that does not fit: "1.2-beta"
// gives 1.2.0.
const ParseCase parseCases[] = {
    { "v0.1.5", "0.1.5" },
    { "V2", "2.0.0" },
    { "0.1", "0.1.0" },
    { "", "0.0.0" },
    { "1.2.3.4", "1.2.3" },
    { "1.2-beta", "1.2.0" },
    { "1.2.3-rc1", "1.2.3" },
    { "1..3", "1.0.3" },
    { "x1.2.3", "0.0.0" },
    { " 1.2.3", "0.0.0" },
    { "123456.654321.000001", "123456.654321.1" },
    { "1234567.1.1", "0.0.0" },    // one overlong group spoils the whole version
    { "1.2.1234567", "0.0.0" },
};
} // namespace

TEST (Versions, NewerComparesThreeNumbersOfValidVersions)
{
    for (const auto& c : newerCases)
        EXPECT_EQ (isNewer (c.candidate, c.current), c.newer) << c.candidate << " against " << c.current;
}

TEST (Versions, AnnouncedVersionIsStrictlyThreeGroups)
{
    for (const auto& c : announcedCases)
        EXPECT_EQ (isAnnouncedVersion (c.text), c.valid) << '"' << c.text << '"';
}

TEST (Versions, LenientParseForTheRequest)
{
    // The text is parsed and written out again, so leading zeros vanish: 000001 comes back as 1.
    for (const auto& c : parseCases)
        EXPECT_EQ (versionText (parseVersion (c.text)), c.expected) << '"' << c.text << '"';
}
