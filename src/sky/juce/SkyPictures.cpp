/*
 * Draws the sky on the CPU from baked pictures, as a JUCE component driven by a timer. Each tick
 * steps the world, moves the cloud layers along and composes them into a small image; paint then
 * joins a cached background, the craft and the stretched clouds at the physical size. Timer and
 * paint callbacks both come on JUCE's message thread, so the component's state needs no lock; the
 * baked pictures shared between components do, while they are looked up. Tiles, blends and the
 * background are each rebuilt only when their inputs have moved far enough, which keeps a frame
 * cheap.
 */
#include "sky/juce/SkyPictures.h"

#include "sky/CraftPose.h"
#include "sky/PictureLayout.h"
#include "sky/SkyResources.h"
#include "sky/VoiceColours.h"
#include "sky/juce/PictureCompose.h"

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <mutex>

namespace lumeral::sky
{
namespace
{
// Fills the view when there are no pictures, and lies under the ground picture when there are.
constexpr juce::uint32 emptySkyColour = 0xff0b0d22;
// The index of the one layer whose tiles are chosen again when the coverage moves; the others
// follow the tone alone.
constexpr int towers = 1;
constexpr float retileStep = 0.004f;   // how far the tone or amount moves before the tiles are re-chosen
// The reported composing time is the mean of this many frames, renewed once per batch.
constexpr int framesPerAverage = 30;

// How far the layers drift in screen units for one second of motion (the live sky's rates in
// its own drift units, times the width a unit spans in each layer's lobes).
constexpr std::array<double, 3> driftPerSecond { { 0.018, 0.0102, 0.01848 } };

// The sum of the three channel differences. Red moving by 0.002 and blue by 0.001 gives 0.003,
// still under retileStep.
float colourDistance (const SkyColour& a, const SkyColour& b) noexcept
{
    return std::abs (a.r - b.r) + std::abs (a.g - b.g) + std::abs (a.b - b.b);
}

// A linear colour as display bytes in memory order: blue, green, red.
std::array<int, 3> displayBytes (const SkyColour& linear) noexcept
{
    return { pictures::toDisplayByte (linear.b), pictures::toDisplayByte (linear.g), pictures::toDisplayByte (linear.r) };
}

// Holds a pointer into the bitmap data and owns nothing, so it must not outlive `data`.
pictures::FramePixels pixelsOf (juce::Image::BitmapData& data)
{
    return { data.data, data.width, data.height, data.lineStride };
}
} // namespace

// craftDebug stays unset when the variable is missing; the text is copied, since the environment's
// own storage may change.
SkyPictures::Environment SkyPictures::Environment::fromProcess()
{
    Environment e;
    if (const char* debug = std::getenv ("LUMERAL_CRAFT_DEBUG"))
        e.craftDebug = std::string (debug);
    e.loader = &loadPictureResource;
    return e;
}

// Components alive at the same time share one set of pictures. Holding it weakly frees it with its
// last user, and the next call loads it again. The lock is held through the load, so two callers
// cannot both load. While a set is alive, `loader` is not used.
std::shared_ptr<const BakedPictures> SkyPictures::sharedBaked (const PictureLoader& loader)
{
    static std::mutex lock;
    static std::weak_ptr<const BakedPictures> shared;
    const std::lock_guard<std::mutex> guard (lock);
    if (auto alive = shared.lock())
        return alive;
    auto made = std::make_shared<const BakedPictures> (loadBakedPictures (loader));
    shared = made;
    return made;
}

SkyPictures::SkyPictures() : SkyPictures (Environment::fromProcess())
{
}

SkyPictures::SkyPictures (Environment environment) : env (std::move (environment))
{
    baked = sharedBaked (env.loader);
    // paint covers the whole component on either path, so JUCE need not draw what lies behind.
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
    // A random seed gives each component its own run of craft.
    seedCraftScheduler (world.scheduler, static_cast<uint32_t> (juce::Random::getSystemRandom().nextInt()));
    if (const int32_t debug = readCraftDebug (env.craftDebug ? env.craftDebug->c_str() : nullptr); debug != 0)
        setCraftDebug (world.scheduler, debug);
    // Tells the scheduler which craft the loaded pictures can show.
    world.scheduler.available = baked->craftAvailable;
    updateFrameTimer();
}

SkyPictures::~SkyPictures()
{
    // No callback may arrive while the members it uses are being destroyed.
    stopTimer();
}

// An index out of range is clamped to the nearest layer: -1 reads layer 0 and 7 reads layer 2.
const PixelBlock& SkyPictures::blendedTiles (int layer) const noexcept
{
    return layerStates[static_cast<std::size_t> (std::clamp (layer, 0, 2))].blended;
}

double SkyPictures::layerDrift (int layer) const noexcept
{
    return layerStates[static_cast<std::size_t> (std::clamp (layer, 0, 2))].drift;
}

// The value is stored as given; the next tick wraps it into the layer's width.
void SkyPictures::setLayerDrift (int layer, double drift) noexcept
{
    layerStates[static_cast<std::size_t> (std::clamp (layer, 0, 2))].drift = drift;
}

void SkyPictures::resized()
{
    // Dropping the background makes the next paint build it again; the clouds and the frame check
    // their own sizes.
    background = {};
    updateFrameTimer();
}

void SkyPictures::visibilityChanged()
{
    updateFrameTimer();
}

void SkyPictures::parentHierarchyChanged()
{
    updateFrameTimer();
}

// Keeps a slow timer of 250 ms running even while hidden or empty, so the component notices when
// it can draw again. The timer is restarted only for a new interval, because each startTimer call
// begins the wait anew and frequent calls could hold off the tick.
void SkyPictures::updateFrameTimer()
{
    const int rate = isShowing() && getWidth() > 0 && getHeight() > 0 ? framesPerSecond : 4;
    const int interval = 1000 / std::max (rate, 1);
    if (! isTimerRunning() || getTimerInterval() != interval)
        startTimer (interval);
}

void SkyPictures::timerCallback()
{
    updateFrameTimer();
    if (! isShowing() || getWidth() <= 0 || getHeight() <= 0 || ! hasPictures())
        return;
    tick (juce::Time::getMillisecondCounterHiRes() / 1000.0);
}

// Moves the sky on to `now`, in seconds, then composes and asks for a repaint.
void SkyPictures::tick (double now)
{
    if (! hasPictures())
        return;
    // The first tick and a clock that ran backwards count as no time. The cap makes a pause of 3 s
    // move the sky by 0.1 s rather than jump.
    const double dt = (lastTick <= 0.0 || now < lastTick) ? 0.0 : std::min (now - lastTick, 0.1);
    if (lastTick <= 0.0)
        setWorldTargets (world, skyParameters);
    lastTick = now;

    const Weather weather = weatherSource ? weatherSource() : Weather {};
    stepWorld (world, skyParameters, weather, dt);

    const double m = static_cast<double> (world.motion) * dt;
    for (std::size_t i = 0; i < layerStates.size(); ++i)
    {
        // At least 1, because fmod by 0 gives no number.
        const double width = std::max (baked->layers[i].width, 1);
        auto& drift = layerStates[i].drift;
        // With a cloud band of 400, motion 1 and a step of 0.05 s, layer 0 moves 400 * 0.018 *
        // 0.05 = 0.36 pixels. fmod keeps the sign, so -3 on a width of 1000 becomes 997 below.
        drift = std::fmod (drift + baked->cloudBand * driftPerSecond[i] * m, width);
        if (drift < 0.0)
            drift += width;
    }
    const double mod = clampOr (skyParameters.mod, 0.0f, 2.0f, 1.0f);
    // Runs through 0..3, one unit for each of a layer's three billow frames. A mod of 1 gives 0.15
    // / 1.2 = 0.125 per second of motion, a full round in 24 s; a mod of 0 still creeps round in
    // 120 s.
    billowPhase = std::fmod (billowPhase + (mod * 0.12 + 0.03) / 1.2 * m, 3.0);

    const double started = juce::Time::getMillisecondCounterHiRes();
    composeFrame();
    composeSum += juce::Time::getMillisecondCounterHiRes() - started;
    if (++composeCount >= framesPerAverage)
    {
        averageComposeMs = static_cast<float> (composeSum / composeCount);
        composeSum = 0.0;
        composeCount = 0;
    }

    ++frameCount;
    repaint();
}

// For each of the three billow frames, mixes four baked tiles: the two nearest amounts crossed
// with the two nearest tones. The tone and coverage used are remembered, so composeFrame can tell
// when they have moved on.
void SkyPictures::prepareLayerTiles (int i)
{
    const auto& layer = baked->layers[static_cast<std::size_t> (i)];
    auto& state = layerStates[static_cast<std::size_t> (i)];
    const auto tone = pictures::tonePair (world.tone, baked->tones);
    const auto amount = pictures::amountPair (world.coverage, baked->amounts, layer.amountCount);
    const auto weights = pictures::tileWeights (amount, tone);
    for (int b = 0; b < 3; ++b)
        pictures::mixTiles ({ layer.tile (amount.first, tone.first, b), layer.tile (amount.first, tone.second, b),
                              layer.tile (amount.second, tone.first, b), layer.tile (amount.second, tone.second, b) },
                            weights, state.frames[static_cast<std::size_t> (b)]);
    state.tone = world.tone;
    state.amount = world.coverage;
    // A negative phase marks the blended tiles as out of date, so composeFrame blends them again
    // in the same pass.
    state.billowPhase = -1.0f;
}

void SkyPictures::blendBillowFrames (int i)
{
    auto& state = layerStates[static_cast<std::size_t> (i)];
    pictures::blendBillow (state.frames, billowPhase, state.blended);
    // Stored as float; composeFrame narrows the running phase in the same way before comparing, or
    // the two would rarely be equal.
    state.billowPhase = static_cast<float> (billowPhase);
}

// Composes the three layers in the baked band's own height rather than the screen's, so the cost
// depends on the view's shape and not on its resolution.
void SkyPictures::composeFrame()
{
    if (! hasPictures())
        return;
    const int H = std::max (baked->cloudBand, 1);
    // Keeps the view's proportions: a band 300 high for an 800 by 400 component gives a width of
    // 600.
    const int W = std::max (1, static_cast<int> (std::lround (static_cast<double> (getWidth()) * H / std::max (1, getHeight()))));
    if (! clouds.isValid() || clouds.getWidth() != W || clouds.getHeight() != H)
        clouds = juce::Image (juce::Image::ARGB, W, H, true, juce::SoftwareImageType());

    ++composeCounter;
    for (int i = 0; i < 3; ++i)
    {
        const auto& state = layerStates[static_cast<std::size_t> (i)];
        const bool toneMoved = std::abs (state.tone - world.tone) > retileStep;
        const bool amountMoved = i == towers && std::abs (state.amount - world.coverage) > retileStep;
        // The empty test catches the first frame, when no tiles have been mixed yet.
        if (state.frames[0].empty() || toneMoved || amountMoved)
            prepareLayerTiles (i);
        // Billows change slowly, so they are blended on every third frame, or at once after new
        // tiles.
        if (state.billowPhase < 0.0f || (composeCounter % 3 == 0 && state.billowPhase != static_cast<float> (billowPhase)))
            blendBillowFrames (i);
    }

    const auto sunColumns = pictures::sunColumnWeights (W, H);
    pictures::LayerLights lights;
    // The lights are whole-number weights for the pixel loops, with 256 standing for 1.0, and 128
    // for the dawn. With bShown at 1 and voiceBLevel at 0, bWeight is 256 * 0.3, rounded to 77.
    lights.tintA = displayBytes (world.tintA);
    lights.tintB = displayBytes (world.tintB);
    lights.dawn128 = { static_cast<int> (std::lround (128.0 * world.dawn.b)), static_cast<int> (std::lround (128.0 * world.dawn.g)),
                       static_cast<int> (std::lround (128.0 * world.dawn.r)) };
    lights.feedbackWeight = static_cast<int> (std::lround (256.0 * world.feedbackLevel));
    lights.bWeight = static_cast<int> (std::lround (256.0 * world.bShown * (0.3 + 0.7 * world.voiceBLevel)));
    // A pointer to the local above, so the lights must not be used after this call.
    lights.sunColumns = &sunColumns;
    // A density of 0.5 gives 0.675, and the clamp keeps extreme densities within 0.2..1.15.
    const double densityGain = std::clamp (0.35 + 0.65 * world.density, 0.2, 1.15);
    const int lightWeight = static_cast<int> (std::lround (256.0 * (0.6 + 0.4 * world.light)));

    juce::Image::BitmapData data (clouds, juce::Image::BitmapData::readWrite);
    const auto cloudPixels = pixelsOf (data);
    // The image is reused from frame to frame, so it is cleared to transparent first. Only the
    // pixels' own bytes are touched, not any padding at the end of a row.
    for (int y = 0; y < cloudPixels.height; ++y)
        std::fill (cloudPixels.row (y), cloudPixels.row (y) + 4 * cloudPixels.width, uint8_t { 0 });

    for (int i = 0; i < 3; ++i)
    {
        // Layer 0 also follows the mix. At a mix of 0.35 the factor is 0.96 / 0.96 = 1, and it has
        // the same gain as the other layers.
        const double gain = i == 0 ? (0.75 + 0.6 * world.mix) * densityGain / 0.96 : densityGain;
        lights.alphaWeight = static_cast<int> (std::lround (256.0 * gain));
        // The product of two weights carries 256 twice, and the shift takes one out: 256 and 154
        // give 154.
        lights.colourWeight = (lights.alphaWeight * lightWeight) >> 8;
        const auto& state = layerStates[static_cast<std::size_t> (i)];
        pictures::composeLayer (cloudPixels, baked->layers[static_cast<std::size_t> (i)], state.blended, state.drift, lights);
    }
    // These two work on the finished clouds, so they must follow the last layer.
    pictures::clearBand (cloudPixels, world.clearBand);
    pictures::flash (cloudPixels, world.flash, world.flashX, world.flashY, displayBytes (world.flashTint));
}

// Draws the parts that seldom change, ground, dawn and planet, once at the physical size, so that
// paint can copy them.
void SkyPictures::buildBackground (int w, int h)
{
    background = juce::Image (juce::Image::RGB, w, h, false, juce::SoftwareImageType());
    juce::Graphics g (background);
    g.fillAll (juce::Colour (emptySkyColour));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // Scaled by height alone; any width the ground does not reach keeps the fill colour.
    const float s = static_cast<float> (h) / static_cast<float> (std::max (baked->ground.getHeight(), 1));
    g.drawImageTransformed (baked->ground, juce::AffineTransform::scale (s));

    // The dawn's light, recoloured toward the world's dawn (the octave's orange gives the picture
    // back as it is), with alpha 0 so that drawing it adds its light to the ground.
    const auto& dawn = world.dawn;
    // In the order blue, green, red, like the bytes it multiplies. A green of 69/255 gives a gain
    // of 0.5, and red needs no divisor because its reference is 1.
    const std::array<double, 3> gain { { dawn.b / (61.0 / 255.0), dawn.g / (138.0 / 255.0), dawn.r } };
    juce::Image light (juce::Image::ARGB, baked->dawnWidth, baked->dawnHeight, true, juce::SoftwareImageType());
    {
        // The block ends this access before the image is drawn below.
        juce::Image::BitmapData out (light, juce::Image::BitmapData::writeOnly);
        const uint8_t* in = baked->dawnPixels.data();
        for (int y = 0; y < baked->dawnHeight; ++y)
        {
            uint8_t* p = out.getLinePointer (y);
            for (int x = 0; x < baked->dawnWidth; ++x, p += 4, in += 4)
            {
                // Gains above 1 can pass 255, which would wrap round in a byte, so the result is
                // capped.
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t> (std::min (std::lround (in[c] * gain[static_cast<std::size_t> (c)]), 255l));
                p[3] = 0;
            }
        }
    }
    g.drawImage (light, juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (w), static_cast<float> (h)));
    // paint measures from this colour to decide when the background is too old.
    backgroundDawn = dawn;

