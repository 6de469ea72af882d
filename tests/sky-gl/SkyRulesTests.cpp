// The renderer's rules that need no GL: the noise hash, the scene's constants and palette, the
// clouds' resolution, the version check, the GPU-time median, the slowness watch and the live
// file's texts.
#include "sky/juce/GpuTimes.h"
#include "sky/juce/NoiseTexels.h"
#include "sky/juce/ShaderSources.h"
#include "sky/juce/SkyScene.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace lumeral::sky;

// The four places pin the hash to fixed bytes, so any change to it shows here before it shows as a
// different sky.
TEST (SkyRules, NoiseTexelsAreTheHashOfTheirPlace)
{
    struct Case { int x, y; std::array<uint8_t, 4> rgba; };
    for (const auto& c : { Case { 0, 0, { 123, 182, 110, 255 } }, Case { 1, 0, { 183, 20, 164, 255 } },
                           Case { 0, 1, { 98, 53, 252, 255 } }, Case { 255, 255, { 131, 240, 123, 255 } } })
        EXPECT_EQ (noise::texel (c.x, c.y), c.rgba) << c.x << ", " << c.y;
    // Coordinates wrap: blue reads 45 rows back, which is row 211 for row 0.
    EXPECT_EQ (noise::hashByte (-45, 101), noise::hashByte (211, 101));
    const auto all = noise::texels();
    ASSERT_EQ (all.size(), 256u * 256u * 4u);
    // Four bytes a texel and 256 texels a row put x 0, y 1 at byte 1024. Its red is the 98 of the
    // table above; with columns first, this byte would belong to x 1, y 0 and be 183.
    EXPECT_EQ (all[(1 * 256 + 0) * 4], 98);   // row 0 comes first
}

TEST (SkyRules, ThePaletteOfTheOrangeDawnIsTheDesignedOne)
{
    const Rgb orange { 1.0f, 138.0f / 255.0f, 61.0f / 255.0f };
    const auto p = scene::palette (orange, 1.0f);
    // At full tone the dawn and glow are their high colours, the rose is its own colour.
    const Rgb rose { 0.62f, 0.30f, 0.42f }, dawnHigh { 1.0f, 0.54f, 0.24f }, glowHigh { 1.0f, 0.58f, 0.28f };
    for (int c = 0; c < 3; ++c)
    {
        // The colours are written as display values and the palette is linear, hence the power of
        // 2.2: the rose's 0.62 becomes about 0.35.
        EXPECT_NEAR (p.skyRose[c], std::pow (rose[c], 2.2f), 2e-3f);
        EXPECT_NEAR (p.skyDawn[c], std::pow (dawnHigh[c], 2.2f), 2e-3f);
        EXPECT_NEAR (p.sunGlow[c], std::pow (glowHigh[c], 2.2f), 2e-3f);
    }
    // Another voice's dawn tints channel by channel: a cyan dawn takes the red out.
    const auto cyan = scene::palette ({ 0.0f, 0.898f, 1.0f }, 0.687f);
    // The cyan voice has no red at all, so multiplying by channel leaves none in the dawn, while
    // its full blue ends above the orange dawn's.
    EXPECT_LT (cyan.skyDawn[0], 1e-6f);
    EXPECT_GT (cyan.skyDawn[2], p.skyDawn[2]);
    EXPECT_LE (cyan.sunGlow[1], 1.0f);
}

