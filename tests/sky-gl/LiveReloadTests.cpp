// The live shader reload: the sky rebuilds from a file while it runs, keeps what works when the
// file does not, and looks at the file at most every half second.
#include "SkyGlFixture.h"

#include "sky/SkyResources.h"
#include "sky/SkyWorld.h"
#include "sky/juce/ShaderSources.h"

#include <map>
#include <unistd.h>
#include <sys/stat.h>

using namespace lumeral;
using namespace lumeral::testing;

namespace
{
// A file system and clock of the test's own.
struct FakeFiles
{
    // Seconds, moved by hand in the tests, so that the half-second limit is checked without any
    // real waiting.
    double now = 100.0;
    std::map<std::string, std::pair<int64_t, std::string>> files;   // write time, text
    // Kept apart because a look at the write time is allowed at each poll due, while a read of the
    // text should follow a new write time.
    int timeQueries = 0, reads = 0;

    // The three functions hold a pointer to this object, so it has to stay at its address for as
    // long as the sky can call them. ReloadRig keeps it as a member for that reason.
    sky::LiveShaderFile::Access access()
    {
        sky::LiveShaderFile::Access a;
        a.now = [this] { return now; };
        a.writeTime = [this] (const std::string& path) -> std::optional<int64_t>
        {
            // Counted before the lookup, so that asking about a file that does not exist counts
            // too; the test of the missing file relies on it.
            ++timeQueries;
            auto it = files.find (path);
            if (it == files.end())
                return std::nullopt;
            return it->second.first;
        };
        a.read = [this] (const std::string& path) -> std::optional<std::string>
        {
            ++reads;
            auto it = files.find (path);
            if (it == files.end())
                return std::nullopt;
            return it->second.second;
        };
        return a;
    }

    // The write time is a plain counter, unrelated to `now`. A new path starts at 0 and its first
    // save makes it 1, the next 2, so two saves at the same moment of the clock still look like
    // two changes.
    void save (const std::string& path, const std::string& text)
    {
        auto& f = files[path];
        f.first += 1;
        f.second = text;
    }
};

// Writes the text as a C++ raw string assignment, such as vertex = R"GLSL(...)GLSL"; which is the
// form the reload picks its texts from. The text must not hold the closing mark itself, or the
// literal would end early.
std::string literal (const char* name, const std::string& text)
{
    return std::string (name) + " = R\"GLSL(" + text + ")GLSL\";\n";
}

// The four sky texts are what a reload needs as a minimum. The craft's four are optional, and
// `withCraft` chooses between the two kinds of file.
std::string liveFile (const sky::ShaderSources& s, bool withCraft)
{
    std::string file = literal ("vertex", s.vertex) + literal ("common", s.common) + literal ("clouds", s.clouds)
                       + literal ("composite", s.composite);
    if (withCraft)
        file += literal ("craftVertex", s.craftVertex) + literal ("craft", s.craft) + literal ("spriteVertex", s.spriteVertex)
                + literal ("sprite", s.sprite);
    return file;
}

// A composite that paints the whole view one colour: whether it runs shows on every pixel.
sky::ShaderSources paintingRed()
{
    auto s = sky::ShaderSources::builtIn();
    // The output fragColor is not declared here: it has to come from the common text, which is put
    // in front of the composite. The other texts stay as built in, so the rest of the sky still
    // compiles.
    s.composite = "void main() { fragColor = vec4 (1.0, 0.0, 0.0, 1.0); }\n";
    return s;
}

struct ReloadRig : SkyRig
{
    FakeFiles files;
    // The expected messages in the tests spell this path out, so the two must change together.
    const std::string path = "/live/SkyShaders.cpp";

    ReloadRig()
    {
        // Both are set before a test calls build(), so the first frame after it can already poll
        // the fake file.
        gl.setLiveFileSource ([this] { return path; });
        gl.setLiveFileAccess (files.access());
    }

    // Draws a new frame, and with it gives the live file its chance to be polled. A call is
    // therefore a step of the test and not just a look: moving or repeating one changes what is
    // polled when.
    juce::Colour centre()
    {
        return frame (defaultSky()).getPixelAt (width / 2, height / 2);
    }

    bool reported (const std::string& start) const
    {
        // rfind from position 0 can match at the start alone, so this is a prefix test. What
        // follows the prefix may be the driver's own log, which differs from one driver to the
        // next.
        for (const auto& r : reports)
            if (r.rfind (start, 0) == 0)
                return true;
        return false;
    }
};

// Exactly what paintingRed() writes, vec4 (1, 0, 0, 1) in eight bits, so plain equality is enough.
const juce::Colour red (255, 0, 0);
} // namespace