    // Moves the planet's own centre point to the origin before scaling, so that point lands 63%
    // across and 57% down: at (630, 285) in a 1000 by 500 view.
    g.drawImageTransformed (baked->planet, juce::AffineTransform::translation (-baked->planetX, -baked->planetY)
                                               .scaled (s)
                                               .translated (0.63f * static_cast<float> (w), 0.57f * static_cast<float> (h)));
    ++backgroundCount;
}

void SkyPictures::drawCraft (juce::Graphics& g) const
{
    const auto pose = craftPose (world.scheduler);
    // Written as a negated comparison so that a fade that is not a number is turned away too.
    if (! pose.flying || ! (pose.fade > 0.0f))
        return;
    const auto& f = pose.flight;
    const int side = f.side ? 1 : 0;
    auto found = baked->craftPictures.find (craftPictureKey (f.kind, f.variant, side, f.far ? 1 : 0));
    // A near craft without a picture of its own is shown with the far one; for a far craft this
    // repeats the same search.
    if (found == baked->craftPictures.end())
        found = baked->craftPictures.find (craftPictureKey (f.kind, f.variant, side, 1));
    if (found == baked->craftPictures.end())
        return;
    const auto& picture = found->second;
    const float width = static_cast<float> (getWidth()), height = static_cast<float> (getHeight());
    // The order matters: the anchor goes to the origin first, so that turning and scaling happen
    // about it. The pose's y counts upwards and the screen's downwards, so 0.25 in a height of 400
    // lands at 300.
    const auto placed = juce::AffineTransform::translation (-picture.anchorX, -picture.anchorY)
                            .rotated (picture.turn - pose.bank)
                            .scaled (width * pose.size / picture.scale)
                            .translated (width * pose.x, (1.0f - pose.y) * height);
    g.setOpacity (std::clamp (pose.fade, 0.0f, 1.0f));
    g.drawImageTransformed (picture.image, placed);
    g.setOpacity (1.0f);
}

