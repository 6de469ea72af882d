#pragma once

#include "appkit/GpuScene.h"
#include "sky/SkyParameters.h"
#include "sky/SkyWorld.h"
#include "sky/Weather.h"
#include "sky/juce/GlCapabilities.h"
#include "sky/juce/GpuTimes.h"
#include "sky/juce/SkyGl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace lumeral::sky
{

/** Receives every refusal of a live sky: the view's name, the GL's description and the message.
    Null unless a host of this code sets it. */
using SkyLogHook = void (*) (const std::string& name, const std::string& glDescription, const std::string& message);
extern SkyLogHook skyLogHook;

/** The live, OpenGL-drawn sky behind the editor's controls: a component the editor places and
    sizes (it takes no clicks, and paints a still picture whenever the GPU host does not draw),
    and the GPU host's scene, which steps the sky's world and draws it on the GL thread. It gives
    up with one sentence when the GL cannot carry it: no shaders, a shader that does not build, a
    frame buffer that cannot be made, or a GPU over 25 ms a frame for more than 5 s. */
class SkyView : public juce::Component, public keldaworks::appkit::GpuScene
{
public:
    /** What the view takes from the process around it, read once here. */
    struct Environment
    {
        std::optional<std::string> craftDebug;   // LUMERAL_CRAFT_DEBUG; none when unset
        std::function<GlCapabilities()> probe;   // what the GL offers, asked on the GL thread

        static Environment fromProcess();
    };

    explicit SkyView (const juce::String& name, Environment environment = Environment::fromProcess());
    ~SkyView() override;

    // Message thread.
    void setSkyParameters (const SkyParameters& parameters);
    void setWeatherSource (std::function<Weather()> source);
    /** The first refusal's reason; empty while the sky may run. */
    std::string refusal() const;
    /** Repaints the view once the reason is handed on, so the still picture shows. */
    void refuseWith (const juce::String& reason);
    /** Any thread: gives up with the reason; only the first reason of a view counts. */
    void refuseWith (const std::string& reason);

    void paint (juce::Graphics& g) override;

    // The GPU host's scene, on the GL thread.
    void contextCreated() override;
    void render (const keldaworks::appkit::GpuFrame& frame) override;
    void contextClosing() override;

    /** Set before the GL context starts: the shader build then fails on purpose. */
    std::atomic<bool> spoil { false };
    /** Frames drawn, the median GPU time of recent frames (-1: none) and the last frame's scale,
        for the editor's status line. */
    std::atomic<int> frames { 0 };
    std::atomic<float> gpuMs { -1.0f };
    std::atomic<float> scale { 1.0f };

    const juce::Image& stillPicture() const noexcept { return still; }

    /** GL thread, for tests and the editor's diagnostics: the renderer and the world it draws. */
    const SkyGl& renderer() const noexcept { return gl; }
    const SkyWorld& skyWorld() const noexcept { return world; }

private:
    const juce::String name;
    juce::Image still;
    mutable std::mutex lock;
    SkyParameters parameters;
    std::function<Weather()> weatherSource;
    std::string refusalReason;
    const Environment env;

    SkyGl gl;
    SkyWorld world;
    SlownessWatch slowness;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SkyView)
    JUCE_DECLARE_NON_COPYABLE (SkyView)
};

} // namespace lumeral::sky
