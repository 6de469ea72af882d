/*
 * Turns file names into the identifiers of a resource table, decides whether a set of files can
 * form one, and encodes or fingerprints file contents. An entry's name comes from resourceNameFor;
 * tableProblems then tests the names in order for form, reserved words, repeats and finally equal
 * nameHash values, collecting a line for each refused entry instead of stopping. The digest and
 * base64 functions work on raw bytes and depend on none of this. Nothing here keeps state between
 * calls.
 */
#include "ResourceTable.h"

#include <map>

namespace lumeral::embed
{

namespace
{
// Plain ranges instead of isalnum keep the result independent of the locale and well defined for
// negative char values.
bool isIdentifierCharacter (char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Names the generated header declares itself; a resource may not take one of them.
bool isTableName (const std::string& name)
{
    for (const char* own : { "namedResourceList", "originalFilenames", "namedResourceData",
                             "namedResourceSizes", "namedResourceListSize", "getNamedResource" })
        if (name == own)
            return true;
    return false;
}

std::string hex (std::uint32_t value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text = "0x";
    // Eight digits come out whatever the value, leading zeros included: 31 gives 0x0000001f.
    for (int shift = 28; shift >= 0; shift -= 4)
        text.push_back (digits[(value >> shift) & 0xfu]);
    return text;
}
} // namespace

std::uint32_t nameHash (const std::string& name) noexcept
{
    std::uint32_t h = 0;
    // Passing through signed char gives the same hash where plain char is unsigned. "ab" gives 31
    // * 97 + 98 = 3105; a byte 0xff adds -1.
    for (const char c : name)
        h = 31u * h + static_cast<std::uint32_t> (static_cast<std::int32_t> (static_cast<signed char> (c)));
    return h;
}

std::string resourceNameFor (const std::string& fileName)
{
    // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores. Different files can
    // meet in one name, as a-b.png and a.b.png do in a_b_png; tableProblems reports that.
    std::string name = fileName;
    for (char& c : name)
        if (! isIdentifierCharacter (c))
            c = '_';
    return name;
}

std::vector<std::string> tableProblems (const std::vector<Entry>& entries)
{
    std::vector<std::string> problems;
    // Both maps point into entries, which stays unchanged for the whole call.
    std::map<std::string, const Entry*> byName;
    std::map<std::uint32_t, const Entry*> byHash;

    for (const auto& e : entries)
    {
        const auto& name = e.resourceName;
        if (name.empty() || (name.front() >= '0' && name.front() <= '9'))
        {
            problems.push_back ("the resource name \"" + name + "\" of " + e.path
                                + " is not a C++ identifier (it must not be empty or start with a digit)");
            // A refused entry stays out of both maps, so it causes no follow-up messages for later
            // files.
            continue;
        }
        if (isTableName (name))
        {
            problems.push_back ("the resource name \"" + name + "\" of " + e.path
                                + " is a name the table declares itself");
            continue;
        }

        if (const auto same = byName.find (name); same != byName.end())
        {
            problems.push_back ("two files have the resource name \"" + name + "\": "
                                + same->second->path + " and " + e.path);
            continue;
        }
        byName.emplace (name, &e);

        // Names are known to differ by now, so a match is a true collision: "Aa" and "BB" both
        // hash to 2112.
        const auto h = nameHash (name);
        if (const auto clash = byHash.find (h); clash != byHash.end())
        {
            problems.push_back ("the resource names \"" + clash->second->resourceName + "\" (" + clash->second->path
                                + ") and \"" + name + "\" (" + e.path + ") have the same hash " + hex (h)
                                + "; rename one of the files");
            continue;
        }
        byHash.emplace (h, &e);
    }
    return problems;
}

std::uint64_t contentDigest (const std::string& bytes) noexcept
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes)
    {
        // The unsigned cast keeps bytes above 0x7f from spreading sign bits over the upper part of
        // h. The xor must precede the multiplication; swapped, it would be FNV-1, not FNV-1a.
        h ^= static_cast<unsigned char> (c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string base64 (const std::string& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve ((bytes.size() + 2) / 3 * 4);

    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        const auto v = (std::uint32_t (static_cast<unsigned char> (bytes[i])) << 16)
                     | (std::uint32_t (static_cast<unsigned char> (bytes[i + 1])) << 8)
                     | std::uint32_t (static_cast<unsigned char> (bytes[i + 2]));
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back (alphabet[(v >> shift) & 63u]);
    }

    // One or two bytes may be left, padded with zero bits: "M" gives TQ== and "Ma" gives TWE=.
    const auto rest = bytes.size() - i;
    if (rest > 0)
    {
        std::uint32_t v = std::uint32_t (static_cast<unsigned char> (bytes[i])) << 16;
        if (rest == 2)
            v |= std::uint32_t (static_cast<unsigned char> (bytes[i + 1])) << 8;
        out.push_back (alphabet[(v >> 18) & 63u]);
        out.push_back (alphabet[(v >> 12) & 63u]);
        out.push_back (rest == 2 ? alphabet[(v >> 6) & 63u] : '=');
        out.push_back ('=');
    }
    return out;
}

} // namespace lumeral::embed
