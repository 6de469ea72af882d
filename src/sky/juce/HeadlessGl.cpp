#include "sky/juce/HeadlessGl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace lumeral::sky
{
using namespace juce::gl;

struct HeadlessGl::Egl
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace
{
std::string eglProblem (const char* what)
{
    char code[32];
    std::snprintf (code, sizeof (code), "0x%04x", static_cast<unsigned> (eglGetError()));
    return std::string (what) + " (EGL error " + code + ")";
}
} // namespace

HeadlessGl::HeadlessGl() : egl (std::make_unique<Egl>())
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC> (eglGetProcAddress ("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
    {
        problem = "EGL has no eglGetPlatformDisplayEXT";
        return;
    }
    egl->display = getPlatformDisplay (EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (egl->display == EGL_NO_DISPLAY || eglInitialize (egl->display, &major, &minor) != EGL_TRUE)
    {
        problem = eglProblem ("no surfaceless EGL display");
        egl->display = EGL_NO_DISPLAY;
        return;
    }
    if (eglBindAPI (EGL_OPENGL_API) != EGL_TRUE)
    {
        problem = eglProblem ("EGL cannot bind desktop OpenGL");
        return;
    }

    const EGLint configAttributes[] = { EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                        EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE };
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (eglChooseConfig (egl->display, configAttributes, &config, 1, &configs) != EGL_TRUE || configs < 1)
        config = nullptr;   // EGL_KHR_no_config_context: no surface is ever made

    const EGLint contextAttributes[] = { EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 2,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE };
    egl->context = eglCreateContext (egl->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl->context == EGL_NO_CONTEXT)
    {
        problem = eglProblem ("no OpenGL 3.2 core context");
        return;
    }
    if (! makeCurrent())
        return;
    juce::gl::loadFunctions();
    ready = glGetString != nullptr && glGetString (GL_VERSION) != nullptr;
    if (! ready)
        problem = "the GL functions did not load";
}

HeadlessGl::~HeadlessGl()
{
    if (egl->display == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent (egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl->context != EGL_NO_CONTEXT)
        eglDestroyContext (egl->display, egl->context);
    eglTerminate (egl->display);
}

bool HeadlessGl::makeCurrent()
{
    if (eglMakeCurrent (egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl->context) != EGL_TRUE)
    {
        problem = eglProblem ("the context cannot be made current without a surface");
        return false;
    }
    return true;
}

std::string HeadlessGl::renderer() const
{
    if (! ready)
        return {};
    const auto* text = reinterpret_cast<const char*> (glGetString (GL_RENDERER));
    return text != nullptr ? text : "";
}

GlOffscreenTarget::GlOffscreenTarget (int width, int height) : w (width), h (height)
{
    GLint before = 0;
    glGetIntegerv (GL_FRAMEBUFFER_BINDING, &before);
    glGenTextures (1, &texture);
    glBindTexture (GL_TEXTURE_2D, texture);
    glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture (GL_TEXTURE_2D, 0);
    glGenFramebuffers (1, &fbo);
    glBindFramebuffer (GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    complete = glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer (GL_FRAMEBUFFER, static_cast<GLuint> (before));
}

GlOffscreenTarget::~GlOffscreenTarget()
{
    if (fbo != 0)
        glDeleteFramebuffers (1, &fbo);
    if (texture != 0)
        glDeleteTextures (1, &texture);
}

void GlOffscreenTarget::bind() const
{
    glBindFramebuffer (GL_FRAMEBUFFER, fbo);
    glViewport (0, 0, w, h);
}

void GlOffscreenTarget::clear (float r, float g, float b, float a) const
{
    bind();
    glClearColor (r, g, b, a);
    glClear (GL_COLOR_BUFFER_BIT);
}

juce::Image GlOffscreenTarget::read() const
{
    std::vector<uint8_t> pixels (static_cast<std::size_t> (w * h * 4));
    GLint before = 0;
    glGetIntegerv (GL_FRAMEBUFFER_BINDING, &before);
    glBindFramebuffer (GL_FRAMEBUFFER, fbo);
    glPixelStorei (GL_PACK_ALIGNMENT, 1);
    glReadPixels (0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer (GL_FRAMEBUFFER, static_cast<GLuint> (before));

    juce::Image image (juce::Image::ARGB, w, h, false);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);
    for (int row = 0; row < h; ++row)
    {
        const uint8_t* from = pixels.data() + static_cast<std::size_t> ((h - 1 - row) * w * 4);   // GL rows go up
        for (int x = 0; x < w; ++x, from += 4)
            bitmap.setPixelColour (x, row, juce::Colour (from[0], from[1], from[2], from[3]));
    }
    return image;
}

bool GlOffscreenTarget::writePng (const juce::File& file) const
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (read(), out);
}

} // namespace lumeral::sky
