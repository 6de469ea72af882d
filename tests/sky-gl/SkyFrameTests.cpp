// Frames of the sky read back from a headless GL context: what a person would see, judged by
// where the light is, not against stored pictures.
#include "SkyGlFixture.h"

#include "sky/juce/ShaderSources.h"
#include "sky/juce/SkyScene.h"

#include <cmath>

using namespace lumeral;
using namespace lumeral::testing;
using namespace juce::gl;

namespace
{
// Alpha and colour of the clouds target over a band of rows, as fractions of its height.
struct CloudBand
{
    float covered = 0.0f;      // share of texels more than half opaque
    float red = 0.0f, green = 0.0f, blue = 0.0f;   // premultiplied sums
};

// Picks the rows whose centres lie in the band, with y 0 at the bottom as GL has it. For a view
// 180 high the clouds have 90 rows, and the band 0 to 0.04 takes rows 0 to 3: the centre of row 3
// is at 3.5 / 90 = 0.039, that of row 4 at 0.05.
CloudBand cloudBand (const sky::SkyGl& gl, float fromY, float toY)
{
    const auto size = gl.cloudsSize();
    const auto texels = readCloudTexels (gl);
    CloudBand band;
    int n = 0;
    for (int row = 0; row < size.height; ++row)
    {
        const float y = (static_cast<float> (row) + 0.5f) / static_cast<float> (size.height);
        if (y < fromY || y > toY)
            continue;
        for (int x = 0; x < size.width; ++x, ++n)
        {
            const float* t = &texels[static_cast<std::size_t> ((row * size.width + x) * 4)];
            band.covered += t[3] > 0.5f ? 1.0f : 0.0f;
            // The colours stay sums and are not divided by n as `covered` is. Compare them as
            // ratios, or between equal bands of targets of the same size.
            band.red += t[0];
            band.green += t[1];
            band.blue += t[2];
        }
    }
    // A band thinner than a row can miss every row centre; it then counts as uncovered instead of
    // dividing by zero.
    if (n > 0)
        band.covered /= static_cast<float> (n);
    return band;
}

// One number drives both density and coverage. The drift is fixed, so two frames with the same
// amount show the same clouds and can be compared.
sky::SkyFrameValues cloudySky (float amount)
{
    auto v = defaultSky();
    v.density = amount;
    v.coverage = amount;
    v.drift = { 3.0f, 5.0f, 7.0f };
    return v;
}
} // namespace

TEST (SkyFrame, AtDawnTheSkyIsBrighterAtTheHorizonThanAtTheTop)
{
    LUMERAL_NEED_GL();
    SkyRig rig (320, 180);
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    // Amount 0 takes the towers away but not the low bank, which is why the samples below start
    // above it.
    const auto image = rig.frame (cloudySky (0.0f));
    ASSERT_TRUE (image.isValid());
    writeSnapshot (image, "clear-dawn");
    // The left edge, away from the planet and its rings; above the bank, below the stars.
    const float nearHorizon = meanBrightness (image, { 0, 110, 40, 20 });   // y 0.28 .. 0.39
    const float top = meanBrightness (image, { 0, 5, 40, 20 });             // y 0.86 .. 0.97
    EXPECT_GT (nearHorizon, top + 30.0f);
    // And warm there: the dawn is orange, the zenith violet.
    const auto low = image.getPixelAt (20, 120);
    const auto high = image.getPixelAt (20, 10);
    EXPECT_GT (low.getRed(), low.getBlue());
    EXPECT_GT (high.getBlue(), high.getRed());
}