TEST (LiveReload, AChangedFileRebuildsTheRunningSky)
{
    LUMERAL_NEED_GL();
    ReloadRig rig;
    rig.files.save (rig.path, liveFile (paintingRed(), false));
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    EXPECT_EQ (rig.gl.liveFile().path(), rig.path);

    // The build uses the built-in texts; the first frame's poll takes the file's.
    EXPECT_EQ (rig.centre(), red);
    EXPECT_TRUE (rig.reported ("sky live: shaders from /live/SkyShaders.cpp"));
    EXPECT_TRUE (rig.gl.hasTopsPass());

    // Saved again with the built-in texts: back to the sky at the next poll due.
    rig.files.save (rig.path, liveFile (sky::ShaderSources::builtIn(), true));
    // More than the half second between polls; without this step the next frame would not look at
    // the file and the view would stay red.
    rig.files.now += 0.6;
    EXPECT_NE (rig.centre(), red);
}

TEST (LiveReload, TheFileIsLookedAtAtMostEveryHalfSecond)
{
    LUMERAL_NEED_GL();
    ReloadRig rig;
    rig.files.save (rig.path, liveFile (sky::ShaderSources::builtIn(), false));
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    // The first poll, at 100.0: one question for the time and, as this write time is new, one
    // read.
    rig.draw (defaultSky());
    EXPECT_EQ (rig.files.timeQueries, 1);
    EXPECT_EQ (rig.files.reads, 1);

    // Saved twice within half a second: nothing until 0.5 s after the last poll, then one read.
    rig.files.now += 0.2;
    rig.files.save (rig.path, liveFile (paintingRed(), false));
    EXPECT_NE (rig.centre(), red);
    rig.files.now += 0.2;
    // The write times 2 and 3 both fall between the polls at 100.0 and 100.5. The second poll sees
    // just the 3, so two saves cost one read and the count ends at 2.
    rig.files.save (rig.path, liveFile (paintingRed(), false));
    EXPECT_NE (rig.centre(), red);
    EXPECT_EQ (rig.files.timeQueries, 1);
    rig.files.now += 0.1;   // exactly 0.5 s after the first poll
    EXPECT_EQ (rig.centre(), red);
    EXPECT_EQ (rig.files.timeQueries, 2);
    EXPECT_EQ (rig.files.reads, 2);

    // An unchanged file is asked for its time only.
    rig.files.now += 1.0;
    // At 101.5 a poll is due again, but the write time is still 3.
    rig.draw (defaultSky());
    EXPECT_EQ (rig.files.timeQueries, 3);
    EXPECT_EQ (rig.files.reads, 2);
}

TEST (LiveReload, ABrokenFileKeepsTheRunningProgramsAndSaysWhy)
{
    LUMERAL_NEED_GL();
    struct Case
    {
        const char* name;
        std::string file;
        const char* message;
    };
    auto badClouds = sky::ShaderSources::builtIn();
    badClouds.clouds += "\nnot GLSL;\n";
    auto badComposite = sky::ShaderSources::builtIn();
    badComposite.composite += "\nnot GLSL;\n";
    // Leaves the composite out. Its clouds text is the spoiled one as well, yet the message looked
    // for is the one about missing texts.
    const std::string noComposite = literal ("vertex", badClouds.vertex) + literal ("common", badClouds.common)
                                    + literal ("clouds", badClouds.clouds);
    // Each message is a prefix and stops where the driver's own words would begin.
    const Case cases[] = {
        { "clouds", liveFile (badClouds, true), "sky live: the clouds' shader, kept the last one: fragment: " },
        { "composite", liveFile (badComposite, true), "sky live: the sky's shader, kept the last one: fragment: " },
        { "missing", noComposite, "sky live: the four shaders are not all in /live/SkyShaders.cpp" },
    };
    for (const auto& c : cases)
    {
        // A new rig for each case, so that reports, programs and write times of one case cannot
        // satisfy the next.
        ReloadRig rig;
        rig.files.save (rig.path, c.file);
        ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
        // Taken before the first frame, whose poll reads the broken file. The same names
        // afterwards show that the programs of the build are still in use.
        const auto clouds = rig.gl.cloudsProgramName();
        const auto composite = rig.gl.skyProgramName();
        const auto image = rig.frame (defaultSky());
        ASSERT_TRUE (image.isValid()) << c.name << ": the sky stopped drawing";
        EXPECT_TRUE (rig.reported (c.message)) << c.name << ": " << (rig.reports.empty() ? "" : rig.reports.front());
        EXPECT_EQ (rig.gl.cloudsProgramName(), clouds) << c.name;
        EXPECT_EQ (rig.gl.skyProgramName(), composite) << c.name;
        EXPECT_GT (image.getPixelAt (10, 10).getBlue(), image.getPixelAt (10, 10).getRed()) << c.name << ": not the sky";
        // The failing file is not tried again until it is saved again.
        rig.files.now += 1.0;
        // The reads are compared, not the time queries: a poll is due after this second and may
        // ask for the time, but must not fetch the same failing text again.
        const int reads = rig.files.reads;
        rig.draw (defaultSky());
        EXPECT_EQ (rig.files.reads, reads) << c.name;
    }
}

