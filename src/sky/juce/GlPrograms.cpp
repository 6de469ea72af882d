#include "sky/juce/GlPrograms.h"

#include <algorithm>
#include <iterator>

namespace lumeral::sky
{
using namespace juce::gl;

namespace glprograms
{
namespace
{
constexpr GLsizei maxLog = 2048;

std::string shaderLog (GLuint shader)
{
    std::vector<GLchar> text (maxLog, 0);
    GLsizei length = 0;
    glGetShaderInfoLog (shader, maxLog, &length, text.data());
    return std::string (text.data(), static_cast<std::size_t> (std::clamp (length, 0, maxLog)));
}

std::string programLog (GLuint program)
{
    std::vector<GLchar> text (maxLog, 0);
    GLsizei length = 0;
    glGetProgramInfoLog (program, maxLog, &length, text.data());
    return std::string (text.data(), static_cast<std::size_t> (std::clamp (length, 0, maxLog)));
}
} // namespace

bool compileShader (GLuint program, GLenum type, const std::string& source, std::string& log)
{
    const char* kind = type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ";
    const GLuint shader = glCreateShader (type);
    if (shader == 0)
    {
        log = std::string (kind) + "no shader object could be made";
        return false;
    }
    const GLchar* text = source.c_str();
    const auto length = static_cast<GLint> (source.size());
    glShaderSource (shader, 1, &text, &length);
    glCompileShader (shader);
    GLint ok = GL_FALSE;
    glGetShaderiv (shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE)
    {
        log = kind + shaderLog (shader);
        glDeleteShader (shader);
        return false;
    }
    glAttachShader (program, shader);
    glDeleteShader (shader);
    return true;
}

GLuint linkProgram (const std::string& vertexSource, const std::string& fragmentSource, std::string& log,
                    const std::vector<AttributeBinding>& extraAttributes)
{
    GLuint program = glCreateProgram();
    if (program == 0)
    {
        log = "link: no program object could be made";
        return 0;
    }
    if (! compileShader (program, GL_VERTEX_SHADER, vertexSource, log)
        || ! compileShader (program, GL_FRAGMENT_SHADER, fragmentSource, log))
    {
        glDeleteProgram (program);
        return 0;
    }
    glBindAttribLocation (program, 0, "aPos");
    glBindAttribLocation (program, 0, "aZero");
    for (const auto& [name, location] : extraAttributes)
        glBindAttribLocation (program, location, name);
    glLinkProgram (program);
    GLint ok = GL_FALSE;
    glGetProgramiv (program, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE)
    {
        log = "link: " + programLog (program);
        glDeleteProgram (program);
        return 0;
    }
    return program;
}

void deleteProgram (GLuint& program)
{
    if (program != 0)
        glDeleteProgram (program);
    program = 0;
}
} // namespace glprograms

void UniformLocations::lookUp (GLuint program)
{
    static constexpr const char* names[] = {
        "uNoise", "uSunAt", "uDawn", "uSkyRose", "uSkyDawn", "uSunGlow",
        "uAspect", "uTexel", "uDrift", "uPhase", "uBake", "uShape", "uLight", "uPlanet", "uTintA", "uTintB", "uTintTop",
        "uVoices", "uFlash", "uFlashTint", "uTops", "uTopsOn",
        "uClouds", "uOrigin", "uSize", "uRingN", "uSun", "uTime", "uMix", "uVoice", "uCraft", "uCraftRect", "uCraftUv",
        "uM", "uT", "uTan", "uWindow", "uNF", "uChanA", "uChanB", "uPix", "uSunDir", "uLook", "uRow",
        "uHull", "uGlow", "uQuad", "uTurn", "uPad", "uTarget", "uPx", "uNoz", "uNozDir",
    };
    static_assert (std::size (names) == static_cast<std::size_t> (SkyUniform::count));
    for (std::size_t i = 0; i < at.size(); ++i)
        at[i] = program != 0 ? glGetUniformLocation (program, names[i]) : -1;
}

} // namespace lumeral::sky
