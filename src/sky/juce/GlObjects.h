#pragma once

#include <juce_opengl/juce_opengl.h>

namespace lumeral::sky
{

/** The GL object chores the sky's renderers share: which frame buffer is bound, and deleting an
    object by its name, once, leaving the name zero so that a second release does nothing. */
namespace globjects
{
/** The frame buffer bound now, to bind again after drawing into one of our own. */
::GLuint boundFrameBuffer();

void deleteTexture (::GLuint& texture);
void deleteFrameBuffer (::GLuint& frameBuffer);
void deleteRenderbuffer (::GLuint& renderbuffer);
} // namespace globjects

} // namespace lumeral::sky
