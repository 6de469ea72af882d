/*
 * Finds embedded files by file name and hands back a copy of their bytes. The two load functions
 * differ only in the table they pass to loadFromTable, which turns a file name into a resource
 * name by shared index and asks the table's own lookup for the data. Each table is built on first
 * use and then stays for the rest of the run.
 */
#include "sky/SkyResources.h"

#include "PictureData.h"
#include "SkyData.h"

namespace lumeral::sky
{

std::vector<uint8_t> loadFromTable (const ResourceTable& table, std::string_view fileName)
{
    if (table.getNamedResource == nullptr)
        return {};
    for (int i = 0; i < table.count; ++i)
    {
        // A null entry is skipped first, because building a string_view from a null pointer is
        // undefined.
        if (table.fileNames[i] == nullptr || fileName != std::string_view (table.fileNames[i]))
            continue;
        int size = 0;
        const char* data = table.getNamedResource (table.resourceNames[i], size);
        if (data == nullptr || size <= 0)
            return {};
        const auto* bytes = reinterpret_cast<const uint8_t*> (data);
        return { bytes, bytes + size };
    }
    return {};
}

const ResourceTable& skyResourceTable()
{
    static const ResourceTable table { skydata::namedResourceListSize, skydata::namedResourceList, skydata::originalFilenames,
                                       &skydata::getNamedResource };
    return table;
}

const ResourceTable& pictureResourceTable()
{
    static const ResourceTable table { picturedata::namedResourceListSize, picturedata::namedResourceList,
                                       picturedata::originalFilenames, &picturedata::getNamedResource };
    return table;
}

std::vector<uint8_t> loadSkyResource (const std::string& fileName)
{
    return loadFromTable (skyResourceTable(), fileName);
}

std::vector<uint8_t> loadPictureResource (const std::string& fileName)
{
    return loadFromTable (pictureResourceTable(), fileName);
}

} // namespace lumeral::sky
