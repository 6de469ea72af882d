#pragma once

// Renders one mesh craft (its main mesh and spin parts, as its text places them) into a picture
// with the rasteriser, framed so that the whole craft fits.

#include "MeshRaster.h"

#include <functional>
#include <string>
#include <vector>

namespace lumeral::meshpreview
{

/** A mesh craft read from its files. */
struct LoadedCraft
{
    sky::MeshData mesh;
    sky::MeshText text;
    struct Spin
    {
        sky::MeshData mesh;
        sky::SpinPart part;
    };
    std::vector<Spin> spins;
};

/** Reads `<stem>.mesh`, `<stem>.txt` and the spin parts they name through `load`. */
LoadedCraft loadCraft (const std::string& stem, const std::function<std::vector<uint8_t> (const std::string&)>& load);

/** How a craft is seen: which way it flies, how far it turns out of the picture plane and how
    far the view looks up at it, at what moment of its bending. */
struct CraftView
{
    bool facesRight = false;   // the "r" picture: the nose toward +x
    float turn = 0.0f;         // radians about the view's vertical
    float tilt = -0.16f;       // radians about the view's horizontal
    float time = 0.0f;
};

/** The craft drawn `width` pixels across its largest horizontal extent (plus a margin), the
    picture as tall as it needs; `anchor` receives the body centre's pixel. */
RasterPicture renderCraft (const LoadedCraft& craft, const CraftView& view, int width, std::pair<float, float>* anchor = nullptr,
                           float* craftPixels = nullptr);

} // namespace lumeral::meshpreview
