#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace keldaworks::appkit
{

/** The component tree of a GL surface's target as one picture drawn over the scene: the
    message thread paints the dirty parts into a software image, the GL thread uploads what
    changed and draws it with one textured quad. Neither side ever waits for the other. */
class GlComponentLayer
{
public:
    GlComponentLayer() = default;
    ~GlComponentLayer();

    // Message thread.
    void setTarget (juce::Component* target);
    /** Marks an area of the target, in its own coordinates, to be painted again. */
    void markDirty (juce::Rectangle<int> area);
    void markAllDirty();
    /** Something is waiting to be painted or uploaded. */
    bool isDirty() const;
    /** Paints the dirty areas into the image, unless the GL thread holds it now (they stay
        dirty then). */
    void paintDirtyAreas();

    // GL thread, with the context current.
    /** Uploads what was painted and draws the layer over the whole viewport (device pixels),
        leaving the state a core profile expects of the next frame. */
    void composite (juce::OpenGLContext& context, int viewportWidth, int viewportHeight);
    /** Releases the layer's GL objects (the context is going away). */
    void releaseGl();

    /** The image as painted so far (tests and benchmarks). */
    juce::Image snapshot();

private:
    bool createGl (juce::OpenGLContext& context);
    void upload();

    juce::Component* target = nullptr;
    juce::RectangleList<int> dirty; // target coordinates, message thread only
    std::atomic<bool> dirtyFlag { false };

    std::mutex imageLock; // the image and the rectangles waiting to be uploaded change hands here
    juce::Image image;
    juce::RectangleList<int> toUpload; // image pixels
    bool uploadWhole = false;
    std::atomic<bool> uploadPending { false };

    // GL thread only.
    std::unique_ptr<juce::OpenGLShaderProgram> program;
    GLuint texture = 0, vertexArray = 0, vertexBuffer = 0;
    GLint positionLocation = -1;
    int textureWidth = 0, textureHeight = 0;
    bool glFailed = false;
};

} // namespace keldaworks::appkit
