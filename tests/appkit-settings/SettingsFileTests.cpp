// Settings files as the program opens them: a damaged or unreadable file is moved aside whole,
// the user is told once where it went, and nothing is ever saved over a file that was not read.
#include "appkit/DamagedSettings.h"
#include "appkit/SettingsLocation.h"
#include "SettingsOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace keldaworks::appkit;

namespace
{

/** Collects the reports while it lives, in place of the application's notifier. */
struct RecordedReports
{
    // Reports that waited for a notifier can arrive during this call; `reports` is already
    // constructed by the time the body runs.
    RecordedReports()
    {
        previous = setDamagedSettingsNotifier ([this] (const DamagedSettings& r) { reports.push_back (r); });
    }
    // The installed function holds `this`, so it has to be replaced before the object goes.
    ~RecordedReports() { setDamagedSettingsNotifier (previous); }

    std::vector<DamagedSettings> reports;
    DamagedSettingsNotifier previous;
};

struct Folder
{
    // The member initialiser has picked an unused name before this body runs. Tests declare the
    // folder ahead of their settings objects, so it is deleted after them: a PropertiesFile may
    // still save in its destructor.
    Folder() { folder.createDirectory(); }
    ~Folder() { folder.deleteRecursively(); }
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("lumeral-settings", "", false);
};

juce::PropertiesFile::Options xmlOptions()
{
    return lumeral::testing::xmlSettingsOptions ("Test");
}

// Takes a std::string and its size, not a C string, so NUL bytes inside the text are kept.
juce::MemoryBlock bytesOf (const std::string& text) { return { text.data(), text.size() }; }

/** Leaves exactly these bytes in the file (JUCE's replaceWithData deletes a file given none). */
bool writeExactly (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // FileOutputStream appends to an existing file, so the old bytes must go first. Opening the
    // stream creates the file even when there is nothing to write, which is how the empty case
    // gets a file of zero bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && out.write (bytes.getData(), bytes.getSize());
}

/** What a good file holds, written by JUCE itself. */
juce::MemoryBlock goodFileBytes (const juce::File& scratch)
{
    {
        juce::PropertiesFile f (scratch, xmlOptions());
        f.setValue ("kept", "a value that must not be lost");
        f.setValue ("filterState", "28.AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
        f.save();
    }
    juce::MemoryBlock bytes;
    scratch.loadFileAsData (bytes);
    // Callers pass the very path they test as scratch, so it is left free for the bytes they write
    // next.
    scratch.deleteFile();
    return bytes;
}

juce::StringArray todayAndTomorrow()
{
    const auto now = juce::Time::getCurrentTime();
    return { now.formatted ("%Y-%m-%d"), (now + juce::RelativeTime::days (1)).formatted ("%Y-%m-%d") };
}

/** Checks one report of a file that was moved aside, and that the kept copy holds `bytes`. */
void expectMovedAside (const DamagedSettings& report, const juce::File& file, const juce::MemoryBlock& bytes)
{
    EXPECT_EQ (report.file, file);
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_TRUE (report.wasMovedAside());
    EXPECT_EQ (report.keptAs.getParentDirectory(), file.getParentDirectory());
    const auto name = report.keptAs.getFileName();
    EXPECT_TRUE (name.startsWith (file.getFileName() + ".damaged-")) << name;
    // All that follows the marker must be a plain date, so a numbered copy ending in "-2" would
    // fail here. Callers use this for the first damage in a fresh folder.
    EXPECT_TRUE (todayAndTomorrow().contains (name.fromFirstOccurrenceOf (".damaged-", false, false))) << name;

    juce::MemoryBlock kept;
    if (report.keptAs.existsAsFile())
    {
        ASSERT_TRUE (report.keptAs.loadFileAsData (kept));
        EXPECT_TRUE (kept == bytes) << "the damaged bytes are kept exactly";
    }
    EXPECT_FALSE (report.problem.isEmpty());
    EXPECT_TRUE (report.message().contains (file.getFullPathName()));
    EXPECT_TRUE (report.message().contains (report.keptAs.getFullPathName()));
}

struct DamagedCase
{
    const char* what;
    // Gets the bytes of a good file, so that a row can spoil them; rows that build their content
    // from nothing ignore them.
    std::function<juce::MemoryBlock (const juce::MemoryBlock& good)> bytes;
};

// GoogleTest finds this by argument lookup and names the row in its output; without it the
// parameter would be printed as raw bytes.
void PrintTo (const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedSettingsFile : public ::testing::TestWithParam<DamagedCase>
{
};

TEST_P (DamagedSettingsFile, IsMovedAsideAndNeverSavedOver)
{
    Folder temp;
    const auto file = temp.folder.getChildFile ("Test.settings");
    const auto good = goodFileBytes (file);
    const auto damaged = GetParam().bytes (good);
    ASSERT_TRUE (writeExactly (file, damaged));
    ASSERT_TRUE (file.existsAsFile());

    // Installed before the opening, because the report is made while the file is being opened.
    RecordedReports recorded;
    auto settings = openSettingsFile (file, xmlOptions());
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getFile(), file);
    EXPECT_TRUE (settings->getAllProperties().size() == 0) << "nothing of a damaged file is used";

    ASSERT_EQ (recorded.reports.size(), 1u);
    const auto report = recorded.reports.front();
    expectMovedAside (report, file, damaged);

    // The program goes on: what it saves goes to a new file, the damaged one stays as it was.
    settings->setValue ("fresh", 1);
    ASSERT_TRUE (settings->save());
    // Lets go of the first object before the file is checked and opened again, so the later values
    // can come only from the disk.
    settings.reset();
    EXPECT_EQ (findSettingsDamage (file), juce::String());
    juce::MemoryBlock kept;
    ASSERT_TRUE (report.keptAs.loadFileAsData (kept));
    EXPECT_TRUE (kept == damaged);

    auto reopened = openSettingsFile (file, xmlOptions());
    EXPECT_EQ (reopened->getIntValue ("fresh"), 1);
    EXPECT_EQ (recorded.reports.size(), 1u) << "told once";
}

// Each row must be refused as a whole, even where most of it could be read. An empty file counts
// as damage, whereas a missing one does not, as the next test shows.
INSTANTIATE_TEST_SUITE_P (Table, DamagedSettingsFile, ::testing::Values (
    DamagedCase { "cut in half", [] (const juce::MemoryBlock& good) { return juce::MemoryBlock (good.getData(), good.getSize() / 2); } },
    DamagedCase { "empty", [] (const juce::MemoryBlock&) { return juce::MemoryBlock(); } },
    DamagedCase { "random bytes", [] (const juce::MemoryBlock&) {
        juce::MemoryBlock b (300);
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        juce::Random (7).fillBitsRandomly (b.getData(), b.getSize());
        return b; } },
    DamagedCase { "invalid UTF-8 and a NUL inside a value", [] (const juce::MemoryBlock&) {
        // The bytes \xf0\x9f begin a four-byte UTF-8 sequence that the NUL breaks off. Explicit
        // lengths keep the NUL in the data, where a C string would end at it.
        return bytesOf (std::string ("<?xml version=\"1.0\"?>\n<PROPERTIES><VALUE name=\"a\" val=\"\xf0\x9f", 58) + std::string (1, '\0') + "\"/></PROPERTIES>"); } },
    DamagedCase { "a reference beyond U+10FFFF in the stored state", [] (const juce::MemoryBlock&) {
        // The references are well formed as text, but 0x80000000 is far above the last code point,
        // 0x10FFFF, and negative in a signed 32-bit integer. The check has to look at the number
        // and not just the syntax.
        return bytesOf ("<PROPERTIES><VALUE name=\"filterState\" val=\"8.&#x80000000;&#x80000041;\"/></PROPERTIES>"); } },
    DamagedCase { "a duplicated attribute", [] (const juce::MemoryBlock&) {
        // XML allows an attribute name once per element, so there is no telling which of the two
        // values was meant.
        return bytesOf ("<PROPERTIES><VALUE name=\"a\" val=\"1\" val=\"2\"/></PROPERTIES>"); } },
    DamagedCase { "a value JUCE's parser would loop on when the file is saved", [] (const juce::MemoryBlock&) {
        // The file itself is well-formed XML. The trouble lies in the decoded value, which looks
        // like markup: PropertiesFile tries to parse values as XML when it saves, so the value
        // must be caught on opening.
        return bytesOf ("<PROPERTIES><VALUE name=\"a\" val=\"  &lt;??&gt;&lt;S&gt;&lt;??&gt;.\"/></PROPERTIES>"); } },
    DamagedCase { "a DOCTYPE", [] (const juce::MemoryBlock&) {
        // The root element is the right one, so the DOCTYPE alone is the reason to refuse it.
        return bytesOf ("<!DOCTYPE PROPERTIES []><PROPERTIES/>"); } },
    DamagedCase { "another root element", [] (const juce::MemoryBlock&) {
        return bytesOf ("<SOMETHINGELSE><VALUE name=\"a\" val=\"1\"/></SOMETHINGELSE>"); } },
    DamagedCase { "JUCE's binary form", [] (const juce::MemoryBlock&) {
        // The magic number, then a count of values no file holds: JUCE would read for ever.
        juce::MemoryOutputStream out;
        // writeInt stores the low byte first, so the file begins with the letters P, R, O, P in
        // that order.
        out.writeInt ((int) juce::ByteOrder::littleEndianInt ("PROP"));
        out.writeInt (0x7fffffff);
        return out.getMemoryBlock(); } }));

TEST (SettingsFile, AGoodFileIsReadAndStaysWhereItIs)
{
    Folder temp;
    const auto file = temp.folder.getChildFile ("Test.settings");
    const auto good = goodFileBytes (file);
    ASSERT_TRUE (writeExactly (file, good));

    RecordedReports recorded;
    auto settings = openSettingsFile (file, xmlOptions());
    EXPECT_EQ (settings->getValue ("kept"), "a value that must not be lost");
    EXPECT_TRUE (recorded.reports.empty());
    // One entry means that no copy was set aside and no temporary file was left behind.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    auto missing = openSettingsFile (temp.folder.getChildFile ("none.settings"), xmlOptions());
    EXPECT_EQ (missing->getAllProperties().size(), 0);
    EXPECT_TRUE (recorded.reports.empty()) << "a file not there yet is no damage";
}

TEST (SettingsFile, WhatCannotBeReadIsMovedAsideToo)
{
    Folder temp;
    struct Case
    {
        const char* what;
        std::function<void (const juce::File&)> make;
    };
    const Case cases[] = {
        { "a folder", [] (const juce::File& f) { f.createDirectory(); f.getChildFile ("inside").create(); } },
        { "a pipe, which would wait for ever", [] (const juce::File& f) { ::mkfifo (f.getFullPathName().toRawUTF8(), 0600); } },
        { "larger than a settings file can be", [] (const juce::File& f) {
            f.create();
            // Grows the file to one byte over the limit without writing its content, so the row
            // tests the boundary itself and stays quick.
            std::filesystem::resize_file (f.getFullPathName().toStdString(), settingsXmlLimits().maxBytes + 1); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The row's index keeps the paths apart, from Test-0 to Test-2, since the copies moved
        // aside by earlier rows stay in the same folder.
        const auto file = temp.folder.getChildFile (juce::String ("Test-") + juce::String (&c - cases) + ".settings");
        c.make (file);
        // Uses exists(), because existsAsFile() is false for a folder.
        ASSERT_TRUE (file.exists());

        RecordedReports recorded;
        const auto settings = openSettingsFile (file, xmlOptions());
        // The path is free again and stays so: opening creates no new file until something is
        // saved.
        EXPECT_FALSE (file.exists());
        ASSERT_EQ (recorded.reports.size(), 1u);
        EXPECT_TRUE (recorded.reports[0].wasMovedAside());
        EXPECT_TRUE (recorded.reports[0].keptAs.exists());
        EXPECT_EQ (settings->getFile(), file);
    }
}

TEST (SettingsFile, AFileThatCannotBeMovedIsNeverSavedOver)
{
    // The kernel's own files are readable, not settings, and cannot be renamed.
    const juce::File file ("/proc/version");
    ASSERT_TRUE (file.existsAsFile());

    RecordedReports recorded;
    auto settings = openSettingsFile (file, xmlOptions());
    // Needs this to be the first opening of the file in the process, because repeats are not
    // reported, as the end of the test shows.
    ASSERT_EQ (recorded.reports.size(), 1u);
    EXPECT_FALSE (recorded.reports[0].wasMovedAside());
    EXPECT_TRUE (recorded.reports[0].message().contains ("could not be moved aside"));
    EXPECT_EQ (settings->getFile(), juce::File()) << "bound to no file, so nothing is saved over it";
    settings->setValue ("x", 1);
    EXPECT_FALSE (settings->save());

    auto again = openSettingsFile (file, xmlOptions());
    EXPECT_EQ (recorded.reports.size(), 1u) << "a file that stays damaged is told once per run";
}

TEST (SettingsFile, ASecondDamageTheSameDayKeepsBothCopies)
{
    Folder temp;
    const auto file = temp.folder.getChildFile ("Test.settings");
    RecordedReports recorded;
    for (const char* junk : { "first junk", "second junk" })
    {
        ASSERT_TRUE (file.replaceWithText (junk));
        // The returned object is dropped at once. Nothing was set in it, so it writes nothing and
        // the path is free for the next round.
        openSettingsFile (file, xmlOptions());
    }
    ASSERT_EQ (recorded.reports.size(), 2u);
    EXPECT_NE (recorded.reports[0].keptAs, recorded.reports[1].keptAs);
    // The first copy of the day has just the date in its name; the next one gets a number so that
    // it does not replace the first.
    EXPECT_TRUE (recorded.reports[1].keptAs.getFileName().endsWith ("-2"));
    EXPECT_EQ (recorded.reports[0].keptAs.loadFileAsString(), "first junk");
    EXPECT_EQ (recorded.reports[1].keptAs.loadFileAsString(), "second junk");
}

TEST (SettingsFile, ReportsWaitForANotifier)
{
    Folder temp;
    const auto file = temp.folder.getChildFile ("Test.settings");
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES>"));

    // An empty function leaves nobody to tell, so the report from the next opening has to be held
    // back.
    const auto before = setDamagedSettingsNotifier ({});
    openSettingsFile (file, xmlOptions());

    std::vector<DamagedSettings> late;
    setDamagedSettingsNotifier ([&late] (const DamagedSettings& r) { late.push_back (r); });
    // Restored before the assertions: the installed function refers to the local `late`, and a
    // failed ASSERT would return with it still in place.
    setDamagedSettingsNotifier (before);
    ASSERT_FALSE (late.empty()) << "a report made before any notifier arrives when one is installed";
    // Looks at the last report, since others made earlier in the process may have been waiting
    // too.
    EXPECT_EQ (late.back().file, file);
}

TEST (SettingsFile, RereadingSeesAnotherProcessesChangesAndItsDamage)
{
    Folder temp;
    const auto file = temp.folder.getChildFile ("Test.settings");
    RecordedReports recorded;
    auto settings = openSettingsFile (file, xmlOptions());

    {
        // A second object on the same path plays the other process. `settings` was opened before
        // this save and knows nothing of it until it rereads.
        juce::PropertiesFile other (file, xmlOptions());
        other.setValue ("mode", "live");
        ASSERT_TRUE (other.save());
    }
    settings->setValue ("unsaved", 1);
    EXPECT_TRUE (rereadSettings (*settings));
    EXPECT_EQ (settings->getValue ("mode"), "live");
    EXPECT_FALSE (settings->containsKey ("unsaved")) << "rereading forgets what was not saved";
    // Were the object still marked as changed, a later save, even the one in its destructor, could
    // write over what the other process stored.
    EXPECT_FALSE (settings->needsToBeSaved());

    // Another process leaves a broken file behind: nothing of it is read, it is kept aside.
    const auto broken = bytesOf (std::string ("<PROPERTIES><VALUE name=\"mode\" val=\"\xc3", 40));
    ASSERT_TRUE (writeExactly (file, broken));
    // Damage is no failure of the call: it returns true once the file is out of the way, and the
    // object is left empty.
    EXPECT_TRUE (rereadSettings (*settings));
    EXPECT_EQ (settings->getAllProperties().size(), 0);
    ASSERT_EQ (recorded.reports.size(), 1u);
    expectMovedAside (recorded.reports[0], file, broken);

    // The object is still bound to the same path, so saving makes a new file there, which then
    // reads back without a second move.
    settings->setValue ("mode", "off");
    EXPECT_TRUE (settings->save());
    EXPECT_TRUE (rereadSettings (*settings));
    EXPECT_EQ (settings->getValue ("mode"), "off");
}

} // namespace
