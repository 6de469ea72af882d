#pragma once

// The C++ sources of one generated resource table, as texts: the header, the table itself and
// one source per file, so that a changed file recompiles only its own source.

#include "ResourceTable.h"

#include <string>
#include <vector>

namespace lumeral::embed
{

/** How the files are stored. */
enum class Form
{
    bytes,        // the files' bytes, pulled in by the assembler (.incbin), with a lookup table
    base64Pieces  // each file as base64 text cut into pieces of a fixed length, no lookup
};

struct TableOptions
{
    std::string nameSpace;     // "a" or "a::b"
    std::string headerName;    // file name of the header, e.g. "SkyData.h"
    std::string symbolPrefix;  // unique per table: the assembler symbols of the bytes start with it
    Form form = Form::bytes;
    int pieceLength = 4000;    // base64 characters per piece (a multiple of 4)
};

/** One file as the generator sees it: the entry and its bytes (empty when missing). */
struct LoadedEntry
{
    Entry entry;
    std::string absolutePath;
    std::string bytes;
};

/** True when `ns` is one identifier or several joined by "::". */
bool isValidNamespace (const std::string& ns);

std::string headerSource (const TableOptions&, const std::vector<LoadedEntry>&);

/** The table source (names, file names, data, sizes, `getNamedResource`); only in the bytes form. */
std::string tableSource (const TableOptions&, const std::vector<LoadedEntry>&);

/** The source that holds the bytes (or the pieces) of file `index`. */
std::string fileSource (const TableOptions&, const std::vector<LoadedEntry>&, std::size_t index);

/** A C++ string literal (with its quotes) holding exactly these bytes. */
std::string cppStringLiteral (const std::string& bytes);

} // namespace lumeral::embed
