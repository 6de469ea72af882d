// The live sky view as the GPU host's scene, driven by hand on a headless GL context: what it
// draws, how it gives up and what it tells.
#include "SkyGlFixture.h"

#include "sky/juce/SkyView.h"

using namespace lumeral;
using namespace lumeral::testing;

namespace
{
// The hook is a static function without an object, so what it received is kept in static members
// that the tests share.
struct Logged
{
    static inline int calls = 0;
    static inline std::string name, message;
    static void hook (const std::string& n, const std::string&, const std::string& m)
    {
        ++calls;
        name = n;
        message = m;
    }
};

// Zeroes the count and installs the hook for one test. The destructor takes it out again even when
// an ASSERT leaves the test early, so later tests do not log into it.
struct HookScope
{
    HookScope()
    {
        Logged::calls = 0;
        sky::skyLogHook = &Logged::hook;
    }
    ~HookScope() { sky::skyLogHook = nullptr; }
};

sky::SkyView::Environment environment (std::optional<std::string> craftDebug = std::nullopt)
{
    auto e = sky::SkyView::Environment::fromProcess();
    // This is set even when nothing was passed, so a craft switch found in the process's own
    // environment cannot change a test.
    e.craftDebug = std::move (craftDebug);
    return e;
}

keldaworks::appkit::GpuFrame frameOf (int width, int height, double time, float dt = 1.0f / 30.0f)
{
    keldaworks::appkit::GpuFrame f;
    f.width = f.fullWidth = width;
    f.height = f.fullHeight = height;
    f.dt = dt;
    f.time = time;
    return f;
}

juce::Colour painted (sky::SkyView& view)
{
    view.setSize (40, 20);
    // The image starts fully transparent, so any alpha in the returned pixel proves that paint()
    // drew there.
    juce::Image image (juce::Image::ARGB, 40, 20, true);
    juce::Graphics g (image);
    view.paint (g);
    return image.getPixelAt (20, 10);
}
} // namespace

TEST (SkyView, AGlWithoutShadersRefusesAndThePictureShows)
{
    LUMERAL_NEED_GL();
    HookScope hook;
    auto env = environment();
    // The probe reports the real context with one field changed, so the refusal can only come from
    // that field.
    env.probe = []
    {
        auto c = sky::GlCapabilities::ofCurrentContext();
        c.shadersAvailable = false;
        return c;
    };
    sky::SkyView view ("Lumeral Standalone", env);
    view.contextCreated();
    EXPECT_EQ (view.refusal(), "this GL runs no shaders");
    EXPECT_EQ (Logged::calls, 1);
    EXPECT_EQ (Logged::name, "Lumeral Standalone");
    EXPECT_EQ (Logged::message, "the sky: this GL runs no shaders");
    EXPECT_FALSE (view.renderer().isBuilt());
    // Not attached to a live host: the still picture, or the sky's darkest colour without one.
    const auto c = painted (view);
    if (! view.stillPicture().isValid())
    {
        EXPECT_EQ (c, juce::Colour (0xff0b0d22));
    }
    else
    {
        EXPECT_NE (c.getAlpha(), 0);
    }
    // After a refusal a frame may still arrive; it has to pass without drawing and without being
    // counted.
    view.render (frameOf (64, 36, 1.0));
    EXPECT_EQ (view.frames.load(), 0) << "a frame before a build counts";
    view.contextClosing();
}

TEST (SkyView, AnOldGlRefusesWithWhatItIs)
{
    LUMERAL_NEED_GL();
    auto env = environment();
    // Only the version strings are old here. They appear unchanged in the refusal, so a user's
    // report says which GL it was.
    env.probe = []
    {
        auto c = sky::GlCapabilities::ofCurrentContext();
        c.version = "2.1 Mesa 22.3.6";
        c.shadingLanguage = "1.20";
        return c;
    };
    sky::SkyView view ("Lumeral", env);
    view.contextCreated();
    EXPECT_EQ (view.refusal(), "this GL is too old for it (OpenGL 2.1 Mesa 22.3.6, GLSL 1.20; it needs OpenGL 3.2 with GLSL 1.50)");
}

