#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumeral::sky
{

/** One generated resource table as the lookup sees it: parallel lists of resource names and
    file names, and the table's own lookup by resource name. */
struct ResourceTable
{
    int count = 0;
    const char* const* resourceNames = nullptr;
    const char* const* fileNames = nullptr;
    const char* (*getNamedResource) (const char* resourceName, int& size) = nullptr;
};

/** The bytes of `fileName` from a table: found by exact comparison among its file names, then
    looked up by the resource name at the same place; empty when the name is not there, or the
    lookup gives nothing or no bytes. */
std::vector<uint8_t> loadFromTable (const ResourceTable& table, std::string_view fileName);

/** The live sky's table: meshes, mesh texts, sprites, glows and "nozzles.txt". */
const ResourceTable& skyResourceTable();
/** The picture sky's table: its pictures and "layout.txt". */
const ResourceTable& pictureResourceTable();

std::vector<uint8_t> loadSkyResource (const std::string& fileName);
std::vector<uint8_t> loadPictureResource (const std::string& fileName);

} // namespace lumeral::sky
