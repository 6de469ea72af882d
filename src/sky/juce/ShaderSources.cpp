/*
 * Supplies shader texts either from the compiled-in strings or by cutting raw string literals out
 * of a source file's text. readLiveShaderTexts calls extractRawShader once per name and reports
 * which of the two groups is complete.
 */
#include "sky/juce/ShaderSources.h"

#include "sky/juce/SkyShaders.h"

namespace lumeral::sky
{

const ShaderSources& ShaderSources::builtIn()
{
    // Filled once, on the first call. The order must follow the struct's fields: all are strings,
    // so a swapped pair would still compile.
    static const ShaderSources sources { shaders::vertex,      shaders::common, shaders::clouds,       shaders::composite,
                                         shaders::craftVertex, shaders::craft,  shaders::spriteVertex, shaders::sprite };
    return sources;
}

std::optional<std::string> extractRawShader (std::string_view text, std::string_view name)
{
    static constexpr std::string_view opening = " = R\"GLSL(";
    static constexpr std::string_view closing = ")GLSL\"";

    // Spacing must match exactly. Nothing checks what precedes the name, so a name that ends
    // another one in the same case could match there.
    const std::string marker = std::string (name) + std::string (opening);
    const auto at = text.find (marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto begin = at + marker.size();
    const auto end = text.find (closing, begin);
    if (end == std::string_view::npos)
        return std::nullopt;
    return std::string (text.substr (begin, end - begin));
}

LiveShaderTexts readLiveShaderTexts (std::string_view fileText)
{
    LiveShaderTexts found;
    auto take = [&] (const char* name, std::string& into)
    {
        auto text = extractRawShader (fileText, name);
        if (text)
            into = std::move (*text);
        return text.has_value();
    };
    auto& s = found.sources;
    // All lookups run before the flags are combined, so one missing text does not stop the later
    // ones from being stored.
    const bool sky[] = { take ("vertex", s.vertex), take ("common", s.common), take ("clouds", s.clouds),
                         take ("composite", s.composite) };
    const bool craft[] = { take ("craftVertex", s.craftVertex), take ("craft", s.craft),
                           take ("spriteVertex", s.spriteVertex), take ("sprite", s.sprite) };
    found.skyComplete = sky[0] && sky[1] && sky[2] && sky[3];
    found.craftComplete = craft[0] && craft[1] && craft[2] && craft[3];
    return found;
}

} // namespace lumeral::sky
