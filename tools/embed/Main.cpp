// lumeral_embed: turns files into a C++ resource table. CMake runs it through
// lumeral_embed_resources (cmake/EmbedResources.cmake), which documents the generated names.
//
//   lumeral_embed --header <dir/Name.h> --namespace <a::b> --symbol-prefix <id>
//                 [--base64-pieces <length>] [--missing <file>]... <file>...
//
// Writes dir/Name.h, dir/Name.cpp (bytes form only) and dir/Name_<i>.cpp for the i-th file,
// each only when its text changed. Fails, writing nothing, when the files cannot form a table.

#include "ResourceTable.h"
#include "TableSources.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;
using namespace lumeral::embed;

namespace
{
struct Arguments
{
    TableOptions options;
    fs::path header;
    // Command-line order is kept, since a file's position becomes the <i> of its Name_<i>.cpp;
    // putting a file in the middle renumbers the sources after it.
    std::vector<std::pair<std::string, bool>> files;  // path, missing
};

int fail (const std::string& message)
{
    std::cerr << "lumeral_embed: " << message << "\n";
    return 1;
}

// Binary mode keeps line endings untranslated, so the embedded bytes and the comparison in
// writeIfChanged are exact.
bool readFile (const fs::path& path, std::string& bytes)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    // An empty file makes the insertion set failbit on content, not on in. Testing in alone lets
    // an empty file count as read, with empty bytes.
    return ! in.bad();
}

// An unchanged file keeps its timestamp, so the build does not recompile it. A file that does not
// exist yet fails to read and is written.
bool writeIfChanged (const fs::path& path, const std::string& text)
{
    std::string existing;
    if (readFile (path, existing) && existing == text)
        return true;
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool> (out);
}

bool isIdentifier (const std::string& text)
{
    // isValidNamespace also accepts a::b, so the "::" test narrows it to a single identifier.
    return ! text.empty() && text.find ("::") == std::string::npos && isValidNamespace (text);
}

// Returns an error text, or an empty one when the arguments are usable.
std::string parse (int argc, char** argv, Arguments& args)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        // An option given as the last argument has no value, matches none of the branches that
        // need one, and ends in the "unknown or incomplete" error.
        const bool hasValue = i + 1 < argc;
        if (a == "--header" && hasValue)
            args.header = argv[++i];
        else if (a == "--namespace" && hasValue)
            args.options.nameSpace = argv[++i];
        else if (a == "--symbol-prefix" && hasValue)
            args.options.symbolPrefix = argv[++i];
        else if (a == "--base64-pieces" && hasValue)
        {
            args.options.form = Form::base64Pieces;
            // atoi gives 0 for text that is no number, which the check on the piece length below
            // then refuses.
            args.options.pieceLength = std::atoi (argv[++i]);
        }
        else if (a == "--missing" && hasValue)
            args.files.emplace_back (argv[++i], true);
        else if (a.rfind ("--", 0) == 0)
            return "unknown or incomplete option " + a;
        else
            args.files.emplace_back (a, false);
    }

    if (args.header.empty() || args.header.extension() != ".h")
        return "--header must name the header to write, ending in .h";
    if (! isValidNamespace (args.options.nameSpace))
        return "--namespace must be a C++ namespace name such as a or a::b";
    if (! isIdentifier (args.options.symbolPrefix))
        return "--symbol-prefix must be a C identifier";
    // Four base64 characters stand for three bytes, so a piece cut at a multiple of 4 decodes by
    // itself: 4000 characters hold 3000 bytes.
    if (args.options.form == Form::base64Pieces && (args.options.pieceLength < 4 || args.options.pieceLength % 4 != 0))
        return "--base64-pieces needs a piece length that is a positive multiple of 4";
    if (args.files.empty())
        return "no files to embed";
    args.options.headerName = args.header.filename().string();
    return {};
}

// The path ends up in a quoted .incbin operand, where a quote would end it early, a backslash
// would start an escape and a line break would split the directive.
bool isSafeForAssembler (const std::string& path)
{
    for (const char c : path)
        if (c == '"' || c == '\\' || c == '\n' || c == '\r')
            return false;
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    Arguments args;
    if (const auto error = parse (argc, argv, args); ! error.empty())
        return fail (error);

    std::vector<LoadedEntry> files;
    std::vector<Entry> entries;
    for (const auto& [path, missing] : args.files)
    {
        LoadedEntry f;
        f.entry.path = path;
        f.entry.fileName = fs::path (path).filename().string();
        f.entry.resourceName = resourceNameFor (f.entry.fileName);
        f.entry.missing = missing;

        // A missing file keeps empty bytes and an empty absolute path, but still enters the table,
        // so its name takes part in the clash checks.
        if (! missing)
        {
            std::error_code ec;
            // The assembler may run in another directory than this tool, hence the absolute path;
            // normalising drops "." and ".." by text alone.
            f.absolutePath = fs::absolute (path, ec).lexically_normal().string();
            if (ec || ! readFile (path, f.bytes))
                return fail ("cannot read " + path);
            if (f.bytes.size() > static_cast<std::size_t> (std::numeric_limits<int>::max()))
                return fail (path + " is too large for a resource table (sizes are int)");
            if (args.options.form == Form::bytes && ! isSafeForAssembler (f.absolutePath))
                return fail ("the path " + f.absolutePath + " holds a quote, backslash or line break");
        }
        // The entry is copied before f is moved from; the other way round, entries would receive
        // emptied strings.
        entries.push_back (f.entry);
        files.push_back (std::move (f));
    }

    // All problems are printed before the tool gives up, so one run shows every name that has to
    // change.
    if (const auto problems = tableProblems (entries); ! problems.empty())
    {
        for (const auto& p : problems)
            std::cerr << "lumeral_embed: " << p << "\n";
        return fail ("no table written for " + args.header.string());
    }

    const auto dir = args.header.parent_path();
    const auto stem = args.header.stem().string();
    // The result is not tested here: if the directory cannot be made, the writes below fail and
    // are reported.
    std::error_code ec;
    if (! dir.empty())
        fs::create_directories (dir, ec);

    bool ok = writeIfChanged (args.header, headerSource (args.options, files));
    // The write stands before "&& ok", so it runs even after an earlier one failed, while ok still
    // remembers that failure.
    if (args.options.form == Form::bytes)
        ok = writeIfChanged (dir / (stem + ".cpp"), tableSource (args.options, files)) && ok;
    for (std::size_t i = 0; i < files.size(); ++i)
        ok = writeIfChanged (dir / (stem + "_" + std::to_string (i) + ".cpp"), fileSource (args.options, files, i)) && ok;

    return ok ? 0 : fail ("cannot write the sources next to " + args.header.string());
}
