#pragma once

/** What the build knows of itself, for the about panel's build table: made at build time by
    cmake/BuildStamp.cmake (the commit from git when the tree is a checkout, the time from
    SOURCE_DATE_EPOCH when it is set). */
namespace lumeral::buildstamp
{

/** The seven-character hash of the commit built, or "" when the tree was no checkout. */
const char* buildCommit();

/** The build time in UTC as the digits YYYYMMDDhhmmss. */
long long buildDate();

/** The hash of the last commit that changed the DSP library, or "". */
const char* dspStamp();

} // namespace lumeral::buildstamp
