// The build date in the local time of the zone this process runs in: CTest runs this program
// once per zone, each with its own TZ (tests/kit/CMakeLists.txt). Each case names the zones it
// holds for; a run checks the cases of its own zone and fails when it has none.

#include "appkit/BuildDate.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using keldaworks::appkit::formatBuildDate;

struct Case
{
    const char* zone;
    juce::int64 utc;
    const char* shown;
};

const Case cases[] = {
    { "UTC", 20251218012123, "2025-12-18 01:21 (UTC)" },
    { "UTC", 20240229235959, "2024-02-29 23:59 (UTC)" },
    { "UTC", 19700101000000, "1970-01-01 00:00 (UTC)" },
    // Central Europe: one hour ahead in winter, two in summer, and past midnight into the next day.
    { "Europe/Berlin", 20251218012123, "2025-12-18 02:21 (UTC+1)" },
    { "Europe/Berlin", 20250715120000, "2025-07-15 14:00 (UTC+2)" },
    { "Europe/Berlin", 20251231233000, "2026-01-01 00:30 (UTC+1)" },
    // Half hours, ahead and behind; a zone behind UTC goes back a day.
    { "Asia/Kolkata", 20251218012123, "2025-12-18 06:51 (UTC+5:30)" },
    { "America/St_Johns", 20251218012123, "2025-12-17 21:51 (UTC-3:30)" },
    { "America/St_Johns", 20250715120000, "2025-07-15 09:30 (UTC-2:30)" },
};

TEST (BuildDateInZone, ShowsTheUtcStampInLocalTime)
{
    const char* zone = std::getenv ("TZ");
    ASSERT_NE (zone, nullptr) << "run with TZ set to one of the zones of the cases";
    int checked = 0;
    for (const auto& c : cases)
        if (juce::String (c.zone) == zone)
        {
            EXPECT_EQ (formatBuildDate (c.utc), c.shown) << c.zone << " " << c.utc;
            ++checked;
        }
    EXPECT_GT (checked, 0) << "no case for the zone " << zone;
}

} // namespace