TEST (SkyRules, TheSceneConstantsStandWhereTheSkyIsDrawn)
{
    // Both vectors have length 1: the squares of the three numbers add up to 1 within rounding.
    const auto& n = scene::ringNormal();
    EXPECT_NEAR (n[0], -0.358238f, 1e-5f);
    EXPECT_NEAR (n[1], 0.886670f, 1e-5f);
    EXPECT_NEAR (n[2], 0.292372f, 1e-5f);
    const auto& s = scene::sunDirection();
    EXPECT_NEAR (s[0], -0.803100f, 1e-5f);
    EXPECT_NEAR (s[1], -0.185331f, 1e-5f);
    EXPECT_NEAR (s[2], -0.566289f, 1e-5f);
    // The argument is the view's width over its height, so at 2.0 the sun lies at 0.3 and the
    // planet at 0.63 of the width. The picture sky's tests use the same two fractions, which keeps
    // the two skies aligned.
    EXPECT_FLOAT_EQ (scene::sunX (2.0f), 0.6f);
    EXPECT_FLOAT_EQ (scene::planetX (2.0f), 1.26f);
    EXPECT_FLOAT_EQ (scene::voiceGlow (1.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ (scene::voiceGlow (0.5f, 0.0f), 0.2f);
}

TEST (SkyRules, TheCloudsTargetIsHalfTheViewOverTheClampedScale)
{
    struct Case { int width, height; float scale; int w, h; };
    const float inf = std::numeric_limits<float>::infinity();
    // The divisor is twice the scale, with the scale held between 1 and 4: 1000 at scale 10 gives
    // 1000 / 8 = 125, and at 0.5 it gives 1000 / 2 = 500. NaN and infinity count as 1. A half goes
    // up, so 401 / 2 = 200.5 becomes 201, and a side never falls below 1, as 3 / 8 shows.
    for (const auto& c : { Case { 1, 1, 1.0f, 1, 1 }, Case { 1000, 600, 2.0f, 250, 150 }, Case { 1000, 600, std::nanf (""), 500, 300 },
                           Case { 1000, 600, inf, 500, 300 }, Case { 1000, 600, 0.5f, 500, 300 }, Case { 1000, 600, 10.0f, 125, 75 },
                           Case { 3, 5, 4.0f, 1, 1 }, Case { 401, 225, 1.0f, 201, 113 } })
    {
        const auto t = scene::cloudTarget (c.width, c.height, c.scale);
        EXPECT_EQ (t.width, c.w) << c.width << "x" << c.height << " at " << c.scale;
        EXPECT_EQ (t.height, c.h) << c.width << "x" << c.height << " at " << c.scale;
    }
}

TEST (SkyRules, TheSkyNeedsOpenGl32WithGlsl150)
{
    struct Case { const char* gl; const char* glsl; bool fine; };
    // Both numbers have to be high enough: GL 3.2 with GLSL 1.40 is refused. Text after the number
    // is ignored, an OpenGL ES prefix is skipped over, and null or empty strings are refused like
    // an old version.
    for (const auto& c : { Case { "4.5 (Core Profile) Mesa 22.3.6", "4.50", true }, Case { "3.2.0 NVIDIA 535", "1.50 NVIDIA", true },
                           Case { "3.3", "3.30", true }, Case { "2.1 Mesa 22.3.6", "1.20", false }, Case { "3.1", "1.40", false },
                           Case { "3.2", "1.40", false }, Case { "3.0 Mesa", "1.30", false }, Case { nullptr, nullptr, false },
                           Case { "", "", false }, Case { "OpenGL ES 3.2 Mesa", "OpenGL ES GLSL ES 3.20", true } })
    {
        const auto problem = glVersionProblem (c.gl, c.glsl);
        EXPECT_EQ (problem.empty(), c.fine) << (c.gl ? c.gl : "null") << ": " << problem;
        if (! c.fine)
        {
            EXPECT_NE (problem.find ("it needs OpenGL 3.2 with GLSL 1.50"), std::string::npos);
        }
    }
    EXPECT_EQ (GlVersion::parse ("OpenGL ES 3.2 Mesa").minor, 2);
    // The minor part is read as a whole number, so "4.50" gives 50 and not 5. Comparisons with
    // 1.50 depend on that.
    EXPECT_EQ (GlVersion::parse ("4.50").minor, 50);
}

TEST (SkyRules, TheGpuTimeIsTheUpperMedianOfTheLatest61Frames)
{
    GpuTimes t;
    // With nothing recorded the median is -1, which the slowness watch below takes as no
    // measurement.
    EXPECT_EQ (t.median(), -1.0);
    t.record (3.0f);
    EXPECT_EQ (t.median(), 3.0);
    t.record (1.0f);
    EXPECT_EQ (t.median(), 3.0);   // the upper of two
    t.record (100.0f);
    EXPECT_EQ (t.median(), 3.0);   // one slow frame moves nothing
    t.clear();
    // Filling all 61 places makes the turning point exact. The median is the 31st value in rising
    // order: with 30 fast frames that is still a 50, and the 31st fast frame makes it a 2.
    for (int i = 0; i < 61; ++i)
        t.record (50.0f);
    EXPECT_EQ (t.size(), 61u);
    // The oldest are overwritten: 31 fast frames make the median fast again.
    for (int i = 0; i < 30; ++i)
        t.record (2.0f);
    EXPECT_EQ (t.median(), 50.0);
    t.record (2.0f);
    EXPECT_EQ (t.median(), 2.0);
    EXPECT_EQ (t.size(), 61u);
}

TEST (SkyRules, TheSlownessWatchGivesUpAfterFiveSlowSeconds)
{
    {
        SlownessWatch w;   // slow from t on: the first frame after t + 5 gives up
        EXPECT_FALSE (w.tooSlow (31.25, 10.0));
        // Exactly five seconds is not yet too long; the limit has to be passed.
        EXPECT_FALSE (w.tooSlow (31.25, 15.0));
        EXPECT_TRUE (w.tooSlow (31.25, 15.01));
    }
    {
        SlownessWatch w;   // 4.9 s slow, one fast frame, then slow again: a new run of 5 s
        EXPECT_FALSE (w.tooSlow (30.0, 0.0));
        EXPECT_FALSE (w.tooSlow (30.0, 4.9));
        // A frame at 25 ms still counts as fast and ends the run, after which since() is negative.
        // The next slow frame starts a new run at 5.0, so 9.9 is only 4.9 s into it and 10.1 is
        // 5.1 s.
        EXPECT_FALSE (w.tooSlow (25.0, 4.95));
        EXPECT_LT (w.since(), 0.0);
        EXPECT_FALSE (w.tooSlow (30.0, 5.0));
        EXPECT_FALSE (w.tooSlow (30.0, 9.9));
        EXPECT_TRUE (w.tooSlow (30.0, 10.1));
    }
    {
        SlownessWatch w;   // no measurement never counts as slow
        for (double t = 0.0; t < 20.0; t += 1.0)
            EXPECT_FALSE (w.tooSlow (-1.0, t));
    }
}

TEST (SkyRules, RawShaderTextsAreFoundByTheirExactName)
{
    // The text holds the awkward cases: a name that ends like another one, a line break inside a
    // shader, the same name twice, where the first counts, and a literal that never closes. The
    // search is case sensitive, so "vertex" does not match inside "craftVertex".
    const std::string file = "x craftVertex = R\"GLSL(CV)GLSL\" ; vertex = R\"GLSL(V\n)GLSL\"\n"
                             "common = R\"GLSL(C)GLSL\" vertex = R\"GLSL(second)GLSL\" broken = R\"GLSL(no end";
    EXPECT_EQ (extractRawShader (file, "vertex"), std::string ("V\n"));
    EXPECT_EQ (extractRawShader (file, "craftVertex"), std::string ("CV"));
    EXPECT_EQ (extractRawShader (file, "common"), std::string ("C"));
    EXPECT_EQ (extractRawShader (file, "Common"), std::nullopt);
    EXPECT_EQ (extractRawShader (file, "broken"), std::nullopt);
    EXPECT_EQ (extractRawShader (file, "sprite"), std::nullopt);

    // Neither set has all its texts here, so neither flag may be set, even though some texts were
    // found.
    const auto found = readLiveShaderTexts (file);
    EXPECT_FALSE (found.skyComplete);
    EXPECT_FALSE (found.craftComplete);
}

TEST (SkyRules, TheProgramsOwnShaderSourceIsAValidLiveFile)
{
    const auto text = juce::File (LUMERAL_SKY_SHADER_FILE).loadFileAsString().toStdString();
    ASSERT_FALSE (text.empty());
    const auto found = readLiveShaderTexts (text);
    // Both sets have to be complete before the texts are compared, since a missing one would make
    // the comparisons below meaningless.
    ASSERT_TRUE (found.skyComplete);
    ASSERT_TRUE (found.craftComplete);
    const auto& built = ShaderSources::builtIn();
    // Reading the file as plain text has to give the same strings as the compiled program holds,
    // byte for byte, line breaks included. A change in how the literals are written that the
    // reader cannot follow fails here.
    EXPECT_EQ (found.sources.vertex, built.vertex);
    EXPECT_EQ (found.sources.common, built.common);
    EXPECT_EQ (found.sources.clouds, built.clouds);
    EXPECT_EQ (found.sources.composite, built.composite);
    EXPECT_EQ (found.sources.craftVertex, built.craftVertex);
    EXPECT_EQ (found.sources.craft, built.craft);
    EXPECT_EQ (found.sources.spriteVertex, built.spriteVertex);
    EXPECT_EQ (found.sources.sprite, built.sprite);
}
