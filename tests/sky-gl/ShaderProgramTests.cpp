// Every program of the sky builds from its texts on a real driver, and a spoiled or broken text
// fails the way the view and the reload rely on.
#include "SkyGlFixture.h"

#include "sky/juce/ShaderSources.h"

using namespace lumeral;
using namespace lumeral::testing;
using namespace juce::gl;

TEST (SkyPrograms, EveryProgramCompilesAndLinks)
{
    LUMERAL_NEED_GL();
    const auto& s = sky::ShaderSources::builtIn();
    // GLSL wants the version line ahead of any other code, so it is put in front here, before the
    // common text and any define.
    const std::string v = "#version 150\n";
    struct Case
    {
        const char* name;
        std::string vertex, fragment;
        std::vector<sky::glprograms::AttributeBinding> attributes;
    };
    // Locations are tied to names before the link, since a binding made later has no effect until
    // the program is linked again.
    const std::vector<sky::glprograms::AttributeBinding> craftAttributes { { "aNrm", 1 }, { "aUV", 2 }, { "aCol", 3 }, { "aKind", 4 } };
    // The tops program is the clouds' text again with SKY_TOPS_PASS defined. The define has to
    // stand after the version line and before the texts that test for it.
    const Case cases[] = {
        { "clouds", v + s.vertex, v + s.common + s.clouds, {} },
        { "tops", v + s.vertex, v + "#define SKY_TOPS_PASS\n" + s.common + s.clouds, {} },
        { "composite", v + s.vertex, v + s.common + s.composite, {} },
        { "craft", v + s.craftVertex, v + s.common + s.craft, craftAttributes },
        { "sprite", v + s.spriteVertex, v + s.common + s.sprite, {} },
    };
    for (const auto& c : cases)
    {
        std::string log;
        GLuint program = sky::glprograms::linkProgram (c.vertex, c.fragment, log, c.attributes);
        // An expectation and not an assertion, so that one failing program does not hide the state
        // of those after it.
        EXPECT_NE (program, 0u) << c.name << ": " << log;
        sky::glprograms::deleteProgram (program);
    }
}

TEST (SkyPrograms, ASpoiledBuildFailsAtTheCloudsWithTheDriversLogAndHoldsNothing)
{
    LUMERAL_NEED_GL();
    SkyRig rig;
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    // Runs on top of a good build on purpose: the names checked below were set by the first build,
    // so zeros show that the failed one let go of them too.
    EXPECT_FALSE (rig.gl.build (true));
    const auto& log = rig.gl.buildLog();
    // The clouds are the first program to fail in a spoiled build, and the log opens with the
    // program and the stage.
    EXPECT_EQ (log.rfind ("the clouds' shader: fragment: ", 0), 0u) << log;
    EXPECT_GT (log.size(), std::string ("the clouds' shader: fragment: ").size()) << "the driver's own words are missing";
    EXPECT_FALSE (rig.gl.isBuilt());
    EXPECT_EQ (rig.gl.noiseTextureName(), 0u);
    EXPECT_EQ (rig.gl.cloudsTextureName(), 0u);
    // Drawing after a failed build is allowed and reports a skipped frame.
    EXPECT_EQ (rig.gl.render (defaultSky(), 0, 0, 160, 90, 1.0f), sky::SkyGl::Frame::skipped);
    rig.gl.release();   // twice is harmless
    rig.gl.release();
}

TEST (SkyPrograms, EachProgramsFailureIsReportedAsThatProgramsOwn)
{
    LUMERAL_NEED_GL();
    struct Case
    {
        const char* name;
        void (*spoil) (sky::ShaderSources&);
        const char* logStart;
    };
    // The vertex text is shared by the clouds and the composite, and a fault in it is reported as
    // the clouds' because they are built first. The link case compiles, as a function without
    // main() is valid on its own, and fails when the program is linked.
    const Case cases[] = {
        { "vertex", [] (sky::ShaderSources& s) { s.vertex += "\nnot GLSL;\n"; }, "the clouds' shader: vertex: " },
        { "composite", [] (sky::ShaderSources& s) { s.composite += "\nnot GLSL;\n"; }, "the sky's shader: fragment: " },
        { "link", [] (sky::ShaderSources& s) { s.composite = "void unused() {}\n"; }, "the sky's shader: link: " },
    };
    for (const auto& c : cases)
    {
        auto sources = sky::ShaderSources::builtIn();
        // Spoils this round's own copy, so the next case starts from whole texts again.
        c.spoil (sources);
        SkyRig rig;
        EXPECT_FALSE (rig.gl.build (false, sources)) << c.name;
        EXPECT_EQ (rig.gl.buildLog().rfind (c.logStart, 0), 0u) << c.name << ": " << rig.gl.buildLog();
        EXPECT_FALSE (rig.gl.isBuilt());
        // In the composite and link cases the clouds' program had already been built, and must be
        // gone all the same.
        EXPECT_EQ (rig.gl.cloudsProgramName(), 0u) << c.name << ": a program was left behind";
    }
}

// Besides four known texels this checks the offset between the channels across the edge: the green
// at (230, 250) is compared with the red at (11, 11), since 230 + 37 and 250 + 17 are both 267,
// which wraps to 11.
TEST (SkyPrograms, TheNoiseTextureHoldsTheHashTexels)
{
    LUMERAL_NEED_GL();
    SkyRig rig;
    ASSERT_TRUE (rig.gl.build (false)) << rig.gl.buildLog();
    std::vector<uint8_t> uploaded (256 * 256 * 4);
    GLuint fbo = 0;
    glGenFramebuffers (1, &fbo);
    glBindFramebuffer (GL_FRAMEBUFFER, fbo);
    // glReadPixels reads from a frame buffer, not from a texture, so the texture is attached to
    // one for the length of the read.
    glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rig.gl.noiseTextureName(), 0);
    glPixelStorei (GL_PACK_ALIGNMENT, 1);
    glReadPixels (0, 0, 256, 256, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
    glBindFramebuffer (GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers (1, &fbo);

    struct Case { int x, y; std::array<uint8_t, 4> rgba; };
    for (const auto& c : { Case { 0, 0, { 123, 182, 110, 255 } }, Case { 1, 0, { 183, 20, 164, 255 } },
                           Case { 0, 1, { 98, 53, 252, 255 } }, Case { 255, 255, { 131, 240, 123, 255 } } })
    {
        // Four bytes a texel, row after row: (0, 1) starts at byte 1024 and (255, 255) at 262140,
        // the last four bytes of the buffer.
        const auto* at = &uploaded[static_cast<std::size_t> ((c.y * 256 + c.x) * 4)];
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        EXPECT_EQ ((std::array<uint8_t, 4> { at[0], at[1], at[2], at[3] }), c.rgba) << c.x << ", " << c.y;
    }
    // Green is red 37 columns and 17 rows on, wrapping: the shaders' z layers rely on it.
    for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 230, 250 }, std::pair { 100, 7 } })
        EXPECT_EQ (uploaded[static_cast<std::size_t> ((y * 256 + x) * 4 + 1)],
                   uploaded[static_cast<std::size_t> ((((y + 17) % 256) * 256 + (x + 37) % 256) * 4)]);
}
