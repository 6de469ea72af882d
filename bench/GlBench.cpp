// The GPU host at full pace on a face of 1360x765, and the component layer's cost to paint and
// upload the whole face or one knob's rectangle. Prints its figures; judges nothing.
//
//     bench_gl [--seconds 3]
#include "appkit/GlComponentLayer.h"
#include "appkit/GpuHost.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

using namespace keldaworks::appkit;

namespace
{
// Something like a knob: a shaded disc, an arc and a caption, so painting costs what a control does.
struct KnobLike : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        // For a 96x120 knob this is 84x108. Trimming 20 off the bottom leaves a disc 88 high,
        // whose centre is the arc's too (10 above the middle), and 4 pixels between it and the
        // 16-pixel caption.
        const auto r = getLocalBounds().toFloat().reduced (6.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3a52), r.getTopLeft(), juce::Colour (0xff15151f),
                                                 r.getBottomRight(), false));
        g.fillEllipse (r.withTrimmedBottom (20.0f));
        juce::Path arc;
        arc.addCentredArc (r.getCentreX(), r.getCentreY() - 10.0f, r.getWidth() * 0.45f, r.getWidth() * 0.45f, 0.0f,
                           -2.4f, 1.1f, true);
        g.setColour (juce::Colour (0xff9778ff));
        g.strokePath (arc, juce::PathStrokeType (3.0f));
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.drawText ("DECAY", r.withTop (r.getBottom() - 16.0f), juce::Justification::centred);
    }
};

// Two rows of seven knobs, 180 apart. The last column ends at 60 + 6 * 180 + 96 = 1236 and the
// lower row at 600 + 120 = 720, so all of them lie inside the face.
struct Face : juce::Component
{
    Face()
    {
        for (int i = 0; i < 14; ++i)
        {
            auto& knob = *knobs.add (new KnobLike());
            addAndMakeVisible (knob);
            knob.setBounds (60 + (i % 7) * 180, i < 7 ? 420 : 600, 96, 120);
        }
        setSize (1360, 765);
    }
    juce::OwnedArray<KnobLike> knobs;
};

struct CountingScene : GpuScene
{
    // Atomic, so the count can be read on one thread while another renders.
    std::atomic<int> frames { 0 };
    void contextCreated() override {}
    void render (const GpuFrame& frame) override
    {
        using namespace juce::gl;
        // glClear ignores the viewport, so the scissor is what keeps the clear inside the frame's
        // rectangle. It is switched off again so that it does not clip what is drawn next.
        glEnable (GL_SCISSOR_TEST);
        glScissor (frame.x, frame.y, frame.width, frame.height);
        glClearColor (0.1f, 0.12f, 0.3f, 1.0f);
        glClear (GL_COLOR_BUFFER_BIT);
        glDisable (GL_SCISSOR_TEST);
        ++frames;
    }
    void contextClosing() override {}
};

// Composites a component layer and times the GL side of it (upload and quad) frame by frame.
struct LayerRenderer : juce::OpenGLRenderer
{
    explicit LayerRenderer (juce::OpenGLContext& c) : context (c) {}
    void newOpenGLContextCreated() override {}
    void renderOpenGL() override
    {
        juce::OpenGLHelpers::clear (juce::Colours::black);
        GLint viewport[4] {};
        juce::gl::glGetIntegerv (juce::gl::GL_VIEWPORT, viewport);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        layer.composite (context, viewport[2], viewport[3]);
        // GL only queues commands; without waiting for them here, the time would cover little more
        // than handing them over.
        juce::gl::glFinish();
        // JUCE renders on a thread of its own, while measureLayer clears and copies these times on
        // the message thread.
        const std::lock_guard<std::mutex> lock (timesLock);
        glTimes.push_back (juce::Time::getMillisecondCounterHiRes() - start);
    }
    // GL objects can only be freed while their context is active, which it still is in this
    // callback.
    void openGLContextClosing() override { layer.releaseGl(); }

    juce::OpenGLContext& context;
    GlComponentLayer layer;
    std::mutex timesLock;
    std::vector<double> glTimes;
};

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values: index 15 of 30. No values give -1.
double median (std::vector<double> v)
{
    if (v.empty())
        return -1.0;
    std::sort (v.begin(), v.end());
    return v[v.size() / 2];
}

// Waits with the message loop running, so windows, timers and repaints go on being served; a plain
// sleep would hold them up.
void pump (double seconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) (seconds * 1000.0));
}

void showAtOrigin (juce::Component& c)
{
    c.setTopLeftPosition (0, 0);
    c.addToDesktop (0);
    c.setVisible (true);
    pump (0.3);
}

