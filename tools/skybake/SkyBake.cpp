#include "SkyBake.h"

#include "PictureFiles.h"
#include "TileWrap.h"

#include "sky/CraftKinds.h"
#include "sky/SkyWorld.h"
#include "sky/juce/BakedPictures.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace lumeral::skybake
{
namespace
{
constexpr int tileQuality = 84, lightQuality = 84, groundQuality = 90, craftQuality = 88;
constexpr float stillQuality = 82.0f;
constexpr int sunBeneath = 1, sunFar = 2;
constexpr float lifePhase = 2.2f;   // the puffs' life the tiles hold still at

// The octave's dawn, which the sun picture is divided by (the picture sky multiplies it back by
// the world's dawn): channel x 128, red, green, blue.
constexpr std::array<float, 3> dawn128 { { 128.0f, 69.0f, 31.0f } };

using Clock = std::chrono::steady_clock;

double secondsSince (Clock::time_point start)
{
    return std::chrono::duration<double> (Clock::now() - start).count();
}

sky::SkyFrameValues defaultValues()
{
    const sky::SkyWorld world;
    auto v = sky::frameValuesOf (world);
    v.life = lifePhase;
    return v;
}

float smoothstep01 (float x) noexcept
{
    x = std::clamp (x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// The sky as a tile of layer `layer` holds it: the tone, the amount (the towers'), the billow
// frame (a third of a turn of the billowing from one to the next, so three frames make the whole
// turn; the lobes stay where they are, or two frames blended would show both places).
sky::SkyFrameValues tileValues (const BakePlan& plan, int layer, int a, int t, int b)
{
    auto v = defaultValues();
    v.tone = plan.tones[static_cast<std::size_t> (t)];
    if (layer == 1)
    {
        const float amount = plan.amounts[static_cast<std::size_t> (a)];
        v.coverage = amount;
        v.colourRise = 0.42f + 0.5f * amount;
        v.roseTops = smoothstep01 ((amount - 0.5f) / 0.45f);
    }
    v.billow = static_cast<float> (b) / 3.0f;
    return v;
}

// The light one rendering adds to another, per channel (`grey`: their mean in all three).
FloatPicture difference (const FloatPicture& with, const FloatPicture& without, bool grey, const std::array<float, 3>& gain)
{
    auto out = FloatPicture::blank (with.width, with.height);
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
        {
            const float* a = with.at (x, y);
            const float* b = without.at (x, y);
            float* o = out.at (x, y);
            if (grey)
            {
                const float m = std::max (0.0f, ((a[0] - b[0]) + (a[1] - b[1]) + (a[2] - b[2])) / 3.0f);
                o[0] = o[1] = o[2] = m;
            }
            else
                for (int c = 0; c < 3; ++c)
                    o[c] = std::max (0.0f, a[c] - b[c]) * gain[static_cast<std::size_t> (c)];
            o[3] = 1.0f;
        }
    return out;
}

// Each channel the median of its 5 x 5 neighbourhood: the dawn's light is a smooth profile, and
// the stars of the two renderings it comes from do not cancel exactly under the display curve.
FloatPicture median5 (const FloatPicture& in)
{
    auto out = in;
    std::array<float, 25> window {};
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            for (int c = 0; c < 3; ++c)
            {
                std::size_t n = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        window[n++] = in.at (std::clamp (x + dx, 0, in.width - 1), std::clamp (y + dy, 0, in.height - 1))[c];
                std::nth_element (window.begin(), window.begin() + 12, window.end());
                out.at (x, y)[c] = window[12];
            }
    return out;
}

class Baker
{
public:
    Baker (const BakePlan& p, BakeRenderer& r, const juce::File& folder, const Report& rep)
        : plan (p), renderer (r), pictures (folder), report (rep)
    {
    }

    bool write (const std::string& name, const std::vector<uint8_t>& bytes)
    {
        if (writeFile (pictures.getChildFile (name), bytes))
            return true;
        report ("skybake: " + name + " could not be written");
        return false;
    }

    bool ground()
    {
        auto black = defaultValues();
        black.dawn = { 0.0f, 0.0f, 0.0f };
        const auto g = renderer.composite (black, 1, plan.groundWidth, plan.groundHeight, 0, 0, plan.groundWidth, plan.groundHeight);
        // The dawn's light alone: the ground at the octave's dawn less the ground with none.
        const auto lit = renderer.composite (defaultValues(), 1, plan.dawnWidth, plan.dawnHeight, 0, 0, plan.dawnWidth, plan.dawnHeight);
        const auto dark = renderer.composite (black, 1, plan.dawnWidth, plan.dawnHeight, 0, 0, plan.dawnWidth, plan.dawnHeight);
        return write ("ground.jpg", colourJpeg (g, groundQuality))
               && write ("dawn.jpg", colourJpeg (median5 (difference (lit, dark, false, { 1.0f, 1.0f, 1.0f })), groundQuality));
    }

    bool planet()
    {
        const auto v = defaultValues();
        const auto crop = [&] (int mode)
        {
            return renderer.composite (v, mode, plan.groundWidth, plan.groundHeight, plan.planetLeft, plan.planetTop, plan.planetWidth,
                                       plan.planetHeight);
        };
        const auto alone = crop (2), whole = crop (0), under = crop (1);
        // What the planet must add over the ground to give the whole sky: the whole less the
        // ground it covers, so its halo and its haze come out as the live sky draws them.
        auto picture = FloatPicture::blank (plan.planetWidth, plan.planetHeight);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
            {
                const float a = alone.at (x, y)[3];
                float* p = picture.at (x, y);
                for (int c = 0; c < 3; ++c)
                    p[c] = std::max (0.0f, whole.at (x, y)[c] - under.at (x, y)[c] * (1.0f - a));
                p[3] = a;
            }
        return write ("planet.jpg", doubleHeightJpeg (picture, plan.planetHeight, groundQuality));
    }

    // A layer's strip, a tile and its overlap wide, from the column `start` of the sky.
    FloatPicture strip (const sky::SkyFrameValues& v, int layer, int sun, int extra = 0)
    {
        const auto& band = plan.layers[static_cast<std::size_t> (layer)];
        const auto whole = renderer.cloudLayer (v, layer + 1, sun, start + band.width + plan.overlap + extra, plan.cloudBand);
        return columnsOf (rowsOf (whole, band.top, band.bottom - band.top), start, band.width + plan.overlap + extra);
    }

    // Where the layer's tiles start: the place, within a search of one overlap's reach, whose
    // two ends a tile apart look most alike, so the seam crosses the least difference.
    void chooseStart (int i, const sky::SkyFrameValues& v)
    {
        const auto& band = plan.layers[static_cast<std::size_t> (i)];
        const int reach = 2 * plan.overlap, step = std::max (1, plan.overlap / 40);
        start = 0;
        const auto wide = strip (v, i, sunFar, reach);
        double best = -1.0;
        int bestStart = 0;
        for (int o = 0; o <= reach; o += step)
        {
            const double cost = seamCost (columnsOf (wide, o, band.width + plan.overlap), band.width, plan.overlap);
            if (best < 0.0 || cost < best)
            {
                best = cost;
                bestStart = o;
            }
        }
        start = bestStart;
    }

    bool layer (int i)
    {
        const auto& band = plan.layers[static_cast<std::size_t> (i)];
        const int amounts = i == 1 ? 3 : 1;
        chooseStart (i, tileValues (plan, i, amounts == 3 ? 1 : 0, 1, 0));
        std::vector<FloatPicture> tiles;
        for (int a = 0; a < amounts; ++a)
            for (int t = 0; t < 3; ++t)
                for (int b = 0; b < 3; ++b)
                    tiles.push_back (strip (tileValues (plan, i, a, t, b), i, sunFar));

        // The lights, from the tiles of the middle tone. A layer's lights serve all its amounts, so
        // the towers keep only the light the middle and the top amount share: a rim of the
        // middle amount's towers would otherwise glow inside the taller towers of the top one.
        std::vector<std::pair<std::string, FloatPicture>> lights;
        const std::vector<int> sources = amounts == 3 ? std::vector<int> { 1, 2 } : std::vector<int> { 0 };
        const auto shared = [&] (const std::function<FloatPicture (const sky::SkyFrameValues&)>& lightOf)
        {
            FloatPicture light;
            for (const int a : sources)
            {
                const auto one = lightOf (tileValues (plan, i, a, 1, 0));
                if (light.rgba.empty())
                    light = one;
                else
                    for (std::size_t k = 0; k < light.rgba.size(); ++k)
                        light.rgba[k] = std::min (light.rgba[k], one.rgba[k]);
            }
            return light;
        };
        lights.emplace_back ("_glowA.jpg", shared ([&] (const sky::SkyFrameValues& v)
        {
            auto quiet = v, loud = v;
            quiet.tintA = loud.tintA = { 1.0f, 1.0f, 1.0f };
            quiet.feedbackLevel = 0.0f;
            loud.feedbackLevel = 1.0f;
            return difference (strip (loud, i, sunFar), strip (quiet, i, sunFar), true, {});
        }));
        if (i > 0)
        {
            lights.emplace_back ("_glowB.jpg", shared ([&] (const sky::SkyFrameValues& v)
            {
                auto quiet = v, loud = v;
                quiet.tintB = loud.tintB = { 1.0f, 1.0f, 1.0f };
                quiet.bShown = 0.0f;
                loud.bShown = 1.0f;
                loud.voiceBLevel = 1.0f;
                return difference (strip (loud, i, sunFar), strip (quiet, i, sunFar), true, {});
            }));
            std::array<float, 3> gain {};
            for (std::size_t c = 0; c < 3; ++c)
                gain[c] = 256.0f / dawn128[c];
            lights.emplace_back ("_sun.jpg", shared ([&] (const sky::SkyFrameValues& v)
            {
                return difference (strip (v, i, sunBeneath), strip (v, i, sunFar), false, gain);
            }));
        }

        std::vector<const FloatPicture*> all;
        for (const auto& t : tiles)
            all.push_back (&t);
        const auto seam = findSeam (all, band.width, plan.overlap);

        std::size_t index = 0;
        for (int a = 0; a < amounts; ++a)
            for (int t = 0; t < 3; ++t)
                for (int b = 0; b < 3; ++b)
                {
                    const auto tile = wrapStrip (tiles[index++], seam, band.width);
                    if (! write (sky::tileFileName (i, a, t, b), doubleHeightJpeg (tile, band.bottom - band.top, tileQuality)))
                        return false;
                }
        for (const auto& [suffix, light] : lights)
            if (! write (sky::layoutLayerNames[static_cast<std::size_t> (i)] + suffix, colourJpeg (wrapStrip (light, seam, band.width), lightQuality)))
                return false;
        return true;
    }

    bool crafts()
    {
        const auto v = defaultValues();
        for (const auto& shot : plan.crafts)
        {
            const auto picture = renderer.craft (v, shot, plan.craftViewWidth, plan.craftViewHeight);
            if (picture.width != shot.frame.width || picture.height != shot.frame.height)
            {
                report ("skybake: " + shot.name + " was not drawn");
                return false;
            }
            if (! write (shot.name + ".jpg", doubleHeightJpeg (picture, shot.height, craftQuality)))
                return false;
        }
        return true;
    }

    bool still (const juce::File& file)
    {
        // A calm dusk with the voices murmuring and a caravan far off.
        auto v = defaultValues();
        v.feedbackLevel = 0.45f;
        v.wetLevel = 0.5f;
        v.inputLevel = 0.3f;
        v.billow = 0.6f;
        v.life = 2.2f;
        sky::CraftPose caravan;
        caravan.flying = true;
        caravan.flight.kind = 0;
        caravan.flight.side = true;
        caravan.flight.far = true;
        caravan.flight.turn = -0.18f;
        caravan.x = 0.3f;
        caravan.y = 0.66f;
        caravan.size = sky::craftKindTable[0].farSize;
        caravan.haze = 0.42f;
        caravan.clock = 7.0;
        const auto frame = renderer.frame (v, &caravan, plan.stillWidth, plan.stillHeight);
        return writeFile (file, colourWebP (frame, stillQuality)) || (report ("skybake: the still could not be written"), false);
    }

private:
    const BakePlan& plan;
    BakeRenderer& renderer;
    juce::File pictures;
    const Report& report;
    int start = 0;   // the sky's column the current layer's strips start at
};
} // namespace

bool bakeSet (const BakePlan& plan, BakeRenderer& renderer, const juce::File& pictures, const juce::File& still, const Report& report)
{
    pictures.createDirectory();
    Baker baker (plan, renderer, pictures, report);
    const auto step = [&] (const char* what, const std::function<bool()>& run)
    {
        const auto start = Clock::now();
        const bool done = run();
        report (std::string ("skybake: ") + what + " in " + juce::String (secondsSince (start), 2).toStdString() + " s");
        return done;
    };
    const bool ok = step ("the ground, the dawn", [&] { return baker.ground(); })
                    && step ("the planet", [&] { return baker.planet(); })
                    && step ("the veils", [&] { return baker.layer (0); })
                    && step ("the towers", [&] { return baker.layer (1); })
                    && step ("the bank", [&] { return baker.layer (2); })
                    && step ("the craft", [&] { return baker.crafts(); })
                    && step ("the still", [&] { return baker.still (still); });
    if (! ok)
        return false;
    return writeFile (pictures.getChildFile ("layout.txt"),
                      [&] { const auto t = layoutText (plan); return std::vector<uint8_t> (t.begin(), t.end()); }());
}

} // namespace lumeral::skybake