TEST (SkyFrame, CloudsAppearWhereTheAmountAsksForThem)
{
    LUMERAL_NEED_GL();
    SkyRig rig (320, 180);
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    // The towers rise into the middle of the view as the amount grows; the bank stays low.
    float before = -1.0f;
    for (const float amount : { 0.0f, 0.5f, 1.0f })
    {
        const auto image = rig.frame (cloudySky (amount));
        ASSERT_TRUE (image.isValid());
        writeSnapshot (image, "clouds-amount-" + juce::String (amount, 1));
        const float towers = cloudBand (rig.gl, 0.36f, 0.7f).covered;
        // `before` starts at -1, so the first round passes whatever its share is. After that each
        // step must add more than 0.004 of the band, which is about 20 of its 4960 texels (31 rows
        // of 160).
        EXPECT_GT (towers, before + 0.004f) << "amount " << amount;
        before = towers;
        if (amount == 0.0f)
        {
            EXPECT_LT (towers, 0.02f);
        }
        if (amount == 1.0f)
        {
            EXPECT_GT (towers, 0.15f);
        }
        // Checked at each amount, 0 included: the bank does not depend on the towers.
        EXPECT_GT (cloudBand (rig.gl, 0.0f, 0.04f).covered, 0.5f) << "the bank at amount " << amount;
    }
}

TEST (SkyFrame, TheVoiceTintsShowInTheClouds)
{
    LUMERAL_NEED_GL();
    SkyRig rig (320, 180);
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    const sky::Rgb green { 0.05f, 1.0f, 0.1f }, magenta { 1.0f, 0.05f, 0.9f };
    struct Tinted { sky::Rgb tintA, tintTop; };
    // Draws with the voice levels and the rose tops full, then measures the low and the high part
    // of the clouds. Both bands are read at once because the next frame overwrites the clouds
    // target.
    auto bandFor = [&] (const Tinted& t, const char* name)
    {
        auto v = cloudySky (1.0f);
        v.feedbackLevel = 1.0f;
        v.wetLevel = 1.0f;
        v.roseTops = 1.0f;
        // A and B get the same tint, so the body's colour does not depend on how the two are
        // mixed.
        v.tintA = v.tintB = t.tintA;
        v.tintTop = t.tintTop;
        const auto image = rig.frame (v);
        writeSnapshot (image, name);
        return std::pair { cloudBand (rig.gl, 0.05f, 0.45f), cloudBand (rig.gl, 0.5f, 0.85f) };
    };
    const auto [greenBody, greenTops] = bandFor ({ green, green }, "voice-green");
    const auto [magentaBody, magentaTops] = bandFor ({ magenta, magenta }, "voice-magenta");
    // The same clouds, lit in the voice's colour: green gains against red, magenta the other way.
    EXPECT_GT (greenBody.green / greenBody.red, 1.15f * magentaBody.green / magentaBody.red);
    // Green over red is a ratio of two sums over the same texels, so the amount of cloud cancels
    // out and the hue is left. Green light must bring it 15 % above that under magenta light.
    EXPECT_GT (greenTops.green / greenTops.red, 1.15f * magentaTops.green / magentaTops.red);

    // Without voices and tints no voice colour anywhere: the colour is the same for any dawn tint.
    auto quiet = cloudySky (1.0f);
    // The voice levels stay as defaultSky() has them; just the tints are set, to black.
    quiet.tintA = quiet.tintB = quiet.tintTop = { 0.0f, 0.0f, 0.0f };
    rig.frame (quiet);
    const auto plain = cloudBand (rig.gl, 0.0f, 1.0f);
    quiet.tintB = quiet.tintTop = { 0.0f, 1.0f, 0.0f };   // B is not shown and no rose tops: unseen
    rig.frame (quiet);
    const auto stillPlain = cloudBand (rig.gl, 0.0f, 1.0f);
    // The tolerance is a thousandth of the sum itself, because the sum grows with the number of
    // texels and a fixed one would mean something else at another size.
    EXPECT_NEAR (stillPlain.green, plain.green, 1e-3f * std::abs (plain.green));
}

