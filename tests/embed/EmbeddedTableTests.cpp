// The generated tables read back: every name finds its file's exact bytes, and nothing else
// finds anything.

#include "FirstTable.h"
#include "PieceTable.h"
#include "SecondTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
namespace first = lumeral::embedtest::first;

// A file that cannot be opened comes back as an empty string, not as an error.
std::string fileBytes (const std::string& relative)
{
    // Binary mode keeps line endings as they are, so the length can be compared with the table's
    // size byte for byte.
    std::ifstream in (std::string (EMBED_TEST_FILES) + "/" + relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

struct Expected
{
    const char* resourceName;
    const char* fileName;
};

// The order matters: entry i is checked against entry i of the generated arrays.
constexpr Expected kFirstTable[] = {
    { "alpha_txt", "alpha.txt" },
    { "bytes_bin", "bytes.bin" },
    { "nested_name_v2_txt", "nested.name.v2.txt" },
    { "empty_dat", "empty.dat" },
};

TEST (EmbeddedTable, EveryNameFindsItsFilesBytes)
{
    // An assertion rather than an expectation, because the loop below would run past the end of
    // kFirstTable if the table had grown.
    ASSERT_EQ (first::namedResourceListSize, 4);
    for (int i = 0; i < first::namedResourceListSize; ++i)
    {
        const auto& want = kFirstTable[i];
        SCOPED_TRACE (want.fileName);
        EXPECT_STREQ (first::namedResourceList[i], want.resourceName);
        EXPECT_STREQ (first::originalFilenames[i], want.fileName);

        const auto bytes = fileBytes (want.fileName);
        // Starts at -1 so that the lookup has to write the size, even 0 for an empty file.
        int size = -1;
        const char* data = first::getNamedResource (want.resourceName, size);
        ASSERT_NE (data, nullptr);
        ASSERT_EQ (size, static_cast<int> (bytes.size()));
        EXPECT_EQ (std::string (data, static_cast<size_t> (size)), bytes);
        EXPECT_EQ (data[size], '\0') << "a NUL follows the bytes, so texts can be read in place";

        // The parallel arrays agree with the lookup.
        EXPECT_EQ (first::namedResourceData[i], data);
        EXPECT_EQ (first::namedResourceSizes[i], size);
    }

    EXPECT_EQ (first::bytes_binSize, 512);
    // The casts are needed because plain char may be signed, and a byte of 255 would then compare
    // as -1.
    EXPECT_EQ (static_cast<unsigned char> (first::bytes_bin[255]), 255u);
    EXPECT_EQ (static_cast<unsigned char> (first::bytes_bin[256]), 255u);
}

TEST (EmbeddedTable, NamesThatAreNotInTheTableFindNothing)
{
    // Near misses: the file's own name, another case, a trailing space, a bare prefix, nothing at
    // all and a name without its ending.
    for (const char* name : { "alpha.txt", "Alpha_txt", "alpha_txt ", "alpha", "", "nested_name_v2" })
    {
        SCOPED_TRACE (name);
        // Starts nonzero so that a miss has to reset it.
        int size = 99;
        EXPECT_EQ (first::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
    }
    int size = 99;
    EXPECT_EQ (first::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (EmbeddedTable, TwoTablesInOneProgramKeepTheirOwnFiles)
{
    namespace second = lumeral::embedtest::second;
    int firstSize = 0, secondSize = 0;
    const char* a = first::getNamedResource ("alpha_txt", firstSize);
    const char* b = second::getNamedResource ("alpha_txt", secondSize);
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);
    EXPECT_EQ (std::string (a, static_cast<size_t> (firstSize)), fileBytes ("alpha.txt"));
    EXPECT_EQ (std::string (b, static_cast<size_t> (secondSize)), fileBytes ("second/alpha.txt"));

    // The first table does hold this name, so a hit here would mean the two tables are mixed.
    int size = 0;
    EXPECT_EQ (second::getNamedResource ("bytes_bin", size), nullptr);
}

TEST (EmbeddedTable, PiecesJoinToTheFilesBase64)
{
    namespace pieces = lumeral::embedtest::pieces;
    // Pieces of 8 and 4 characters: both are whole groups of four, and padding appears only in the
    // last.
    ASSERT_EQ (pieces::alpha_txtPieceCount, 2);
    EXPECT_STREQ (pieces::alpha_txtPieces[0], "THVtZXJh");
    EXPECT_STREQ (pieces::alpha_txtPieces[1], "bAo=");
}

} // namespace
