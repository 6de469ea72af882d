#pragma once

#include <juce_core/juce_core.h>

namespace keldaworks::appkit
{

/** A build time given as the UTC digits YYYYMMDDhhmmss, shown in the user's local time with its
    zone: "2025-12-18 02:21 (UTC+1)", "2025-12-18 01:21 (UTC)". Anything that is not a real time
    of that form (0 when unset, 30 February, hour 24 ...) is shown as its decimal number. The
    local zone is the process's (TZ), looked up for that instant, so summer time counts. */
juce::String formatBuildDate (juce::int64 utcDigits);

/** The zone text for an offset from UTC in seconds: "UTC", "UTC+1", "UTC-3:30", "UTC+5:45". */
juce::String utcOffsetText (long offsetSeconds);

} // namespace keldaworks::appkit
