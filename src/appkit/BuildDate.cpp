/*
 * Turns a 14-digit UTC number into local time text. formatBuildDate splits the digits, checks the
 * fields, counts the seconds since 1970 with its own calendar arithmetic and leaves the step to
 * local time to the C library. A value that fails a check comes back as its plain digits.
 */
#include "appkit/BuildDate.h"

#include <ctime>

namespace keldaworks::appkit
{

namespace
{
bool isLeapYear (int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth (int year, int month)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && isLeapYear (year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
juce::int64 daysFromCivil (juce::int64 y, int m, int d)
{
    // January and February count as months of the year before, which puts a leap day at the end of
    // the counted year.
    y -= m <= 2 ? 1 : 0;
    const juce::int64 era = (y >= 0 ? y : y - 399) / 400;
    const juce::int64 yoe = y - era * 400;
    // Day of a year that starts on 1 March: 1 March gives 0, 1 April (153 + 2) / 5 = 31, 1 January
    // 1532 / 5 = 306.
    const juce::int64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const juce::int64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, 146097 days. 719468 moves day 0 to 1970-01-01: that date has era 4 and
    // doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

juce::String twoDigits (int n)
{
    return juce::String (n).paddedLeft ('0', 2);
}
} // namespace

juce::String utcOffsetText (long offsetSeconds)
{
    if (offsetSeconds == 0)
        return "UTC";
    // The sign is kept apart so that the division works on a positive number: -12600 gives 3 hours
    // and 30 minutes, "UTC-3:30". Seconds beyond a full minute are dropped.
    const long magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    const long hours = magnitude / 3600;
    const long minutes = (magnitude % 3600) / 60;
    auto text = juce::String ("UTC") + (offsetSeconds < 0 ? "-" : "+") + juce::String ((juce::int64) hours);
    if (minutes != 0)
        text += ":" + twoDigits ((int) minutes);
    return text;
}

juce::String formatBuildDate (juce::int64 n)
{
    const juce::String asNumber (n);
    // Exactly 14 digits pass, so the year is 1000 to 9999 and the divisions below meet no negative
    // number.
    if (n < 10000000000000LL || n > 99999999999999LL)
        return asNumber;

    const int second = (int) (n % 100);
    const int minute = (int) (n / 100 % 100);
    const int hour = (int) (n / 10000 % 100);
    const int day = (int) (n / 1000000 % 100);
    const int month = (int) (n / 100000000 % 100);
    const int year = (int) (n / 10000000000LL);
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth (year, month) || hour > 23 || minute > 59 || second > 59)
        return asNumber;

    const auto instant = (std::time_t) (daysFromCivil (year, month, day) * 86400 + hour * 3600 + minute * 60 + second);
    tzset();   // the zone the process has now (TZ), not the one of an earlier call
    std::tm local {};
    if (localtime_r (&instant, &local) == nullptr)
        return asNumber;

    return juce::String (local.tm_year + 1900) + "-" + twoDigits (local.tm_mon + 1) + "-" + twoDigits (local.tm_mday)
           + " " + twoDigits (local.tm_hour) + ":" + twoDigits (local.tm_min)
           + " (" + utcOffsetText (local.tm_gmtoff) + ")";
}

} // namespace keldaworks::appkit