// Draws from the state the last tick left and does not step the world, so extra repaints do not
// speed up the sky.
void SkyPictures::paint (juce::Graphics& g)
{
    if (! hasPictures())
    {
        g.fillAll (juce::Colour (emptySkyColour));
        return;
    }
    // Works in physical pixels to stay sharp on dense screens: a width of 400 at a scale of 2
    // gives 800.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int pw = std::max (1, juce::roundToInt (static_cast<float> (getWidth()) * scale));
    const int ph = std::max (1, juce::roundToInt (static_cast<float> (getHeight()) * scale));
    const SkyColour target = dawnColour (skyParameters.intervalA);

    const float moved = colourDistance (world.dawn, backgroundDawn);
    // While the dawn is moving, the costly background is rebuilt on every fourth frame at most.
    // Once the dawn is within one step of its target the frame count no longer matters, so the
    // final colour is not left waiting.
    const bool follow = moved > retileStep && (frameCount % 4 == 0 || colourDistance (world.dawn, target) <= retileStep);
    if (! background.isValid() || background.getWidth() != pw || background.getHeight() != ph || follow)
        buildBackground (pw, ph);

    // The frame at the physical size: the background, the craft over it, the clouds stretched
    // over both with bilinear filtering; then drawn in one piece.
    if (! frame.isValid() || frame.getWidth() != pw || frame.getHeight() != ph)
        frame = juce::Image (juce::Image::RGB, pw, ph, false, juce::SoftwareImageType());
    {
        const juce::Image::BitmapData from (background, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (frame, juce::Image::BitmapData::writeOnly);
        // Copied row by row, because the two images may pad their rows differently.
        for (int y = 0; y < ph; ++y)
            std::memcpy (to.getLinePointer (y), from.getLinePointer (y), static_cast<std::size_t> (pw * to.pixelStride));
    }
    {
        juce::Graphics onFrame (frame);
        // Lets drawCraft keep working in the component's logical units.
        onFrame.addTransform (juce::AffineTransform::scale (static_cast<float> (pw) / static_cast<float> (std::max (getWidth(), 1)),
                                                            static_cast<float> (ph) / static_cast<float> (std::max (getHeight(), 1))));
        drawCraft (onFrame);
    }
    // There are no clouds until the first tick has composed them; until then the background and
    // the craft are shown alone.
    if (clouds.isValid())
    {
        const juce::Image::BitmapData to (frame, juce::Image::BitmapData::readWrite);
        pictures::stretchOver (to, clouds);
    }
    g.drawImage (frame, getLocalBounds().toFloat());
}

} // namespace lumeral::sky
