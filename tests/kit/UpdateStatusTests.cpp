// The update panel's status row as a check goes, and the donation line's address.

#include "appkit/DonationAddress.h"
#include "appkit/Localisation.h"
#include "appkit/UpdateStatus.h"

#include <gtest/gtest.h>

namespace
{
using namespace keldaworks::appkit;
using Result = UpdateChecker::Result;
using Shown = UpdateStatus::Shown;

// An answer that arrived and names a newer release. An empty page stands for an answer without an
// address, for which apply() uses its second argument.
Result newer (const char* latest, const char* page)
{
    Result r;
    r.ok = r.newer = r.reached = true;
    r.latest = latest;
    r.pageUrl = page;
    return r;
}

// An answer that arrived but leaves newer at its default, which the row shows as "Up to date".
Result current()
{
    Result r;
    r.ok = r.reached = true;
    r.latest = "0.1.5";
    return r;
}

// Fixes English for each test and puts the earlier language back afterwards, so the test that
// switches to German does not affect those that follow.
class StatusRow : public ::testing::Test
{
protected:
    void SetUp() override { uiLanguageOverride() = "en"; }
    void TearDown() override { uiLanguageOverride() = saved; }
    juce::String saved = uiLanguageOverride();
};

TEST_F (StatusRow, ANewerReleaseIsALinkWordedByTheKindOfBuild)
{
    // The argument tells whether this is a release build: true gives "Update available", false
    // gives "Latest release".
    UpdateStatus release (true);
    EXPECT_EQ (release.shown(), Shown::nothing);
    release.checking();
    EXPECT_TRUE (release.isChecking());
    EXPECT_EQ (release.text(), "Checking for updates");
    EXPECT_EQ (release.colour(), UpdateStatus::neutral);

    // The second argument is the releases page. It is passed each time but not used here, since
    // the result brings its own page.
    release.apply (newer ("0.2.0", "https://update.test/get"), "https://update.test/lumeral");
    EXPECT_FALSE (release.isChecking());
    EXPECT_EQ (release.shown(), Shown::link);
    EXPECT_EQ (release.text(), "Update available: v0.2.0, download");
    EXPECT_EQ (release.address().toString (true), "https://update.test/get");

    // A build between releases says "latest"; an answer with no page leads to the releases page.
    UpdateStatus dev (false);
    dev.apply (newer ("0.2.0", ""), "https://update.test/lumeral");
    EXPECT_EQ (dev.text(), "Latest release: v0.2.0, download");
    EXPECT_EQ (dev.address().toString (true), "https://update.test/lumeral");
}

TEST_F (StatusRow, UpToDateForgetsAnEarlierReleaseSoAFailureSaysSo)
{
    UpdateStatus s (true);
    s.apply (newer ("0.2.0", ""), "https://update.test/lumeral");
    // This answer has to clear the remembered version as well as change the text. Otherwise the
    // failed check below would bring back the link to 0.2.0.
    s.apply (current(), "https://update.test/lumeral");
    EXPECT_EQ (s.shown(), Shown::message);
    EXPECT_EQ (s.text(), "Up to date");
    EXPECT_EQ (s.colour(), UpdateStatus::upToDate);
    EXPECT_EQ (s.rememberedVersion(), "");

    // A default Result is neither ok nor reached, which makes it a failed check. With no release
    // remembered, the row shows the failure message.
    s.apply (Result {}, "https://update.test/lumeral");
    EXPECT_EQ (s.text(), "Could not check (offline?)");
    EXPECT_EQ (s.colour(), UpdateStatus::failed);
}

TEST_F (StatusRow, AFailedCheckShowsTheReleaseSeenBefore)
{
    UpdateStatus s (true);
    s.showUpdate ("0.3.0", juce::URL ("https://update.test/lumeral"));   // remembered when the panel opened
    s.checking();
    // The page given here differs from the remembered one on purpose: a failed check must bring
    // back the old address together with the old version.
    s.apply (Result {}, "https://update.test/elsewhere");
    EXPECT_EQ (s.shown(), Shown::link);
    EXPECT_EQ (s.text(), "Update available: v0.3.0, download");
    EXPECT_EQ (s.address().toString (true), "https://update.test/lumeral");
}

TEST_F (StatusRow, TextsComeInTheUsersLanguage)
{
    uiLanguageOverride() = "de";
    UpdateStatus s (true);
    s.apply (newer ("0.2.0", ""), "https://update.test/lumeral");
    EXPECT_EQ (s.text(), juce::String::fromUTF8 ("Update verf\xc3\xbc" "gbar: v0.2.0, herunterladen"));
    UpdateStatus f (true);
    // An empty address will do here, because a failure with nothing remembered shows no link.
    f.apply (Result {}, {});
    // The literal is split after \xbc because a hex escape takes in every hex digit that follows,
    // and the "f" of "fung" is one.
    EXPECT_EQ (f.text(), juce::String::fromUTF8 ("Pr\xc3\xbc" "fung fehlgeschlagen (offline?)"));
}

TEST (Donation, SlugsAndTheAddressParameters)
{
    // Letters become lower case, and spaces and other signs are dropped without a replacement.
    // Hyphens stay, but runs shrink to one and those at the ends go: "--a--b--" gives "a-b". The
    // two bytes of "ö" vanish, so "Zwölf 12" gives "zwlf12".
    const std::pair<const char*, const char*> slugs[] = {
        { "Lumeral", "lumeral" }, { "Big Cloud!", "bigcloud" }, { "--a--b--", "a-b" }, { "a - b", "a-b" },
        { "!!!", "" },            { "", "" },                   { "Zw\xc3\xb6lf 12", "zwlf12" },
    };
    for (const auto& [name, slug] : slugs)
        EXPECT_EQ (slugOf (juce::String::fromUTF8 (name)), slug) << name;

    EXPECT_EQ (donationAddress ("Lumeral", "https://maker.example/give", "Standalone", "Linux").toString (true),
               "https://maker.example/give?from=lumeral&platform=linux&format=standalone");
    // "!!!" has an empty slug, so the whole "from" parameter is left out instead of being sent
    // without a value.
    EXPECT_EQ (donationAddress ("!!!", "https://maker.example/give", "VST3", "Windows").toString (true),
               "https://maker.example/give?platform=windows&format=vst3");
    // The same rule for the format: "--" leaves nothing, so the address ends after the platform.
    EXPECT_EQ (donationAddress ("Lumeral", "https://maker.example/give", "--", "Linux").toString (true),
               "https://maker.example/give?from=lumeral&platform=linux");
}

} // namespace