TEST (SkyFrame, TheTopsStripAndThePerPixelTopsGiveTheSameClouds)
{
    LUMERAL_NEED_GL();
    // The tops program alone fails to build: the clouds then work their tops out per pixel.
    auto noTops = sky::ShaderSources::builtIn();
    // The broken line sits inside the #ifdef, so the preprocessor drops it from the clouds'
    // program and just the tops program fails. The build still succeeds, which is the fallback
    // under test.
    noTops.clouds = "#ifdef SKY_TOPS_PASS\nthis is not GLSL;\n#endif\n" + noTops.clouds;

    SkyRig strip (200, 112), perPixel (200, 112);
    ASSERT_TRUE (strip.gl.build (false)) << strip.gl.buildLog();
    ASSERT_TRUE (perPixel.gl.build (false, noTops)) << perPixel.gl.buildLog();
    EXPECT_TRUE (strip.gl.hasTopsPass());
    EXPECT_FALSE (perPixel.gl.hasTopsPass());

    for (const float amount : { 0.3f, 0.9f })
    {
        auto v = cloudySky (amount);
        // Another place in the cloud field than cloudySky() gives, with fractions in each part, so
        // that the two ways are compared away from round positions.
        v.drift = { 11.3f, 41.7f, 93.2f };
        v.life = 7.4f;
        ASSERT_TRUE (strip.draw (v));
        ASSERT_TRUE (perPixel.draw (v));
        const auto a = readCloudTexels (strip.gl);
        const auto b = readCloudTexels (perPixel.gl);
        // Has to stop the test on a mismatch, as the loop below indexes both arrays with the
        // length of the first.
        ASSERT_EQ (a.size(), b.size());
        float worst = 0.0f, alpha = 0.0f;
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            // Covers all four channels, while `alpha` sums every fourth value alone and makes sure
            // that the small difference is not that of two empty skies.
            worst = std::max (worst, std::abs (a[i] - b[i]));
            if (i % 4 == 3)
                alpha += a[i];
        }
        EXPECT_GT (alpha, 10.0f) << "no clouds to compare at amount " << amount;
        EXPECT_LT (worst, 2e-3f) << "amount " << amount;
    }
}

TEST (SkyFrame, TheClearBandEmptiesTheFieldRoundThePlanet)
{
    LUMERAL_NEED_GL();
    SkyRig rig (320, 180);
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    const float aspect = 320.0f / 180.0f;
    // Gives the highest cloud alpha in a ring round the planet, its limits counted in planet
    // radii. A single texel of cloud left in the ring is enough to show.
    auto cloudAlphaNearPlanet = [&] (float band, float fromRadii, float toRadii)
    {
        auto v = cloudySky (1.0f);
        v.clearBand = band;
        rig.draw (v);
        const auto size = rig.gl.cloudsSize();
        const auto texels = readCloudTexels (rig.gl);
        // Stays 0 when the ring holds no texel at all, so a 0 proves something only together with
        // the first check below, which finds cloud in the same ring without the band.
        float most = 0.0f;
        for (int row = 0; row < size.height; ++row)
            for (int x = 0; x < size.width; ++x)
            {
                // Scaled by the aspect so that x and y are both in view heights; otherwise the
                // ring would be an ellipse. Column 80 of 160 lies at 80.5 / 160 * 1.78 = 0.89.
                const float sx = (static_cast<float> (x) + 0.5f) / static_cast<float> (size.width) * aspect;
                const float sy = (static_cast<float> (row) + 0.5f) / static_cast<float> (size.height);
                const float d = std::hypot (sx - sky::scene::planetX (aspect), sy - sky::scene::planetY) / sky::scene::planetRadius;
                if (d >= fromRadii && d < toRadii)
                    most = std::max (most, texels[static_cast<std::size_t> ((row * size.width + x) * 4 + 3)]);
            }
        return most;
    };
    EXPECT_GT (cloudAlphaNearPlanet (0.0f, 0.0f, 1.35f), 0.05f) << "no clouds near the planet to clear";
    // Exactly 0 and not merely small: the band has to empty the ring, not thin it.
    EXPECT_EQ (cloudAlphaNearPlanet (1.0f, 0.0f, 1.35f), 0.0f);
    EXPECT_GT (cloudAlphaNearPlanet (1.0f, 2.9f, 4.0f), 0.5f) << "the field comes back beyond 2.8 radii";
}

