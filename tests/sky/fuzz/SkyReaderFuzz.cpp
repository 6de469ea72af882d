// libFuzzer target for the readers of the sky's embedded data: the "CBMESH1" mesh, the mesh
// text, "nozzles.txt" and "layout.txt", each fed the same bytes, with the properties every
// accepted input must keep. Built with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
// without JUCE.

#include "sky/MeshData.h"
#include "sky/MeshText.h"
#include "sky/Nozzles.h"
#include "sky/PictureLayout.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace lumeral::sky;

namespace
{
// Aborting makes libFuzzer report the input as a crash and keep it. Unlike `assert`, this also
// works in a build with NDEBUG.
void require (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "property broken: %s\n", what);
        std::abort();
    }
}

void checkMesh (const uint8_t* data, std::size_t size)
{
    const MeshData mesh = parseMesh (data, size);
    if (! mesh.ok)
    {
        // A refusal must not leave half-filled buffers behind for a caller that overlooks `ok`.
        require (mesh.vertices.empty() && mesh.indices.empty(), "a refused mesh holds nothing");
        return;
    }
    require (mesh.vertexCount > 0, "an accepted mesh has vertices");
    // Widened before multiplying, so on a 64-bit build a large count cannot wrap and match by
    // accident.
    require (mesh.vertices.size() == (std::size_t) mesh.vertexCount * meshVertex::size, "vertex bytes as counted");
    require (mesh.indices.size() == mesh.indexCount, "indices as counted");
    require (meshHeaderSize + mesh.vertices.size() + 4 * mesh.indices.size() <= size, "nothing read past the bytes");
    // An index equal to the count would already point past the last vertex.
    for (uint32_t i : mesh.indices)
        require (i < mesh.vertexCount, "every index names a vertex");
}

void checkText (std::string_view text)
{
    const MeshText parsed = parseMeshText (text);
    for (const auto& c : parsed.channels)
    {
        require (std::isfinite (c.amp) && std::isfinite (c.wave) && std::isfinite (c.extra) && std::isfinite (c.radius),
                 "channel values finite");
        // Finite is not enough for these two: they are used as divisors, so 0 must never come out
        // of the parser, whatever the text says.
        require (std::isfinite (c.period) && c.period != 0.0f, "a period to divide by");
        require (std::isfinite (c.gulp) && c.gulp != 0.0f, "a gulp period to divide by");
    }
    // One part per nine bytes at most, plus one for the rounding down: 20 bytes allow three. This
    // keeps memory in proportion to the input.
    require (parsed.spins.size() <= text.size() / 9 + 1, "no more spin parts than lines could hold");
}

void checkNozzles (std::string_view text)
{
    for (std::string_view stem : { "qv31_l_400", "qv100_pr_400" })
    {
        const SpriteNozzles n = readNozzles (text, stem, stem.back() == 'l');
        require (std::isfinite (n.dirX) && std::isfinite (n.dirY), "a finite exhaust direction");
        for (std::size_t i = 0; i < n.nozzles.size(); ++i)
        {
            const Nozzle& a = n.nozzles[i];
            require (std::isfinite (a.x) && std::isfinite (a.y) && std::isfinite (a.radius), "finite exits");
            // Compares each pair once. The limits are the reader's own: up to and including 1.5 px
            // on both axes, with radii less than 0.01 apart. Exits at (19, 46) and (19, 47) of
            // radius 5 would break the rule; radii 5 and 6 would not.
            for (std::size_t j = 0; j < i; ++j)
            {
                const Nozzle& b = n.nozzles[j];
                require (! (std::fabs (a.x - b.x) <= 1.5f && std::fabs (a.y - b.y) <= 1.5f && std::fabs (a.radius - b.radius) < 0.01f),
                         "no duplicate exits");
            }
        }
    }
}

void checkLayout (std::string_view text)
{
    const PictureLayout layout = parsePictureLayout (text);
    require (layout.cloudBand >= 1, "a cloud band of at least one row");
    // The variant, side and far fields have no range to check. The key is computed only so that
    // the sanitizer sees the arithmetic on extreme values.
    for (const auto& craft : layout.crafts)
    {
        require (craft.kind >= 0 && craft.kind <= 6, "craft kinds 0..6");
        require (std::isfinite (craft.scale) && craft.scale >= 1.0f, "a scale of at least 1");
        (void) craftPictureKey (craft.kind, craft.variant, craft.side, craft.far);
    }
}
} // namespace

// libFuzzer looks this function up by its plain C name, hence the linkage.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, std::size_t size)
{
    checkMesh (data, size);
    // The view has no terminating zero, so each text reader must stop by length; one byte too far
    // is what AddressSanitizer reports.
    const std::string_view text (reinterpret_cast<const char*> (data), size);
    checkText (text);
    checkNozzles (text);
    checkLayout (text);
    return 0;
}
