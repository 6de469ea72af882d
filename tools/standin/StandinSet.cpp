/*
 * Fills a folder with JPEG pictures of ground, dawn, planet, clouds and craft, plus a layout.txt
 * that records their sizes and anchors. pictureFileNames() and writeStandinSet() build their names
 * from the same tables and helpers, so a change to cloudLayers, lightNames or craftForms() reaches
 * both. A failed write is reported and remembered while the run goes on; a craft that cannot be
 * loaded or drawn ends it at once, before the layout is written.
 */
#include "StandinSet.h"

#include "CraftViews.h"
#include "FileBytes.h"
#include "JpegFile.h"
#include "StandinSky.h"
#include "../meshgen/CraftText.h"

#include "sky/CraftKinds.h"
#include "sky/PictureDecoding.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <iostream>

namespace lumeral::standin
{
namespace
{
using meshgen::formatNumber;

// The lower quality goes to cloud tiles and layer lights, the higher to ground, dawn, planet and
// craft.
constexpr int tileQuality = 72, pictureQuality = 82;
constexpr float viewWidth = 2400.0f;   // the view width the craft pictures are drawn for

struct CraftForm
{
    // kind is an index into craftKindTable and variant counts from 0; side is 0 for left and 1 for
    // right, far is 0 for near and 1 for far. Variant 1, side 0, far 0 gives a name ending in
    // "_v1_l_near".
    int kind, variant, side, far;
    std::string name() const
    {
        return std::string ("craft_") + sky::craftKindTable[(std::size_t) kind].name + "_v" + std::to_string (variant)
             + (side == 0 ? "_l" : "_r") + (far == 1 ? "_far" : "_near");
    }
};

/** The 30 craft pictures in the table's order: by kind, variant, side, then near before far. */
std::vector<CraftForm> craftForms()
{
    std::vector<CraftForm> forms;
    for (int kind = 0; kind < sky::craftKindCount; ++kind)
    {
        const auto& k = sky::craftKindTable[(std::size_t) kind];
        // A kind marked alwaysFar starts its innermost loop at 1, so it yields two pictures per
        // variant instead of four.
        for (int variant = 0; variant < k.variants; ++variant)
            for (int side = 0; side < 2; ++side)
                for (int far = k.alwaysFar ? 1 : 0; far < 2; ++far)
                    forms.push_back ({ kind, variant, side, far });
    }
    return forms;
}

// The amount appears in the name only for layers with several amounts: a 1, t 2, b 0 gives
// "_a1_t2_b0.jpg", or "_t2_b0.jpg" for a layer with one.
std::string tileName (const CloudLayer& layer, int a, int t, int b)
{
    std::string name = layer.name;
    if (layer.amountCount > 1)
        name += "_a" + std::to_string (a);
    return name + "_t" + std::to_string (t) + "_b" + std::to_string (b) + ".jpg";
}

// Rows follow the order of cloudLayers. A null marks a light the layer does not have, and both
// loops over this table skip it.
const char* const lightNames[3][3] = { { "glowA", nullptr, nullptr }, { "glowA", "glowB", "sun" }, { "glowA", "glowB", "sun" } };

bool writeBytes (const juce::File& file, const std::vector<uint8_t>& bytes)
{
    return ! bytes.empty() && file.replaceWithData (bytes.data(), bytes.size());
}

/** The dusk's haze over a far craft, as the live sky veils it. */
void haze (RasterPicture& p, float amount)
{
    // The pixels are premultiplied, so the haze colour is weighted by alpha too; otherwise it
    // would tint the empty area round the craft. An opaque black pixel at amount 0.42 gets red 0.5
    // * 0.42 = 0.21. Alpha is left alone.
    const float colour[3] = { 0.5f, 0.38f, 0.52f };
    for (std::size_t i = 0; i < p.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            p.rgba[i + (std::size_t) c] = p.rgba[i + (std::size_t) c] * (1 - amount) + colour[c] * p.rgba[i + 3] * amount;
}

/** A sprite picture (hull with its lights) at `width` pixels across. */
RasterPicture spritePicture (const std::vector<uint8_t>& hullBytes, const std::vector<uint8_t>& glowBytes, int width)
{
    juce::Image hull = sky::decodePicture (hullBytes.data(), hullBytes.size());
    juce::Image glow = sky::decodePicture (glowBytes.data(), glowBytes.size());
    // An unreadable hull gives a picture of width 0, which the caller tests for. An unreadable
    // glow merely counts as black, so the craft appears without lights.
    if (! hull.isValid())
        return {};
    // Keeps the hull's proportions and never drops below one row: 408 by 90 at width 102 gives
    // 22.5, rounded to 23.
    const int height = std::max (1, (int) std::lround ((float) hull.getHeight() * (float) width / (float) hull.getWidth()));
    if (width != hull.getWidth())
    {
        // Hull and glow are brought to the same size because the loop below reads both at the same
        // x and y.
        hull = hull.rescaled (width, height, juce::Graphics::highResamplingQuality);
        if (glow.isValid())
            glow = glow.rescaled (width, height, juce::Graphics::highResamplingQuality);
    }
    RasterPicture p;
    p.width = width;
    p.height = height;
    p.rgba.resize ((std::size_t) width * (std::size_t) height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const juce::PixelARGB h = hull.getPixelAt (x, y).getPixelARGB();   // premultiplied
            const juce::Colour l = glow.isValid() ? glow.getPixelAt (x, y) : juce::Colours::black;
            float* q = &p.rgba[((std::size_t) y * (std::size_t) width + (std::size_t) x) * 4];
            const float a = h.getAlpha() / 255.0f;
            // Light is added at 60 percent and scaled by the hull's alpha, so glow beyond the
            // hull's outline vanishes. The cap at alpha keeps the pixel validly premultiplied: 0.5
            // plus 0.6 on an opaque pixel stops at 1.
            q[0] = std::min (a, h.getRed() / 255.0f + l.getFloatRed() * a * 0.6f);
            q[1] = std::min (a, h.getGreen() / 255.0f + l.getFloatGreen() * a * 0.6f);
            q[2] = std::min (a, h.getBlue() / 255.0f + l.getFloatBlue() * a * 0.6f);
            q[3] = a;
        }
    return p;
}
} // namespace

std::vector<std::string> pictureFileNames()
{
    std::vector<std::string> names { "ground.jpg", "dawn.jpg", "planet.jpg" };
    for (const auto& layer : cloudLayers)
        for (int a = 0; a < layer.amountCount; ++a)
            for (int t = 0; t < 3; ++t)
                for (int b = 0; b < 3; ++b)
                    names.push_back (tileName (layer, a, t, b));
    // Lights come after the tiles of all layers here, whereas writeStandinSet() writes them layer
    // by layer; the names agree, the order does not.
    for (int l = 0; l < 3; ++l)
        for (const char* light : lightNames[l])
            if (light != nullptr)
                names.push_back (std::string (cloudLayers[l].name) + "_" + light + ".jpg");
    for (const auto& form : craftForms())
        names.push_back (form.name() + ".jpg");
    names.push_back ("layout.txt");
    return names;
}

bool writeStandinSet (const std::string& skyFolder, const std::string& outFolder)
{
    const juce::File sky (skyFolder), out (outFolder);
    out.createDirectory();
    auto write = [&out] (const std::string& name, const std::vector<uint8_t>& bytes) {
        const bool ok = writeBytes (out.getChildFile (name), bytes);
        if (! ok)
            std::cerr << "standin: cannot write " << name << "\n";
        return ok;
    };

    std::string layout = "# stand-in pictures, drawn on the CPU by tools/standin until the sky's baking tool renders the real set\r\n";
    bool ok = true;

    const RasterPicture ground = groundPicture (3648, 1140);
    // The call stands before "&& ok" on purpose: the other way round, one failure would
    // short-circuit and skip every later write.
    ok = write ("ground.jpg", encodeJpeg (colourBytes (ground), ground.width, ground.height, pictureQuality)) && ok;
    layout += "ground 3648 1140\r\n";
    const RasterPicture dawn = dawnPicture (570, 285);
    ok = write ("dawn.jpg", encodeJpeg (colourBytes (dawn), dawn.width, dawn.height, pictureQuality)) && ok;
    layout += "dawn 570 285\r\n";
    float planetX = 0, planetY = 0;
    const RasterPicture planet = planetPicture (753, 398, planetX, planetY);
    // The JPEG is encoded at twice the picture's height, 753 by 796 here, while the layout line
    // gives the single height, 398. Cloud tiles and craft are stored the same way; ground, dawn
    // and lights are not.
    ok = write ("planet.jpg", encodeJpeg (doubleHeightBytes (planet), planet.width, planet.height * 2, pictureQuality)) && ok;
    layout += "planet 753 398 " + formatNumber (planetX) + " " + formatNumber (planetY) + "\r\n";
    layout += "clouds 300 780\r\ntones 0 0.687 1\r\namounts 0.15 0.6 1\r\n";

    // The bound matches the three rows of lightNames, so a further cloud layer needs a row there
    // and a higher limit in both functions.
    for (int l = 0; l < 3; ++l)
    {
        const CloudLayer& layer = cloudLayers[l];
        layout += std::string ("layer ") + layer.name + " " + std::to_string (layer.top) + " " + std::to_string (layer.bottom) + " "
                + std::to_string (layer.width) + "\r\n";
        for (int a = 0; a < layer.amountCount; ++a)
            for (int t = 0; t < 3; ++t)
                for (int b = 0; b < 3; ++b)
                {
                    const RasterPicture tile = cloudTile (layer, a, t, b);
                    ok = write (tileName (layer, a, t, b), encodeJpeg (doubleHeightBytes (tile), tile.width, tile.height * 2, tileQuality)) && ok;
                }
        for (const char* light : lightNames[l])
            if (light != nullptr)
            {
                const RasterPicture picture = layerLight (layer, light);
                ok = write (std::string (layer.name) + "_" + light + ".jpg",
                            encodeJpeg (colourBytes (picture), picture.width, picture.height, tileQuality))
                  && ok;
            }
    }

    auto load = [&sky] (const std::string& name) { return readFileBytes (sky.getChildFile (name)); };
    for (const CraftForm& form : craftForms())
    {
        const auto& kind = sky::craftKindTable[(std::size_t) form.kind];
        // Sizes are fractions of the view width: 0.1 would make a picture 240 pixels wide.
        const float size = form.far == 1 ? kind.farSize : kind.nearSize;
        const int width = (int) std::lround (size * viewWidth);
        RasterPicture picture;
        float anchorX = 0, anchorY = 0, scale = 0;
        if (kind.mesh)
        {
            const LoadedCraft craft = loadCraft (kind.stem, load);
            if (! craft.mesh.ok)
            {
                std::cerr << "standin: " << kind.stem << ".mesh does not read\n";
                return false;
            }
            std::pair<float, float> anchor;
            picture = renderCraft (craft, { form.side == 1, 0.0f, -0.16f, 0.0f }, width, &anchor, &scale);
            anchorX = anchor.first;
            anchorY = anchor.second;
        }
        else
        {
            // Rebuilds the side names spritegen uses in its file names: variant 1 on side 1
            // becomes "pr".
            const std::string side = std::string (form.variant == 1 ? "p" : "") + (form.side == 0 ? "l" : "r");
            // Tied to the position in craftKindTable: reordering that table would ask for sprites
            // under the wrong finish.
            const std::string finish = form.kind == 6 ? "alu" : "black";
            // Near sprites ignore the computed width and stay at 408, the width spritegen draws,
            // so they are not resampled; far ones are scaled down or up to fit.
            picture = spritePicture (load (std::string (kind.stem) + "_" + finish + "_" + side + "_400.webp"),
                                     load (std::string (kind.stem) + "_" + side + "_400_glow.webp"), form.far == 1 ? width : 408);
            // Sprites have no mesh to take an anchor from, so the picture's centre serves, and its
            // width in pixels stands as the scale.
            anchorX = (float) picture.width / 2;
            anchorY = (float) picture.height / 2;
            scale = (float) picture.width;
        }
        if (picture.width == 0)
        {
            std::cerr << "standin: no picture for " << form.name() << "\n";
            return false;
        }
        // Has to run before encoding, while the pixels are still floats. Far craft are veiled far
        // more than near ones, and kind 3 most.
        haze (picture, form.far == 1 ? (form.kind == 3 ? 0.55f : 0.42f) : 0.12f);
        ok = write (form.name() + ".jpg", encodeJpeg (doubleHeightBytes (picture), picture.width, picture.height * 2, pictureQuality)) && ok;
        // Field order: name, kind, variant, side, far, width, height, anchor x and y, scale, and a
        // constant 0. The height is again the undoubled one.
        layout += "craft " + form.name() + " " + std::to_string (form.kind) + " " + std::to_string (form.variant) + " "
                + std::to_string (form.side) + " " + std::to_string (form.far) + " " + std::to_string (picture.width) + " "
                + std::to_string (picture.height) + " " + formatNumber (anchorX) + " " + formatNumber (anchorY) + " "
                + formatNumber (scale) + " 0\r\n";
    }

    // Written even if an earlier picture failed, but the result is true only when every write
    // succeeded.
    return write ("layout.txt", std::vector<uint8_t> (layout.begin(), layout.end())) && ok;
}

} // namespace lumeral::standin