TEST (SkyView, ASpoiledShaderRefusesWithTheBuildLogAndOnlyTheFirstReasonCounts)
{
    LUMERAL_NEED_GL();
    HookScope hook;
    sky::SkyView view ("Lumeral", environment());
    view.spoil = true;
    view.contextCreated();
    const auto reason = view.refusal();
    // rfind with position 0 is a test for the beginning: the compiler's own log follows this text
    // and differs between drivers.
    EXPECT_EQ (reason.rfind ("its shader did not build \xe2\x80\x94 the clouds' shader: fragment: ", 0), 0u) << reason;
    EXPECT_EQ (Logged::calls, 1);
    // A later reason must not replace the first, which names the actual cause, and must not reach
    // the log again.
    view.refuseWith (std::string ("this GPU is too slow for it (31.250000 ms a frame)"));
    EXPECT_EQ (view.refusal(), reason);
    EXPECT_EQ (Logged::calls, 1) << "a second refusal reached the log";
    view.contextClosing();
}

TEST (SkyView, DrawsFramesOfItsWorldAndCountsThem)
{
    LUMERAL_NEED_GL();
    sky::SkyView view ("Lumeral", environment());
    sky::SkyParameters p;
    p.amount = 1.0f;
    p.intervalA = 19;   // the cyan voice
    view.setSkyParameters (p);
    int weatherCalls = 0;
    // The source is set before the context is made and counts its calls. Five calls after five
    // frames show that the weather is asked for once a frame and not during the build.
    view.setWeatherSource ([&weatherCalls]
                           {
                               ++weatherCalls;
                               return sky::Weather { 0.3f, 0.3f, 0.3f, 0.0f, false };
                           });
    view.contextCreated();
    ASSERT_EQ (view.refusal(), "");
    ASSERT_TRUE (view.renderer().isBuilt());
    // Placed at the parameters at once: the dawn is the cyan voice's.
    EXPECT_LT (view.skyWorld().dawn.r, 0.01f);

    sky::GlOffscreenTarget target (160, 90);
    // Magenta marks undrawn pixels, and the check further down looks for it high in the view.
    target.clear (1, 0, 1, 1);
    for (int i = 0; i < 5; ++i)
        view.render (frameOf (160, 90, 10.0 + i / 30.0));
    EXPECT_EQ (view.frames.load(), 5);
    EXPECT_EQ (weatherCalls, 5);
    EXPECT_GT (view.skyWorld().wetLevel, 0.0f);
    EXPECT_NE (target.read().getPixelAt (80, 10), juce::Colour (255, 0, 255));
    writeSnapshot (target.read(), "view-cyan-voice");
    view.contextClosing();
    // Closing the context has to take the renderer's build down with it, since GL objects do not
    // outlive their context.
    EXPECT_FALSE (view.renderer().isBuilt());
}

TEST (SkyView, AFrameBufferThatCannotBeMadeRefuses)
{
    LUMERAL_NEED_GL();
    sky::SkyView view ("Lumeral", environment());
    view.contextCreated();
    ASSERT_TRUE (view.renderer().isBuilt());
    GLint maxTexture = 0;
    juce::gl::glGetIntegerv (juce::gl::GL_MAX_TEXTURE_SIZE, &maxTexture);
    sky::GlOffscreenTarget target (64, 36);
    // At scale 1 the clouds' target is half the view, so this width asks for 4 texels more than a
    // texture may have: with a limit of 16384, the view is 32776 wide and the clouds 16388. The
    // build succeeds first, so the failure comes from the frame itself.
    view.render (frameOf (2 * maxTexture + 8, 36, 1.0));
    EXPECT_EQ (view.refusal(), "its frame buffer could not be made \xe2\x80\x94 the clouds' frame buffer is incomplete on this GPU");
    EXPECT_EQ (view.frames.load(), 0);
    view.contextClosing();
}

TEST (SkyView, TheCraftDebugSwitchFliesItsKindSoon)
{
    LUMERAL_NEED_GL();
    sky::SkyView view ("Lumeral", environment (std::string ("qv207")));
    view.contextCreated();
    ASSERT_TRUE (view.renderer().isBuilt());
    sky::GlOffscreenTarget target (160, 90);
    target.bind();
    // Up to 25 frames of a tenth of a second run, and the loop ends with the first one that has a
    // craft flying, so its flight is still there for the checks below.
    for (int i = 0; i < 25 && ! view.skyWorld().scheduler.flying; ++i)
        view.render (frameOf (160, 90, i * 0.1, 0.1f));
    ASSERT_TRUE (view.skyWorld().scheduler.flying) << "no craft within 2.5 s";
    EXPECT_EQ (view.skyWorld().scheduler.flight.kind, 5);
    // Every kind has to be available, not only the one the switch asked for.
    for (int k = 0; k < 7; ++k)
        EXPECT_TRUE (view.skyWorld().scheduler.available[static_cast<std::size_t> (k)]) << k;
    view.contextClosing();
}
