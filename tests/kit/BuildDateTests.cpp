// Build dates that are no real time stay a plain number in every zone; the zone texts.

#include "appkit/BuildDate.h"

#include <gtest/gtest.h>

namespace
{
using namespace keldaworks::appkit;

TEST (BuildDate, AnythingButARealUtcTimeIsShownAsItsNumber)
{
    const juce::int64 cases[] = {
        0,                // unset
        -20251218012123,  // negative
        2025121801212,    // 13 digits
        100000000000000,  // 15 digits
        20260230120000,   // 30 February
        20250229120000,   // 29 February in a common year
        21000229120000,   // 1900 and 2100 are no leap years
        20251301000000,   // month 13
        20250001000000,   // month 0
        20250100000000,   // day 0
        20250431000000,   // 31 April
        20251218240000,   // hour 24
        20251218236000,   // minute 60
        20251218235960,   // second 60
    };
    for (const auto n : cases)
        EXPECT_EQ (formatBuildDate (n), juce::String (n)) << n;
}

TEST (BuildDate, RealTimesAreShownAsLocalDateAndMinuteWithTheirZone)
{
    // Whatever the zone, a real time reads "YYYY-MM-DD hh:mm (zone)", never its number.
    const auto digits = [] (int n) { return juce::String::repeatedString ("?", n); };
    const auto pattern = digits (4) + "-" + digits (2) + "-" + digits (2) + " " + digits (2) + ":" + digits (2) + " (UTC*)";
    for (const juce::int64 n : { 20251218012123LL, 20240229235959LL, 20000229000000LL, 10000101000000LL, 99990101000000LL })
    {
        const auto text = formatBuildDate (n);
        EXPECT_TRUE (text.matchesWildcard (pattern, false)) << n << " gives " << text;
    }
}

TEST (BuildDate, ZoneTextsGiveHoursAndMinutesOfTheOffset)
{
    const std::pair<long, const char*> cases[] = {
        { 0, "UTC" },          { 3600, "UTC+1" },       { -3600, "UTC-1" },     { 19800, "UTC+5:30" },
        { -12600, "UTC-3:30" }, { 20700, "UTC+5:45" },  { 50400, "UTC+14" },    { -36000, "UTC-10" },
        { 1800, "UTC+0:30" },
    };
    for (const auto& [offset, text] : cases)
        EXPECT_EQ (utcOffsetText (offset), text) << offset;
}

} // namespace
