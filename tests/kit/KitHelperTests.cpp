// The kit's small shared helpers: links, the clipboard, version display, tracked text and the
// privacy note.

#include "appkit/ChromeFonts.h"
#include "appkit/Clipboard.h"
#include "appkit/DisplayVersion.h"
#include "appkit/ExternalLinks.h"
#include "appkit/Localisation.h"
#include "appkit/PrivacyNote.h"
#include "appkit/TrackedText.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
using namespace keldaworks::appkit;

// Replaces the link launcher for one test and keeps what it was asked to start.
class Links : public ::testing::Test
{
protected:
    // The lambda captures the fixture, so it must not outlive the test; TearDown() puts the saved
    // launcher back. Returning true reports a successful start without any process being run.
    void SetUp() override
    {
        linkLauncher() = [this] (const juce::StringArray& command) {
            started.push_back (command);
            return true;
        };
    }
    void TearDown() override { linkLauncher() = saved; }

    std::vector<juce::StringArray> started;

private:
    // Initialised while the fixture is constructed, which is before SetUp() installs the recording
    // launcher, so this holds the one that was there before.
    CommandLauncher saved = linkLauncher();
};

TEST_F (Links, PlainHttpsAddressesGoToXdgOpenAsOneArgument)
{
    // Between them these cover a bare host, a path, a subdomain with port and query, and a percent
    // escape with a fragment.
    for (const char* address : { "https://example.com", "https://example.com/releases/tag/v0.2.0",
                                 "https://sub.example.com:8443/p?x=1&y=2", "https://example.com/a%20b#top" })
    {
        // The fixture's list grows with each launch, so it is emptied to let the size check below
        // count this address alone.
        started.clear();
        EXPECT_TRUE (openExternalUrl (juce::URL (address))) << address;
        ASSERT_EQ (started.size(), 1u) << address;
        // Two entries, the program and the whole address: the & in the third address must arrive
        // unsplit and unescaped.
        EXPECT_EQ (started[0], juce::StringArray ({ "xdg-open", address }));
    }
}

TEST_F (Links, EverythingElseIsRefusedWithOneLineOnStderr)
{
    // 20 characters of address plus 3000 letters make 3020, with no character that would be
    // refused for its own sake, so only the length can be the reason.
    const juce::String tooLong = "https://example.com/" + juce::String::repeatedString ("a", 3000);
    const juce::String cases[] = {
        "http://example.com",
        "https://exa mple.com",
        "https://example.com/\"quoted\"",
        "https://example.com/it's",
        "https://example.com/$(touch x)",
        "https://example.com/${HOME}",
        "https://example.com/`id`",
        "https://example.com/a\\b",
        "https://example.com/;rm",
        "https:///path",
        "https://",
        "https://?q=1",
        "HTTPS://example.com",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "",
        tooLong,
    };
    for (const auto& address : cases)
    {
        ::testing::internal::CaptureStderr();
        const bool opened = openExternalUrl (juce::URL (address));
        // Ends the capture begun above. It has to run in each round, before the checks, because
        // GoogleTest allows only one stderr capture at a time.
        const auto errors = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE (opened) << address;
        // Counting newlines catches both a silent refusal (0) and a message spread over several
        // lines (2 or more), which an address with odd characters might cause.
        EXPECT_EQ (std::count (errors.begin(), errors.end(), '\n'), 1) << address << ": " << errors;
    }
    // The list is not cleared inside the loop, so one check at the end covers all the addresses.
    EXPECT_TRUE (started.empty()) << "a refused address reached the launcher";
}

TEST (Clipboard, CopiesGoThroughTheReplaceableWriter)
{
    // A copy of the current writer. It is put back before the first ASSERT, since a failing ASSERT
    // leaves the test at once and would otherwise leave behind a lambda that refers to the dead
    // local list.
    const auto saved = clipboardWriter();
    juce::StringArray copied;
    clipboardWriter() = [&copied] (const juce::String& text) { copied.add (text); };
    copyToClipboard ("Lumeral v0.1.5 g1234567");
    copyToClipboard (juce::String::fromUTF8 ("Prüfung"));
    // With an empty writer the next copy must neither throw nor reach the earlier lambda, which is
    // why only two texts are expected below.
    clipboardWriter() = nullptr;
    copyToClipboard ("nowhere to go");
    clipboardWriter() = saved;

    ASSERT_EQ (copied.size(), 2);
    EXPECT_EQ (copied[0], "Lumeral v0.1.5 g1234567");
    EXPECT_EQ (copied[1], juce::String::fromUTF8 ("Prüfung"));
}

TEST (Clipboard, TheDefaultWriterDoesNothingWithoutADisplay)
{
    // These tests run with a display that cannot be reached; JUCE's own clipboard would crash.
    ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().displays.isEmpty());
    copyToClipboard ("no display, no clipboard");
    SUCCEED() << "the process is still here";
}

