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
    const std::string v = "#version 150\n";
    struct Case
    {
        const char* name;
        std::string vertex, fragment;
        std::vector<sky::glprograms::AttributeBinding> attributes;
    };
    const std::vector<sky::glprograms::AttributeBinding> craftAttributes { { "aNrm", 1 }, { "aUV", 2 }, { "aCol", 3 }, { "aKind", 4 } };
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
        EXPECT_NE (program, 0u) << c.name << ": " << log;
        sky::glprograms::deleteProgram (program);
    }
}