TEST (LiveReload, AMissingFileOrNoPathIsQuiet)
{
    LUMERAL_NEED_GL();
    ReloadRig rig;
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    // Polls fall at 100.0, 100.6 and 101.2, each more than half a second after the last, so three
    // frames make three queries.
    for (int i = 0; i < 3; ++i, rig.files.now += 0.6)
        EXPECT_TRUE (rig.draw (defaultSky()));
    EXPECT_TRUE (rig.reports.empty());
    EXPECT_EQ (rig.files.timeQueries, 3);   // asked again every half second

    SkyRig off;
    off.gl.setLiveFileSource ([] { return std::string(); });
    ASSERT_TRUE (off.gl.build (false));
    EXPECT_FALSE (off.gl.liveFile().isOn());
}

// Works on the real file system and without a GL context, unlike the tests above.
TEST (LiveReload, OnlyARegularFileOfBoundedSizeIsRead)
{
    const auto folder = juce::File::createTempFile ("live-shaders");
    ASSERT_TRUE (folder.createDirectory());
    const auto read = sky::LiveShaderFile::fileSystem().read;

    const auto regular = folder.getChildFile ("SkyShaders.cpp");
    ASSERT_TRUE (regular.replaceWithText ("vertex = R\"GLSL()GLSL\""));
    EXPECT_EQ (read (regular.getFullPathName().toStdString()), std::string ("vertex = R\"GLSL()GLSL\""));

    // A pipe would block the frame on open or read; a folder is no file.
    const auto pipe = folder.getChildFile ("pipe").getFullPathName().toStdString();
    ASSERT_EQ (::mkfifo (pipe.c_str(), 0600), 0);
    EXPECT_EQ (read (pipe), std::nullopt);
    EXPECT_EQ (read (folder.getFullPathName().toStdString()), std::nullopt);
    // A device opens without trouble but its data has no end, so a reader that went on to the end
    // of the file would not return.
    EXPECT_EQ (read ("/dev/zero"), std::nullopt);
    EXPECT_EQ (read (folder.getChildFile ("none").getFullPathName().toStdString()), std::nullopt);

    // Too big.
    const auto big = folder.getChildFile ("big.cpp");
    {
        // The inner scope destroys the stream, which flushes it, before the file is read back
        // below.
        juce::FileOutputStream out (big);
        // Five blocks of 1 MiB make 5,242,880 bytes. The test shows that this much is refused, not
        // where exactly the limit lies.
        const std::string block (1024 * 1024, 'x');
        for (int i = 0; i < 5; ++i)
            out.write (block.data(), block.size());
    }
    EXPECT_EQ (read (big.getFullPathName().toStdString()), std::nullopt);

    // The watcher says so once per change, through the renderer's report.
    sky::LiveShaderFile watcher;
    // The poll's empty result does not tell why there is no text; the refusal is known from
    // lastReadRefused().
    watcher.reset (pipe);
    EXPECT_EQ (watcher.poll(), std::nullopt);
    EXPECT_TRUE (watcher.lastReadRefused());
    folder.deleteRecursively();
}

TEST (LiveReload, WithoutItsCraftTextsAFileReloadsTheSkyAndLeavesTheCraft)
{
    LUMERAL_NEED_GL();
    ReloadRig rig;
    rig.files.save (rig.path, liveFile (paintingRed(), false));
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    EXPECT_EQ (rig.centre(), red);
    // This prefix also begins the message for broken craft texts in the next test, so its absence
    // shows that leaving the texts out does not count as a failure.
    EXPECT_FALSE (rig.reported ("sky live: the craft's shaders"));
}

TEST (LiveReload, BrokenCraftTextsKeepTheRunningCraft)
{
    LUMERAL_NEED_GL();
    ReloadRig rig;
    rig.gl.setLoader (&sky::loadSkyResource);
    auto broken = sky::ShaderSources::builtIn();
    // Only the mesh craft's text is spoiled, while the sprite's stays whole; the craft drawn below
    // is of a sprite kind and has to survive all the same.
    broken.craft += "\nnot GLSL;\n";
    rig.files.save (rig.path, liveFile (broken, true));
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    rig.gl.loadPictureCraft (&sky::loadSkyResource);

    sky::SkyWorld world;
    world.scheduler.flying = true;
    world.scheduler.flight.kind = 4;
    world.scheduler.start = 0.0;
    // Nine seconds into the crossing. At its first moment a craft has fade 0 and is not drawn, so
    // drewCraft() would then be false whatever the reload did.
    world.scheduler.clock = 9.0;
    rig.target->clear (0, 0, 0, 1);
    // This one frame polls the file, takes the sky's texts, turns down the craft's and still draws
    // the craft with the programs it had.
    ASSERT_EQ (rig.gl.render (world, 0, 0, rig.width, rig.height, 1.0f), sky::SkyGl::Frame::drawn);
    EXPECT_TRUE (rig.reported ("sky live: the craft's shaders, kept the last ones: fragment: "));
    EXPECT_TRUE (rig.reported ("sky live: shaders from /live/SkyShaders.cpp")) << "the sky's own texts were taken";
    EXPECT_TRUE (rig.gl.drewCraft()) << "the craft stopped drawing";
    EXPECT_TRUE (rig.gl.craftAvailable (4));
}
