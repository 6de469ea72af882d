#pragma once

namespace lumeral::sky::shaders
{

/** The live sky's GLSL 1.50 texts, compiled by the renderer at run time. Each is held as a raw
    string literal written `name = R"GLSL(...)GLSL"` in SkyShaders.cpp, so that file can also serve
    as the live shader file while the sky's look is being worked on (see LiveShaderFile.h). */

/** The full-screen vertex shader: one triangle from gl_VertexID covering the view. */
extern const char* const vertex;
/** The common fragment code: uniforms, value noise, fbm, the dawn paint and the dusk by height. */
extern const char* const common;
/** The clouds fragment shader; with SKY_TOPS_PASS defined, the pass that fills the tops strip. */
extern const char* const clouds;
/** The composite fragment shader: dusk, stars, planet, rings, craft, clouds, display curve. */
extern const char* const composite;
/** The craft mesh program's vertex and fragment shaders. */
extern const char* const craftVertex;
extern const char* const craft;
/** The craft sprite program's vertex and fragment shaders. */
extern const char* const spriteVertex;
extern const char* const sprite;

} // namespace lumeral::sky::shaders
