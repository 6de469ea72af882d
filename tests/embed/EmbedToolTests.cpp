// The embed tool's own rules (hash, names, base64) and what it refuses, run as the build runs it.

#include "ResourceTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace lumeral::embed;

// The hash starts at 0 and takes h * 31 + byte for each byte. "Aa" gives 65 * 31 + 97 = 2112 and
// "BB" gives 66 * 31 + 66 = 2112, the collision the tool has to refuse further down. Read as
// unsigned, the bytes 0xc3 0xa9 would give 195 * 31 + 169 = 6214 instead of -1978 wrapped to 32
// bits.
TEST (EmbedRules, NameHashIsThirtyOneTimesPlusEachSignedByte)
{
    struct Case { const char* name; std::uint32_t hash; };
    const Case cases[] = {
        { "", 0u },
        { "a", 97u },
        { "Aa", 2112u },
        { "BB", 2112u },
        { "hello", 99162322u },
        // 0xc3 0xa9 ("é") count as -61 and -87.
        { "\xc3\xa9", static_cast<std::uint32_t> (-61 * 31 - 87) },
        // Longer names wrap round in 32 bits (the values Java's String.hashCode gives).
        { "caravan_mesh", 153559958u },
        { "nozzles_txt", 335878890u },
    };
    for (const auto& c : cases)
        EXPECT_EQ (nameHash (c.name), c.hash) << c.name;
}

TEST (EmbedRules, ResourceNamesTurnDotsAndOtherSignsIntoUnderscores)
{
    // Letter case, digits and underscores stay as they are. Different files can therefore end up
    // with one name: "a.b" and "a_b" both become a_b.
    EXPECT_EQ (resourceNameFor ("caravan.mesh"), "caravan_mesh");
    EXPECT_EQ (resourceNameFor ("qv31_black_l_400.webp"), "qv31_black_l_400_webp");
    EXPECT_EQ (resourceNameFor ("Manrope-Bold.ttf"), "Manrope_Bold_ttf");
    EXPECT_EQ (resourceNameFor ("still.webp"), "still_webp");
}

