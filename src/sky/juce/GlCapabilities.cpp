#include "sky/juce/GlCapabilities.h"

#include "sky/juce/SkyScene.h"

#include <juce_opengl/juce_opengl.h>

namespace lumeral::sky
{
using namespace juce::gl;

GlCapabilities GlCapabilities::ofCurrentContext()
{
    GlCapabilities c;
    const auto text = [] (GLenum name) -> std::string
    {
        const auto* s = glGetString != nullptr ? reinterpret_cast<const char*> (glGetString (name)) : nullptr;
        return s != nullptr ? s : "";
    };
    c.version = text (GL_VERSION);
    c.contextCurrent = ! c.version.empty();
    if (! c.contextCurrent)
        return c;
    c.shadingLanguage = text (GL_SHADING_LANGUAGE_VERSION);
    if (auto* juceContext = juce::OpenGLContext::getCurrentContext())
        c.shadersAvailable = juceContext->areShadersAvailable();
    else
        c.shadersAvailable = GlVersion::parse (c.shadingLanguage.c_str()).major > 0;
    c.programEntryPoints = glCreateProgram != nullptr;
    c.vertexArrayEntryPoints = glGenVertexArrays != nullptr;
    return c;
}

std::string GlCapabilities::refusal() const
{
    if (! contextCurrent || ! shadersAvailable || ! programEntryPoints || ! vertexArrayEntryPoints)
        return "this GL runs no shaders";
    return glVersionProblem (version.c_str(), shadingLanguage.c_str());
}

} // namespace lumeral::sky
