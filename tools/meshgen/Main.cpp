// meshgen: writes the crossing craft's meshes and their texts.
//
//   meshgen <folder>
//
// For every craft and spin part, <stem>.mesh (CBMESH1) and <stem>.txt into the folder. The
// output depends on nothing but this program, so it can be compared byte for byte.

#include "CraftModel.h"

#include "sky/MeshData.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;
using namespace lumeral::meshgen;

namespace
{
bool writeFile (const fs::path& path, const void* data, std::size_t size)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out.write (static_cast<const char*> (data), (std::streamsize) size);
    return (bool) out;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: meshgen <folder>\n";
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code error;
    fs::create_directories (folder, error);

    for (const CraftModel& model : buildAllModels())
    {
        const auto bytes = model.mesh.bytes();
        // What the program will read must parse: every index in range, counts as written.
        const auto parsed = lumeral::sky::parseMesh (bytes);
        if (! parsed.ok || parsed.vertexCount != model.mesh.vertexCount())
        {
            std::cerr << "meshgen: " << model.stem << " does not read back\n";
            return 1;
        }
        const std::string text = model.text.render (model.mesh.vertexCount(), model.mesh.triangleCount(), bytes.size());
        if (! writeFile (folder / (model.stem + ".mesh"), bytes.data(), bytes.size())
            || ! writeFile (folder / (model.stem + ".txt"), text.data(), text.size()))
        {
            std::cerr << "meshgen: cannot write " << model.stem << " into " << folder << "\n";
            return 1;
        }
        std::cout << model.stem << ": " << model.mesh.vertexCount() << " vertices, " << model.mesh.triangleCount()
                  << " triangles, " << bytes.size() << " bytes\n";
    }
    return 0;
}