TEST (SkyFrame, AFlashLightsTheCloudInItsColour)
{
    LUMERAL_NEED_GL();
    SkyRig rig (320, 180);
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    auto v = cloudySky (0.8f);
    // The same values are used again below with just the flash added, so a difference between the
    // two pictures is the flash's own.
    const auto calm = rig.frame (v);
    v.flash = 1.0f;
    v.flashX = 0.3f;
    v.flashY = 0.15f;
    v.flashTint = { 0.1f, 0.3f, 1.0f };
    const auto lit = rig.frame (v);
    writeSnapshot (lit, "flash");
    // In a view of 320 by 180 the flash is at x = 0.3 * 320 = 96 and, counted from the top, row (1
    // - 0.15) * 180 = 153, inside the first rectangle.
    const juce::Rectangle<int> at { 86, 145, 20, 20 }, away { 280, 150, 20, 20 };   // around (0.3, 0.15) and far right
    EXPECT_GT (meanBrightness (lit, at), meanBrightness (calm, at) + 20.0f);
    EXPECT_NEAR (meanBrightness (lit, away), meanBrightness (calm, away), 3.0f);
    const auto c = lit.getPixelAt (96, 155);
    EXPECT_GT (c.getBlue(), c.getRed());
}

TEST (SkyFrame, DrawsOnlyInsideItsViewportAndRestoresTheGlState)
{
    LUMERAL_NEED_GL();
    SkyRig rig (160, 90);
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    // A colour the sky does not paint at the places sampled below, so that a pixel still showing
    // it was not drawn on.
    rig.target->clear (1.0f, 0.0f, 1.0f, 1.0f);
    // An odd viewport that differs from the one passed to render(), so leaving the wrong one
    // behind would show.
    glViewport (3, 4, 50, 60);
    ASSERT_EQ (rig.gl.render (cloudySky (0.6f), 40, 20, 80, 45, 1.0f), sky::SkyGl::Frame::drawn);

    // Program and vertex array start at -1, so a query that wrote nothing could not pass for the 0
    // expected.
    GLint viewport[4] = {}, frameBuffer = 0, program = -1, vertexArray = -1;
    glGetIntegerv (GL_VIEWPORT, viewport);
    glGetIntegerv (GL_FRAMEBUFFER_BINDING, &frameBuffer);
    glGetIntegerv (GL_CURRENT_PROGRAM, &program);
    glGetIntegerv (GL_VERTEX_ARRAY_BINDING, &vertexArray);
    EXPECT_EQ (viewport[0], 3);
    EXPECT_EQ (viewport[3], 60);
    // The clouds are drawn into a frame buffer of their own first, so the caller's has to be bound
    // again both for the composite and on return.
    EXPECT_EQ (static_cast<GLuint> (frameBuffer), rig.target->frameBuffer());
    EXPECT_EQ (program, 0);
    EXPECT_EQ (vertexArray, 0);
    EXPECT_FALSE (glIsEnabled (GL_BLEND));
    EXPECT_FALSE (glIsEnabled (GL_DEPTH_TEST));
    EXPECT_EQ (glGetError(), static_cast<GLenum> (GL_NO_ERROR));

    const auto image = rig.target->read();   // rows from the top: the viewport is rows 25 .. 69
    const juce::Colour magenta (255, 0, 255);
    EXPECT_EQ (image.getPixelAt (10, 10), magenta);
    EXPECT_EQ (image.getPixelAt (130, 80), magenta);
    // The viewport covers columns 40 to 119, so 39 and 41 lie on either side of its left edge;
    // (118, 26) is just inside its top right corner.
    EXPECT_EQ (image.getPixelAt (39, 50), magenta);
    EXPECT_NE (image.getPixelAt (41, 50), magenta);
    EXPECT_NE (image.getPixelAt (118, 26), magenta);
    // The sky is laid out in its own viewport: dusk at its top, the bank at its bottom.
    EXPECT_GT (image.getPixelAt (45, 26).getBlue(), image.getPixelAt (45, 26).getRed());
}

