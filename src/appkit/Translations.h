#pragma once

/** The kit's compiled-in translations: one row per language, each (but English) holding every
    English text of the kit's update and about panels with its translation. */
namespace keldaworks::appkit::translations
{

/** The English texts, in the order of every row. The kit's code may use these or the same texts
    written out; `tr` compares the bytes. */
namespace keys
{
inline constexpr const char* productVersionFormat = "{product} {version} ({format}). Click for updates";
inline constexpr const char* checkForUpdates = "Check for updates";
inline constexpr const char* automaticallyOnceADay = "Automatically, once a day";
inline constexpr const char* githubNote = "Asks GitHub for the latest release. Nothing is sent to us.";
inline constexpr const char* githubNoteLong = "The request goes to GitHub, which sees your IP address and this product's name and version. Nothing reaches us, and the versions are compared here on your machine.";
inline constexpr const char* makerNote = "Asks {site} for the latest release.";
inline constexpr const char* makerNoteLong = "The request goes to {site}, the maker's site, which sees your IP address and this product's name and version. Nothing else is sent, and the versions are compared here on your machine.";
inline constexpr const char* likeTheApp = "Like the app?";
inline constexpr const char* close = "Close";
inline constexpr const char* copyBuildStamp = "Copy build stamp";
inline constexpr const char* copied = "copied";
inline constexpr const char* checkingForUpdates = "Checking for updates";
inline constexpr const char* couldNotCheck = "Could not check (offline?)";
inline constexpr const char* upToDate = "Up to date";
inline constexpr const char* updateAvailable = "Update available: v{version}, download";
inline constexpr const char* latestRelease = "Latest release: v{version}, download";
inline constexpr const char* download = "Download";
} // namespace keys

inline constexpr int keyCount = 17;

struct Pair
{
    const char* english;     // the text as the kit's code writes it, UTF-8
    const char* translated;  // UTF-8; keeps every {name} placeholder of the English text
};

struct Row
{
    const char* code;  // "en", "de", ...
    int codeLength;
    const Pair* pairs;
    int pairCount;
};

/** The rows, "en" (no pairs) first; every other row has the same English texts in one order. */
const Row* rows() noexcept;
int rowCount() noexcept;

} // namespace keldaworks::appkit::translations