TEST (DisplayVersion, PutsAVInFrontOfNumbersOnly)
{
    // Surrounding spaces are trimmed first, so three spaces give an empty text. A capital V before
    // a digit becomes small, an existing v is not doubled, and a text whose first character is
    // neither a digit nor a v before one stays as it is: "vNext" and "-1".
    const std::pair<const char*, const char*> cases[] = {
        { "0.1.5", "v0.1.5" }, { "V2.0", "v2.0" }, { "v1.2.3-rc1", "v1.2.3-rc1" }, { "beta", "beta" },
        { "", "" }, { "   ", "" }, { "  1.2  ", "v1.2" }, { "vNext", "vNext" }, { "-1", "-1" }, { "0.1.5-dev", "v0.1.5-dev" },
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ (displayVersion (in), out) << '"' << in << '"';
}

TEST (TrackedText, GlyphsMoveByTheirIndexTimesHeightTimesTracking)
{
    const auto font = chromeFont (20.0f);
    juce::GlyphArrangement plain;
    plain.addLineOfText (font, "LUMERAL", 0.0f, 0.0f);
    auto tracked = trackedGlyphs (font, "LUMERAL", 0.15f);
    ASSERT_EQ (tracked.getNumGlyphs(), plain.getNumGlyphs());
    // At height 20 and tracking 0.15 each step is 3 px: glyph 0 stays in place, glyph 1 moves by 3
    // and glyph 6 by 18.
    for (int i = 0; i < tracked.getNumGlyphs(); ++i)
        EXPECT_NEAR (tracked.getGlyph (i).getLeft(), plain.getGlyph (i).getLeft() + i * 20.0f * 0.15f, 1e-3f) << i;

    // Negative tracking never pulls glyphs together.
    auto squeezed = trackedGlyphs (font, "LUMERAL", -0.2f);
    for (int i = 0; i < squeezed.getNumGlyphs(); ++i)
        EXPECT_NEAR (squeezed.getGlyph (i).getLeft(), plain.getGlyph (i).getLeft(), 1e-3f);

    const float run = plain.getBoundingBox (0, -1, true).getWidth();
    // Seven letters have six gaps, so the width grows by 6 * 3 = 18 px; no gap is counted after
    // the last letter.
    EXPECT_NEAR (trackedWidth (font, "LUMERAL", 0.15f), run + 0.15f * 20.0f * 6, 1e-3f);
    EXPECT_NEAR (trackedWidth (font, "LUMERAL", 0.0f), run, 1e-3f);
    EXPECT_EQ (trackedWidth (font, "", 0.5f), 0.0f);
}

// The ink of a tracked line drawn white on black into a 300 x 60 image.
juce::Rectangle<int> inkOf (juce::Justification justification)
{
    juce::Image image (juce::Image::RGB, 300, 60, true);
    {
        // The inner scope destroys the Graphics before the pixels are read, so that drawing is
        // finished by then.
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        drawTracked (g, chromeFont (20.0f), "HHHH", { 20.0f, 10.0f, 260.0f, 40.0f }, justification, 0.2f);
    }
    // Grows to the smallest rectangle around all pixels brighter than half; fainter antialiased
    // edges are left out, hence the tolerances in the test that uses it.
    juce::Rectangle<int> ink;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
    return ink;
}

TEST (TrackedText, DrawnLinesSitWhereTheirJustificationSays)
{
    const auto font = chromeFont (20.0f);
    // The box runs from y 10 to 50, so its middle is 30. A line of height ascent + descent centred
    // there has its baseline half their difference below the middle: an ascent of 15 and a descent
    // of 5 would give 35.
    const float baseline = 30.0f + (font.getAscent() - font.getDescent()) / 2.0f;

    const auto left = inkOf (juce::Justification::centredLeft);
    const auto right = inkOf (juce::Justification::centredRight);
    const auto centre = inkOf (juce::Justification::centred);
    ASSERT_FALSE (left.isEmpty());
    EXPECT_NEAR (left.getX(), 20, 3);
    // The box ends at 20 + 260 = 280. Tracking is 0.2 * 20 = 4 px here, more than the tolerance of
    // 3, so a gap left after the last letter would fail this check.
    EXPECT_NEAR (right.getRight(), 280, 3);
    EXPECT_NEAR (centre.getCentreX(), 150, 3);
    EXPECT_EQ (left.getWidth(), right.getWidth());
    // Capital H stands on the baseline.
    for (const auto& ink : { left, right, centre })
        EXPECT_NEAR (ink.getBottom(), baseline, 1.5);
}

// Keeps the language override found at construction and restores it afterwards, so the languages
// set in the test don't carry over into later ones.
class Privacy : public ::testing::Test
{
protected:
    void TearDown() override { uiLanguageOverride() = saved; }
    juce::String saved = uiLanguageOverride();
};

TEST_F (Privacy, TheMakersEndpointGetsTheSentenceThatNamesIt)
{
    uiLanguageOverride() = "en";
    const juce::String host ("updates.example.com");

    // The first argument is the product's text and the second the standard one. Only when they are
    // equal and a host is given does the third, with the host filled in, take their place.
    const auto longNote = noteText (privacy::githubNoteLong, privacy::githubNoteLong, privacy::makerNoteLong, host);
    EXPECT_TRUE (longNote.startsWith ("The request goes to updates.example.com, the maker's site")) << longNote;
    EXPECT_FALSE (longNote.contains ("Nothing reaches")) << "the note may not say nothing reaches the maker";
    EXPECT_EQ (noteText (privacy::githubNote, privacy::githubNote, privacy::makerNote, host),
               "Asks updates.example.com for the latest release.");

    // Without the maker's endpoint the GitHub sentences stand; a text of the product's own stays.
    EXPECT_EQ (noteText (privacy::githubNote, privacy::githubNote, privacy::makerNote, {}), privacy::githubNote);
    EXPECT_EQ (noteText ("Our own note.", privacy::githubNote, privacy::makerNote, host), "Our own note.");

    // The same constants now yield German, so noteText() has to look up the language at each call
    // rather than once.
    uiLanguageOverride() = "de";
    EXPECT_EQ (noteText (privacy::githubNote, privacy::githubNote, privacy::makerNote, host),
               "Fragt updates.example.com nach der neuesten Version.");
    EXPECT_EQ (noteText (privacy::githubNote, privacy::githubNote, privacy::makerNote, {}),
               "Fragt GitHub nach der neuesten Version. An uns wird nichts gesendet.");
}

} // namespace
