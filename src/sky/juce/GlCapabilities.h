#pragma once

#include <string>

namespace lumeral::sky
{

/** What the GL on the calling thread offers the live sky, asked when its context is made. */
struct GlCapabilities
{
    bool contextCurrent = false;          // a GL context answers on this thread
    bool shadersAvailable = false;        // the context runs shaders
    bool programEntryPoints = false;      // glCreateProgram is there
    bool vertexArrayEntryPoints = false;  // glGenVertexArrays is there
    std::string version, shadingLanguage; // GL_VERSION and GL_SHADING_LANGUAGE_VERSION

    /** The GL current on this thread: JUCE's context when one is current, else whatever answers
        through JUCE's function table (an offline context). */
    static GlCapabilities ofCurrentContext();

    /** Empty when the sky can run; else the reason it cannot, as the view refuses with it. */
    std::string refusal() const;
};

} // namespace lumeral::sky
