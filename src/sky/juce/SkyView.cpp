/*
 * Shows an animated sky drawn with OpenGL, and a still picture whenever the GPU host is not live.
 * When a context arrives, the view checks its capabilities, builds the GL programs and tells the
 * scheduler which craft can be drawn; each frame then steps the world and draws it. A failure at
 * any of these stages, or a GPU judged too slow, goes through refuseWith, which keeps the first
 * reason and asks for a repaint. The mutex guards the parameters, weather source and refusal
 * reason, while the world is stepped outside it.
 */
#include "sky/juce/SkyView.h"

#include "appkit/GpuHost.h"

#include "sky/CraftKinds.h"
#include "sky/PictureDecoding.h"
#include "sky/SkyResources.h"

#include "StillData.h"

#include <cstdio>
#include <cstdlib>

namespace lumeral::sky
{

SkyLogHook skyLogHook = nullptr;

namespace
{
// Decoded once for the whole process: every view shares the still picture.
const juce::Image& stillImage()
{
    // A failed decode is kept too: the image stays invalid for the life of the process, and paint
    // fills with a flat colour instead.
    static const juce::Image image = []
    {
        int size = 0;
        const char* data = stilldata::getNamedResource ("still_webp", size);
        return data != nullptr && size > 0 ? decodePicture (data, static_cast<std::size_t> (size)) : juce::Image();
    }();
    return image;
}

// ARGB: alpha ff is opaque, then red 11, green 13, blue 34, a near-black blue.
constexpr juce::uint32 emptySkyColour = 0xff0b0d22;
} // namespace

SkyView::Environment SkyView::Environment::fromProcess()
{
    Environment e;
    if (const char* debug = std::getenv ("LUMERAL_CRAFT_DEBUG"))
        e.craftDebug = std::string (debug);
    // Only the function's address is stored; contextCreated makes the call, when there is a
    // context to ask about.
    e.probe = &GlCapabilities::ofCurrentContext;
    return e;
}

SkyView::SkyView (const juce::String& viewName, Environment environment) : name (viewName), env (std::move (environment))
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
    still = stillImage();
    gl.setLoader (&loadSkyResource);
    seedCraftScheduler (world.scheduler, static_cast<uint32_t> (juce::Random::getSystemRandom().nextInt()));
    setCraftDebug (world.scheduler, readCraftDebug (env.craftDebug ? env.craftDebug->c_str() : nullptr));
}

SkyView::~SkyView()
{
    // Makes weak references null, so a repaint still queued by refuseWith finds no view.
    masterReference.clear();
}

void SkyView::setSkyParameters (const SkyParameters& p)
{
    const std::lock_guard<std::mutex> guard (lock);
    parameters = p;
}

void SkyView::setWeatherSource (std::function<Weather()> source)
{
    const std::lock_guard<std::mutex> guard (lock);
    weatherSource = std::move (source);
}

std::string SkyView::refusal() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return refusalReason;
}

// Repaints directly, so it belongs on the message thread; the std::string overload posts its
// repaint instead.
void SkyView::refuseWith (const juce::String& reason)
{
    refuseWith (reason.toStdString());
    repaint();
}

void SkyView::refuseWith (const std::string& reason)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Later reasons are dropped, so logging and refuse happen once.
        if (! refusalReason.empty())
            return;
        refusalReason = reason;
    }
    const std::string description = GlCapabilities::ofCurrentContext().contextCurrent ? SkyGl::describeGl() : std::string();
    if (skyLogHook != nullptr)
        skyLogHook (name.toStdString(), description, "the sky: " + reason);
    refuse (juce::String::fromUTF8 (reason.c_str()));
    juce::MessageManager::callAsync ([weak = juce::WeakReference<SkyView> (this)]
                                     {
                                         if (auto* view = weak.get())
                                             view->repaint();
                                     });
}

void SkyView::paint (juce::Graphics& g)
{
    // The pointer is loaded once, so the null test and the call see the same host.
    if (auto* h = host.load(); h != nullptr && h->isLive())
        return;
    if (still.isValid())
        g.drawImage (still, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
    else
        g.fillAll (juce::Colour (emptySkyColour));
}

void SkyView::contextCreated()
{
    const auto capabilities = env.probe ? env.probe() : GlCapabilities::ofCurrentContext();
    if (auto reason = capabilities.refusal(); ! reason.empty())
    {
        refuseWith (reason);
        return;
    }
    if (! gl.build (spoil.load()))
    {
        refuseWith ("its shader did not build \xe2\x80\x94 " + gl.buildLog());
        return;
    }
    {
        const std::lock_guard<std::mutex> guard (lock);
        setWorldTargets (world, parameters);
    }
    gl.loadPictureCraft (&loadSkyResource);
    // Follows the picture loading, so the flags reflect its outcome.
    for (int k = 0; k < craftKindCount; ++k)
        world.scheduler.available[static_cast<std::size_t> (k)] = gl.craftAvailable (k);
    slowness.reset();
}

void SkyView::render (const keldaworks::appkit::GpuFrame& frame)
{
    if (! gl.isBuilt())
        return;

    SkyParameters p;
    Weather weather;
    {
        const std::lock_guard<std::mutex> guard (lock);
        p = parameters;
        // Runs with the lock held, so the source must not call this view's setters or refusal(),
        // which would deadlock. Without a source, the default Weather is used.
        if (weatherSource)
            weather = weatherSource();
    }
    stepWorld (world, p, weather, frame.dt);
    scale.store (frame.scale);

    if (gl.render (world, frame.x, frame.y, frame.width, frame.height, frame.scale) == SkyGl::Frame::targetFailed)
    {
        refuseWith ("its frame buffer could not be made \xe2\x80\x94 " + gl.buildLog());
        return;
    }
    // Frames whose target failed have already returned and are not counted.
    frames.fetch_add (1);

    const double median = gl.gpuMilliseconds();
    gpuMs.store (static_cast<float> (median));
    if (slowness.tooSlow (median, frame.time))
    {
        char text[96];
        // A median of 25 reads "(25.000000 ms a frame)".
        std::snprintf (text, sizeof (text), "this GPU is too slow for it (%f ms a frame)", median);
        refuseWith (std::string (text));
    }
}

void SkyView::contextClosing()
{
    gl.release();
}

} // namespace lumeral::sky
