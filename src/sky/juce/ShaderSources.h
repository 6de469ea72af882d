#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumeral::sky
{

/** The eight GLSL texts the sky's programs are built from: the built-in ones, or those of a live
    shader file. Each text is without its "#version" line; the renderer puts the parts together. */
struct ShaderSources
{
    std::string vertex;        // the full-screen vertex shader
    std::string common;        // the common fragment code
    std::string clouds;        // the clouds fragment shader (also the tops pass)
    std::string composite;     // the composite fragment shader
    std::string craftVertex;
    std::string craft;
    std::string spriteVertex;
    std::string sprite;

    /** The line the renderer puts in front of every text: they are GLSL 1.50. */
    static constexpr const char* versionLine = "#version 150\n";

    /** The texts compiled into the program. */
    static const ShaderSources& builtIn();
};

/** The text of the raw string literal `name = R"GLSL(...)GLSL"` in `text`: everything between the
    first opening marker after the name and the first closing marker after it. Nothing when either
    is missing. Case-sensitive, so "vertex" is not found inside "craftVertex". */
std::optional<std::string> extractRawShader (std::string_view text, std::string_view name);

/** What a live shader file holds: the four sky texts (vertex, common, clouds, composite), and the
    four craft texts only when all four are there. */
struct LiveShaderTexts
{
    bool skyComplete = false;     // all four sky texts were found
    bool craftComplete = false;   // all four craft texts were found
    ShaderSources sources;        // the texts found; the others are empty
};

LiveShaderTexts readLiveShaderTexts (std::string_view fileText);

} // namespace lumeral::sky