TEST (EmbedRules, Base64MatchesTheStandardVectors)
{
    const std::pair<const char*, const char*> cases[] = {
        { "", "" }, { "f", "Zg==" }, { "fo", "Zm8=" }, { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" }, { "fooba", "Zm9vYmE=" }, { "foobar", "Zm9vYmFy" },
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ (base64 (in), out) << in;
    // The length is passed because the zero byte would otherwise end the string after 0xff. The 24
    // bits split into 63, 48, 3 and 62, so both non-alphanumeric digits, '/' and '+', are reached.
    EXPECT_EQ (base64 (std::string ("\xff\x00\xfe", 3)), "/wD+");
}

// Runs the tool in a fresh folder of its own, as the build does.
class EmbedTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("lumeral-embed-" + std::to_string (::getpid()) + "-"
                                           + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all (dir);
        fs::create_directories (dir);
    }

    void TearDown() override { fs::remove_all (dir); }

    // Replaces any file of that name. The temporary stream closes at the end of its statement, so
    // the content is on disk before the tool starts.
    fs::path file (const std::string& name, const std::string& content = "x")
    {
        std::ofstream (dir / name, std::ios::binary) << content;
        return dir / name;
    }

    // Exit status of the tool; its error output lands in `errors`.
    int run (const std::vector<std::string>& args)
    {
        // The shell splits this line, so each path is in single quotes and must not contain one
        // itself. The out folder is not created here: the tool does that when it writes.
        std::string command = "'" EMBED_TOOL "' --header '" + (dir / "out" / "Table.h").string()
                            + "' --namespace test::table --symbol-prefix test_table";
        for (const auto& a : args)
            command += " '" + a + "'";
        // The error file lies beside the out folder, not in it, so the redirection cannot make
        // wroteAnything() true. Each run overwrites it.
        command += " 2> '" + (dir / "errors.txt").string() + "'";
        // On Linux this is a wait status, in which exit code 1 reads as 256, so compare it with
        // zero only.
        const int status = std::system (command.c_str());

        std::ifstream in (dir / "errors.txt");
        std::ostringstream text;
        text << in.rdbuf();
        errors = text.str();
        return status;
    }

    // Tells a refusal from a success only while no earlier run in the same test has succeeded.
    bool wroteAnything() const { return fs::exists (dir / "out"); }

    fs::path dir;
    std::string errors;
};

TEST_F (EmbedTool, TwoNamesWithOneHashFailAndWriteNothing)
{
    // Both are valid, distinct resource names, which leaves the shared hash as the only ground for
    // refusal.
    const int status = run ({ file ("Aa").string(), file ("BB").string() });
    EXPECT_NE (status, 0);
    EXPECT_NE (errors.find ("\"Aa\""), std::string::npos) << errors;
    EXPECT_NE (errors.find ("\"BB\""), std::string::npos) << errors;
    EXPECT_NE (errors.find ("same hash"), std::string::npos) << errors;
    EXPECT_FALSE (wroteAnything());
}

TEST_F (EmbedTool, RefusesFilesThatCannotFormATable)
{
    fs::create_directories (dir / "other");
    std::ofstream (dir / "other" / "a.b") << "y";

    struct Case { const char* what; std::vector<std::string> args; const char* says; };
    // The file() calls run while this array is built, so every input exists before the first run,
    // except absent.bin, which is never made.
    const Case cases[] = {
        { "one resource name twice", { file ("a.b").string(), file ("a_b").string() }, "two files have the resource name" },
        { "one file name in two folders", { file ("a.b").string(), (dir / "other" / "a.b").string() }, "two files have the resource name" },
        { "a name that starts with a digit", { file ("3d.png").string() }, "not a C++ identifier" },
        { "a name the table declares itself", { file ("getNamedResource").string() }, "declares itself" },
        { "a file that is not there", { (dir / "absent.bin").string() }, "cannot read" },
        { "no files at all", {}, "no files" },
        { "an unknown option", { "--verbose" }, "unknown or incomplete option" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_NE (run (c.args), 0);
        EXPECT_NE (errors.find (c.says), std::string::npos) << errors;
        // The cases share one folder, so output left by one would fail the later ones too.
        EXPECT_FALSE (wroteAnything());
    }
}

TEST_F (EmbedTool, WritesOneSourcePerFileAndRewritesOnlyWhatChanged)
{
    const auto a = file ("a.txt", "first");
    const auto b = file ("b.txt", "second");
    ASSERT_EQ (run ({ a.string(), b.string() }), 0) << errors;
    // Sources are numbered by argument position: a.txt goes to Table_0.cpp and b.txt to
    // Table_1.cpp.
    for (const char* name : { "Table.h", "Table.cpp", "Table_0.cpp", "Table_1.cpp" })
        EXPECT_TRUE (fs::exists (dir / "out" / name)) << name;

    // Time and text must be taken before the second run, which writes to the same paths.
    const auto before = fs::last_write_time (dir / "out" / "Table_1.cpp");
    std::ifstream firstSource (dir / "out" / "Table_0.cpp");
    std::ostringstream oldText;
    oldText << firstSource.rdbuf();

    // Same size, other bytes: the file's own source changes (its digest does), the other does not.
    file ("a.txt", "FIRST");
    ASSERT_EQ (run ({ a.string(), b.string() }), 0) << errors;
    std::ifstream again (dir / "out" / "Table_0.cpp");
    std::ostringstream newText;
    newText << again.rdbuf();
    EXPECT_NE (newText.str(), oldText.str());
    // An unchanged time shows the file was not written again, even with equal bytes, so a build
    // that goes by file times need not recompile it.
    EXPECT_EQ (fs::last_write_time (dir / "out" / "Table_1.cpp"), before);
}

} // namespace
