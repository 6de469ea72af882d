#pragma once

#include "sky/SkyParameters.h"
#include "sky/SkyWorld.h"
#include "sky/Weather.h"
#include "sky/juce/BakedPictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lumeral::sky
{

/** The sky without GL: the same scene as the live sky, composed on the message thread from
    pictures the live sky's renderer baked ahead of time. The ground, the dawn's light and the
    planet make a background picture; three cloud layers are blended from tiles of three tones,
    amounts and billow frames, drift, glow with the voices and the sun, open round the planet and
    flash while frozen; a crossing craft is drawn from its own picture. The editor assigns
    `skyParameters` and `weatherSource` directly, asks `hasPictures`, and reads `frameCount` and
    `averageComposeMs` for its status line. Message thread only. */
class SkyPictures : public juce::Component, private juce::Timer
{
public:
    /** What the picture sky takes from the process around it, read once when it is made. */
    struct Environment
    {
        std::optional<std::string> craftDebug;   // LUMERAL_CRAFT_DEBUG; none when unset
        PictureLoader loader;                    // where the picture set is read from

        static Environment fromProcess();
    };

    SkyPictures();
    explicit SkyPictures (Environment environment);
    ~SkyPictures() override;

    /** The set every picture sky alive at once shares: made with `loader` when none is alive,
        freed with the last picture sky that holds it. */
    static std::shared_ptr<const BakedPictures> sharedBaked (const PictureLoader& loader);

    /** Whether the shared set is usable; without it the view paints a plain colour. */
    bool hasPictures() const noexcept { return baked != nullptr && baked->ok; }

    SkyParameters skyParameters;
    std::function<Weather()> weatherSource;

    int framesPerSecond = 30;
    int frameCount = 0;
    float averageComposeMs = -1.0f;   // the mean over the last 30 frames; -1 until measured

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** (Re)starts the frame timer at 33 ms while showing with a size, else at 250 ms. */
    void updateFrameTimer();
    /** The frame timer's interval in milliseconds (0 while stopped). */
    int frameInterval() const noexcept { return isTimerRunning() ? getTimerInterval() : 0; }

    /** One frame as the timer makes it while showing, at the time `nowSeconds`: the world
        steps, the layers drift and the cloud frame is composed. */
    void tick (double nowSeconds);
    /** Composes the cloud frame from the world as it stands (timed into `averageComposeMs`). */
    void composeFrame();

    // For tests and the benchmark.
    SkyWorld world;
    const BakedPictures* pictureSet() const noexcept { return baked.get(); }
    const juce::Image& cloudFrame() const noexcept { return clouds; }
    const juce::Image& backgroundPicture() const noexcept { return background; }
    int backgroundBuilds() const noexcept { return backgroundCount; }
    /** The tiles' blend the layer (0 veils, 1 towers, 2 bank) shows now. */
    const PixelBlock& blendedTiles (int layer) const noexcept;
    double layerDrift (int layer) const noexcept;
    void setLayerDrift (int layer, double drift) noexcept;
    double billowPhase = 0.0;   // which billow frames are blended, and how far (0..3)

private:
    struct LayerState
    {
        std::array<PixelBlock, 3> frames;   // the tiles of the current tone and amount, per billow frame
        PixelBlock blended;                 // the current blend of two billow frames
        float tone = -1.0f, amount = -1.0f, billowPhase = -1.0f;
        double drift = 0.0;
    };

    void timerCallback() override;
    void prepareLayerTiles (int layer);
    void blendBillowFrames (int layer);
    void buildBackground (int width, int height);
    void drawCraft (juce::Graphics& g) const;

    std::shared_ptr<const BakedPictures> baked;
    const Environment env;
    double lastTick = 0.0;
    double composeSum = 0.0;
    int composeCount = 0;
    std::array<LayerState, 3> layerStates;
    int composeCounter = 0;
    juce::Image clouds;
    juce::Image background;
    juce::Image frame;   // what paint shows: the background, the craft and the clouds, physical size
    SkyColour backgroundDawn { -1.0f, -1.0f, -1.0f };
    int backgroundCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkyPictures)
};

} // namespace lumeral::sky
