#pragma once

// The rules of an embedded resource table: how a file's resource name is formed, how names are
// hashed for the lookup, and which sets of files make a table that can be built.

#include <cstdint>
#include <string>
#include <vector>

namespace lumeral::embed
{

/** The lookup hash of a resource name: h = 31 h + c over its bytes, each byte taken as a signed
    char, in 32-bit arithmetic that wraps round, from 0. The generated lookup uses the same. */
std::uint32_t nameHash (const std::string& name) noexcept;

/** The resource name of a file: its file name with every character outside A-Z, a-z, 0-9 and
    "_" (dots among them) turned into "_"; so "caravan.mesh" becomes "caravan_mesh". */
std::string resourceNameFor (const std::string& fileName);

/** One file of a table. */
struct Entry
{
    std::string path;          // as given on the command line
    std::string fileName;      // the last part of the path
    std::string resourceName;  // resourceNameFor (fileName)
    bool missing = false;      // an optional file that was absent when the build was set up
};

/** Why a set of entries cannot be a table (one line per problem), or nothing when it can: a
    resource name that is no C++ identifier, or is one of the table's own names; two files with
    the same resource name; two names with the same hash, which the lookup could not tell apart. */
std::vector<std::string> tableProblems (const std::vector<Entry>& entries);

/** 64-bit FNV-1a of a file's bytes: written into the generated source so that a file whose
    bytes change changes the source too (and no compiler cache hands back the old object). */
std::uint64_t contentDigest (const std::string& bytes) noexcept;

/** The standard base64 form of some bytes, with "=" padding. */
std::string base64 (const std::string& bytes);

} // namespace lumeral::embed