TEST (SkyFrame, ACloudsTargetThatCannotBeMadeDrawsNothingAndSaysWhy)
{
    LUMERAL_NEED_GL();
    SkyRig rig (64, 36);
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    GLint maxTexture = 0;
    glGetIntegerv (GL_MAX_TEXTURE_SIZE, &maxTexture);
    ASSERT_GT (maxTexture, 0);

    rig.target->clear (1.0f, 0.0f, 1.0f, 1.0f);
    // The clouds run at half the width, so this asks for maxTexture + 4 texels. With a limit of
    // 16384 the view is 32776 wide and the clouds 16388.
    const int tooWide = 2 * maxTexture + 8;   // the clouds would need more texels than a texture holds
    EXPECT_EQ (rig.gl.render (cloudySky (0.6f), 0, 0, tooWide, 36, 1.0f), sky::SkyGl::Frame::targetFailed);
    EXPECT_EQ (rig.gl.buildLog(), "the clouds' frame buffer is incomplete on this GPU");
    GLint frameBuffer = 0;
    glGetIntegerv (GL_FRAMEBUFFER_BINDING, &frameBuffer);
    // The failed attempt must also give the caller's frame buffer back, or the read below would
    // look at the wrong one.
    EXPECT_EQ (static_cast<GLuint> (frameBuffer), rig.target->frameBuffer());
    EXPECT_EQ (rig.target->read().getPixelAt (32, 18), juce::Colour (255, 0, 255)) << "something was drawn";

    // A size the GPU can hold works again.
    EXPECT_TRUE (rig.draw (cloudySky (0.6f)));
    // Half of 64: the failure is not remembered, and the next frame of a possible size makes its
    // target anew.
    EXPECT_EQ (rig.gl.cloudsSize().width, 32);
    EXPECT_NE (rig.target->read().getPixelAt (32, 18), juce::Colour (255, 0, 255));
}

TEST (SkyFrame, TheCloudsRunAtHalfTheResolutionOverTheScale)
{
    LUMERAL_NEED_GL();
    SkyRig rig (64, 36);
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    // The size is the view's over twice the scale, halves going up: 101 by 51 gives 51 by 26, and
    // 1 by 1 still has a texel. 1000 by 600 at scale 2 gives 250 by 150. The scale is held between
    // 1 and 4: 0.5 and a NaN count as 1, and 10 gives 400 / 8 = 50.
    struct Case { int width, height; float scale; int cloudsWidth, cloudsHeight; };
    for (const auto& c : { Case { 1, 1, 1.0f, 1, 1 }, Case { 1000, 600, 2.0f, 250, 150 }, Case { 64, 36, std::nanf (""), 32, 18 },
                           Case { 64, 36, 0.5f, 32, 18 }, Case { 400, 200, 10.0f, 50, 25 }, Case { 101, 51, 1.0f, 51, 26 } })
    {
        ASSERT_EQ (rig.gl.render (cloudySky (0.5f), 0, 0, c.width, c.height, c.scale), sky::SkyGl::Frame::drawn);
        EXPECT_EQ (rig.gl.cloudsSize().width, c.cloudsWidth) << c.width << " at " << c.scale;
        EXPECT_EQ (rig.gl.cloudsSize().height, c.cloudsHeight) << c.height << " at " << c.scale;
    }
    // An empty view is skipped, not reported as a failed target.
    EXPECT_EQ (rig.gl.render (cloudySky (0.5f), 0, 0, 0, 36, 1.0f), sky::SkyGl::Frame::skipped);
}

TEST (SkyFrame, TimerQueriesMeasureTheFramesWithoutWaiting)
{
    LUMERAL_NEED_GL();
    SkyRig rig (160, 90);
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    ASSERT_TRUE (rig.gl.hasTimerQueries()) << "Mesa has GL_TIME_ELAPSED queries";
    // Negative until a first measurement has come in, so 0 is not mistaken for one.
    EXPECT_EQ (rig.gl.gpuMilliseconds(), -1.0);
    // A query's result arrives some time after its frame, so frames are drawn until one is there,
    // eight at the most. The loop does not wait on the GPU itself.
    for (int i = 0; i < 8 && rig.gl.gpuMilliseconds() < 0.0; ++i)
        rig.draw (cloudySky (0.6f));
    EXPECT_GT (rig.gl.gpuMilliseconds(), 0.0);
    EXPECT_LT (rig.gl.gpuMilliseconds(), 5000.0);
    // A new build forgets the old context's times.
    ASSERT_TRUE (rig.gl.build (false));
    EXPECT_EQ (rig.gl.gpuMilliseconds(), -1.0);
}
