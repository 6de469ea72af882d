#include "sky/juce/GlObjects.h"

namespace lumeral::sky::globjects
{
using namespace juce::gl;

GLuint boundFrameBuffer()
{
    GLint bound = 0;
    glGetIntegerv (GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint> (bound);
}

void deleteTexture (GLuint& texture)
{
    if (texture != 0)
        glDeleteTextures (1, &texture);
    texture = 0;
}

void deleteFrameBuffer (GLuint& frameBuffer)
{
    if (frameBuffer != 0)
        glDeleteFramebuffers (1, &frameBuffer);
    frameBuffer = 0;
}

void deleteRenderbuffer (GLuint& renderbuffer)
{
    if (renderbuffer != 0)
        glDeleteRenderbuffers (1, &renderbuffer);
    renderbuffer = 0;
}

} // namespace lumeral::sky::globjects
