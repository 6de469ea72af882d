/*
 * Walks the table of craft kinds, loads each one that has a mesh, renders it from three fixed
 * views and saves the results as PNG files. A craft that does not load or a picture that does not
 * save turns the final result false, but the remaining ones are still made.
 */
#include "Preview.h"

#include "CraftViews.h"
#include "FileBytes.h"
#include "sky/CraftKinds.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <iostream>

namespace lumeral::meshpreview
{
namespace
{
/** The picture over a dusk gradient, so dark and light parts both show. */
juce::Image overDusk (const RasterPicture& picture)
{
    juce::Image image (juce::Image::RGB, picture.width, picture.height, false, juce::SoftwareImageType());
    for (int y = 0; y < picture.height; ++y)
    {
        // The divisor is held at 1 or more, so a one-row picture does not divide by zero.
        const float t = (float) y / (float) std::max (1, picture.height - 1);
        const float sky[3] = { 0.18f + 0.55f * t, 0.16f + 0.25f * t, 0.32f + 0.05f * t };
        for (int x = 0; x < picture.width; ++x)
        {
            const float* p = &picture.rgba[((std::size_t) y * (std::size_t) picture.width + (std::size_t) x) * 4];
            // The picture is already premultiplied, so only the gradient is weighted, by the
            // coverage left over.
            auto channel = [&] (int i) { return (juce::uint8) std::lround (255.0f * std::clamp (p[i] + sky[i] * (1 - p[3]), 0.0f, 1.0f)); };
            image.setPixelAt (x, y, juce::Colour (channel (0), channel (1), channel (2)));
        }
    }
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // A JUCE file stream opens an existing file at its end, so without the deletion a new PNG
    // would be appended to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace

bool writePreviews (const std::string& meshFolder, const std::string& outFolder)
{
    const juce::File folder (meshFolder), out (outFolder);
    out.createDirectory();
    auto load = [&folder] (const std::string& name) { return readFileBytes (folder.getChildFile (name)); };

    const struct { const char* suffix; CraftView view; } views[] = {
        { "side", { false, 0.0f, 0.0f, 0.0f } },
        { "turned", { true, 0.6f, -0.3f, 3.0f } },
        { "above", { false, 0.25f, 0.45f, 5.5f } },
    };
    bool ok = true;
    for (const auto& kind : sky::craftKindTable)
    {
        if (! kind.mesh)
            continue;
        const LoadedCraft craft = loadCraft (kind.stem, load);
        if (! craft.mesh.ok)
        {
            std::cerr << "meshpreview: " << kind.stem << ".mesh does not read\n";
            ok = false;
            continue;
        }
        for (const auto& v : views)
        {
            const auto file = out.getChildFile (juce::String (kind.stem) + "_" + v.suffix + ".png");
            // The write stands before `&& ok` on purpose: in the other order an earlier failure
            // would skip every later picture.
            ok = writePng (overDusk (renderCraft (craft, v.view, 1400)), file) && ok;
        }
    }
    return ok;
}

} // namespace lumeral::meshpreview