void measureFrameRate (double seconds)
{
    Face face;
    showAtOrigin (face);

    const auto folder = juce::File::createTempFile ("bench-gl");
    folder.createDirectory();
    GpuHost host ({ "Tallowmere", "Lumeral", "0.1.5", folder, 3, 3000, juce::Colour (0xff101019), 120 });
    host.guard().setMode (GlGuard::live); // a software renderer here
    CountingScene scene;
    if (! host.attach (face, scene, nullptr))
    {
        std::printf ("gl: the host would not attach\n");
        return;
    }
    pump (1.0); // the first frames compile and settle
    // Frames of the warm-up are left out by subtraction: 130 before and 490 after 3 s make 360
    // frames, or 120 per second. The time is measured too, as the loop may run past what was
    // asked.
    const int before = scene.frames.load();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    pump (seconds);
    const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    const int frames = scene.frames.load() - before;
    // Detached while the scene still exists: it is declared after the host and so would be
    // destroyed before it.
    host.detach();
    folder.deleteRecursively();

    const auto* renderer = host.guard().rendererName().toRawUTF8();
    std::printf ("gl host, 1360x765, paced at 120: %.1f frames/s (%d frames in %.2f s, %s)\n",
                 frames / elapsed, frames, elapsed, renderer);
}

void measureLayer (int rounds)
{
    Face face;
    showAtOrigin (face);

    juce::OpenGLContext context;
    LayerRenderer renderer (context);
    // The version and the renderer have to be set before the context is attached. With JUCE's
    // component painting and continuous repainting off, the layer alone brings the face to the
    // screen, and frames are drawn on request.
    context.setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
    context.setComponentPaintingEnabled (false);
    context.setContinuousRepainting (false);
    context.setRenderer (&renderer);
    renderer.layer.setTarget (&face);

    // The layer's image is made and filled once before the rounds are timed.
    juce::Component glSurface;
    // Index 0 puts the surface behind the knobs, and clicks pass through it.
    glSurface.setInterceptsMouseClicks (false, false);
    face.addAndMakeVisible (glSurface, 0);
    glSurface.setBounds (face.getLocalBounds());
    context.attachTo (glSurface);
    renderer.layer.paintDirtyAreas();
    context.triggerRepaint();
    pump (1.0);

    const auto knobArea = face.knobs[3]->getBounds();
    for (const auto& [name, area] : { std::pair<const char*, juce::Rectangle<int>> { "full 1360x765 layer", face.getLocalBounds() },
                                      { "one knob (96x120)", knobArea } })
    {
        {
            // The inner scope frees the lock before the rounds start; held longer, it would block
            // the renderer when it stores a time.
            const std::lock_guard<std::mutex> lock (renderer.timesLock);
            renderer.glTimes.clear();
        }
        std::vector<double> paintTimes;
        for (int i = 0; i < rounds; ++i)
        {
            // Marked before the clock starts, so the paint time covers paintDirtyAreas alone.
            renderer.layer.markDirty (area);
            const auto start = juce::Time::getMillisecondCounterHiRes();
            renderer.layer.paintDirtyAreas();
            paintTimes.push_back (juce::Time::getMillisecondCounterHiRes() - start);
            context.triggerRepaint();
            // Lets the frame take up the painted area before the next round marks it again. It
            // gives up after 200 waits of 5 ms, about a second, so a frame that never comes cannot
            // hang the run.
            for (int wait = 0; wait < 200 && renderer.layer.isDirty(); ++wait)
                pump (0.005);
        }
        std::vector<double> uploadTimes;
        {
            const std::lock_guard<std::mutex> lock (renderer.timesLock);
            uploadTimes = renderer.glTimes;
        }
        std::printf ("component layer, %s: paint %.3f ms, upload and draw %.3f ms (medians of %d)\n", name,
                     median (paintTimes), median (uploadTimes), rounds);
    }

    // The context must let go of the renderer and the surface first, since both are declared after
    // it and are destroyed before it.
    context.detach();
    face.removeChildComponent (&glSurface);
}
} // namespace

int main (int argc, char** argv)
{
    double seconds = 3.0;
    // Stops one short of the end so that a value always follows the option. The last one given
    // counts, and text that is no number reads as 0 and becomes 0.5. It sets the length of the
    // frame rate run only.
    for (int i = 1; i + 1 < argc; ++i)
        if (juce::String (argv[i]) == "--seconds")
            seconds = juce::jmax (0.5, juce::String (argv[i + 1]).getDoubleValue());

    const juce::ScopedJuceInitialiser_GUI juce;
    measureFrameRate (seconds);
    measureLayer (30);
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
