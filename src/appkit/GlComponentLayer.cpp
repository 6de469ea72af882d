/*
 * Paints a component tree into a software image on the message thread and blends that image over
 * the scene on the GL thread. Marks collect in target coordinates, paintDirtyAreas turns them into
 * image pixels and queues those, and composite uploads the queue to a texture and draws it as one
 * quad. The image and the queue are shared under imageLock; when either side finds it taken during
 * a frame, it leaves its work for a later one. releaseGl drops the GL objects but keeps the image,
 * so a new context can be filled again without repainting.
 */
#include "appkit/GlComponentLayer.h"

#include <utility>

namespace keldaworks::appkit
{

using namespace juce::gl;

namespace
{
    // Written in the old dialect; JUCE's translation makes GLSL 1.50 of it on a core context.
    const char* const vertexShader = R"(
attribute vec2 position;
varying vec2 uv;
void main()
{
    // Image row 0 is the top of the face and was uploaded as texture row 0.
    uv = vec2 ((position.x + 1.0) * 0.5, (1.0 - position.y) * 0.5);
    gl_Position = vec4 (position, 0.0, 1.0);
}
)";

    const char* const fragmentShader = R"(
uniform sampler2D layer;
varying vec2 uv;
void main()
{
    gl_FragColor = texture2D (layer, uv);
}
)";

    struct PixelGeometry
    {
        juce::Rectangle<int> size;     // the target in device pixels, at the origin
        juce::AffineTransform toPixels; // target coordinates to image pixels
    };

    // The same device area JUCE's context gives the target's viewport, so layer pixels and
    // surface pixels match one to one.
    std::optional<PixelGeometry> pixelGeometry (juce::Component& target)
    {
        auto* peer = target.getPeer();
        if (peer == nullptr || target.getWidth() <= 0 || target.getHeight() <= 0)
            return std::nullopt;

        const auto* display = juce::Desktop::getInstance().getDisplays()
                                  .getDisplayForRect (target.getTopLevelComponent()->getScreenBounds());
        const auto scale = display != nullptr ? display->scale : 1.0;
        const auto local = target.getLocalBounds();
        // The size is rounded to whole pixels: 101 units at a scale of 1.25 are 126.25, so the
        // image is 126 wide.
        const auto area = (peer->getComponent().getLocalArea (&target, local).withZeroOrigin().toDouble() * scale)
                              .toNearestInt();
        if (area.isEmpty())
            return std::nullopt;

        // The factors come from the rounded size, not from the display scale, so the target's far
        // edges land exactly on the image's edges (126 / 101 in the example, not 1.25).
        return PixelGeometry { area, juce::AffineTransform::scale ((float) area.getWidth() / (float) local.getWidth(),
                                                                    (float) area.getHeight() / (float) local.getHeight()) };
    }
}

// The texture and buffer handles are plain numbers that are not freed here; releaseGl has to run
// before, while the context is current.
GlComponentLayer::~GlComponentLayer() = default;

// Marks made for the previous target are in its coordinates and mean nothing for the new one, so
// they are dropped and the whole new target is marked.
void GlComponentLayer::setTarget (juce::Component* newTarget)
{
    target = newTarget;
    dirty.clear();
    dirtyFlag.store (false);
    if (target != nullptr)
        markAllDirty();
}

void GlComponentLayer::markDirty (juce::Rectangle<int> area)
{
    if (target == nullptr)
        return;
    area = area.getIntersection (target->getLocalBounds());
    if (area.isEmpty())
        return;
    dirty.add (area);
    dirtyFlag.store (true);
}

void GlComponentLayer::markAllDirty()
{
    if (target != nullptr)
        markDirty (target->getLocalBounds());
}

// A change is pending in two stages: marked but not painted, then painted but not uploaded.
// Testing just one of the flags would miss the other stage.
bool GlComponentLayer::isDirty() const
{
    return dirtyFlag.load() || uploadPending.load();
}

void GlComponentLayer::paintDirtyAreas()
{
    if (target == nullptr || dirty.isEmpty())
        return;

    const auto geometry = pixelGeometry (*target);
    if (! geometry)
        return;

    // The lock is tried before the marks are taken out of the list, so leaving here loses none of
    // them.
    const std::unique_lock<std::mutex> lock (imageLock, std::try_to_lock);
    if (! lock.owns_lock())
        return; // the GL thread is uploading: the marks wait for the next frame

    // A new image starts out transparent, so the whole target has to be painted, and the queued
    // rectangles, which were measured in the old image, give way to one full upload.
    if (! image.isValid() || image.getBounds() != geometry->size)
    {
        image = juce::Image (juce::Image::ARGB, geometry->size.getWidth(), geometry->size.getHeight(), true,
                             juce::SoftwareImageType());
        dirty = target->getLocalBounds();
        toUpload.clear();
        uploadWhole = true;
    }

    // Repaints asked for while painting belong to the next round.
    const auto areas = std::exchange (dirty, {});
    // Cleared before painting: a component that marks itself while it paints sets the flag again,
    // and clearing it afterwards would lose that request.
    dirtyFlag.store (false);

    // Areas are rounded outwards so that partly covered pixels are repainted too. At a scale of
    // 1.25 an area from x 10 to 21 covers 12.5 to 26.25 and becomes pixels 12 to 27.
    juce::RectangleList<int> pixels;
    for (const auto& area : areas)
        pixels.addWithoutMerging (area.toFloat().transformedBy (geometry->toPixels).getSmallestIntegerContainer()
                                      .getIntersection (image.getBounds()));
    pixels.consolidate();
    if (pixels.isEmpty())
        return;

    // Without clearing, translucent parts would be blended over their own earlier picture and grow
    // denser with every repaint.
    for (const auto& r : pixels)
        image.clear (r);

    {
        juce::Graphics g (image);
        // The clip is in image pixels, so it must be set before the transform is added.
        g.reduceClipRegion (pixels);
        g.addTransform (geometry->toPixels);
        target->paintEntireComponent (g, false);
    }

    // Added to the queue, not assigned: several rounds may be painted before the GL thread gets to
    // upload.
    toUpload.add (pixels);
    uploadPending.store (true);
}

// This call waits for the lock. A juce::Image is a shared handle, so a real copy is needed for
// later painting not to change the result.
juce::Image GlComponentLayer::snapshot()
{
    const std::lock_guard<std::mutex> lock (imageLock);
    return image.createCopy();
}

bool GlComponentLayer::createGl (juce::OpenGLContext& context)
{
    auto shader = std::make_unique<juce::OpenGLShaderProgram> (context);
    if (! shader->addVertexShader (juce::OpenGLHelpers::translateVertexShaderToV3 (vertexShader))
        || ! shader->addFragmentShader (juce::OpenGLHelpers::translateFragmentShaderToV3 (fragmentShader))
        || ! shader->link())
        return false;

    program = std::move (shader);
    positionLocation = glGetAttribLocation (program->getProgramID(), "position");
    if (positionLocation < 0)
        return false;

    glGenTextures (1, &texture);
    glBindTexture (GL_TEXTURE_2D, texture);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture (GL_TEXTURE_2D, 0);
    // A size of zero makes the first upload allocate the texture, and composite draws nothing
    // until then.
    textureWidth = textureHeight = 0;

    // Triangle strip order. The top left corner (-1, 1) gets uv (0, 0) in the vertex shader, which
    // is the image's first row.
    const GLfloat corners[] = { -1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f };
    glGenBuffers (1, &vertexBuffer);
    glBindBuffer (GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData (GL_ARRAY_BUFFER, sizeof (corners), corners, GL_STATIC_DRAW);
    glBindBuffer (GL_ARRAY_BUFFER, 0);

    // Where the context offers no vertex arrays the handle stays 0, and composite skips the
    // binding.
    if (glGenVertexArrays != nullptr)
        glGenVertexArrays (1, &vertexArray);

    // A texture made for a new context holds nothing yet: everything goes up again.
    const std::lock_guard<std::mutex> lock (imageLock);
    if (image.isValid())
    {
        uploadWhole = true;
        uploadPending.store (true);
    }
    return true;
}

// The caller must hold imageLock, since the pixels and the queue are read here and the queue is
// emptied.
void GlComponentLayer::upload()
{
    if (! image.isValid())
        return;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    glBindTexture (GL_TEXTURE_2D, texture);
    glPixelStorei (GL_UNPACK_ALIGNMENT, 4);
    // GL counts the row length in pixels: a stride of 2400 bytes at 4 bytes a pixel gives 600. It
    // lets the partial uploads below step through rows of the full image.
    glPixelStorei (GL_UNPACK_ROW_LENGTH, pixels.lineStride / pixels.pixelStride);

    if (textureWidth != image.getWidth() || textureHeight != image.getHeight())
    {
        textureWidth = image.getWidth();
        textureHeight = image.getHeight();
        glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, textureWidth, textureHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data);
    }
    else if (uploadWhole)
    {
        glTexSubImage2D (GL_TEXTURE_2D, 0, 0, 0, textureWidth, textureHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data);
    }
    else
    {
        for (const auto& r : toUpload)
            glTexSubImage2D (GL_TEXTURE_2D, 0, r.getX(), r.getY(), r.getWidth(), r.getHeight(), GL_BGRA,
                             GL_UNSIGNED_BYTE, pixels.getPixelPointer (r.getX(), r.getY()));
    }

    // Unpacking state belongs to the context; left as it is, it would skew the next upload made by
    // other code.
    glPixelStorei (GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture (GL_TEXTURE_2D, 0);
    toUpload.clear();
    uploadWhole = false;
    uploadPending.store (false);
}

void GlComponentLayer::composite (juce::OpenGLContext& context, int viewportWidth, int viewportHeight)
{
    if (glFailed)
        return;
    // createGl takes imageLock itself, and the mutex is not recursive, so this has to come before
    // the block that locks it.
    if (program == nullptr && ! createGl (context))
    {
        // Stops a new attempt on every frame; releaseGl clears the mark, so the next context gets
        // a fresh try.
        glFailed = true;
        return;
    }

    {
        const std::unique_lock<std::mutex> lock (imageLock, std::try_to_lock);
        // Without the lock the previous texture is drawn again, and uploadPending stays set for a
        // later frame.
        if (lock.owns_lock() && uploadPending.load())
            upload();
    }

    if (textureWidth == 0 || textureHeight == 0)
        return;

    // Whatever the scene left behind: the default frame buffer, the whole surface, nothing
    // that could hide or cut the quad.
    glBindFramebuffer (GL_FRAMEBUFFER, context.getFrameBufferID());
    glViewport (0, 0, viewportWidth, viewportHeight);
    glDisable (GL_DEPTH_TEST);
    glDisable (GL_SCISSOR_TEST);
    glDisable (GL_CULL_FACE);
    glDisable (GL_STENCIL_TEST);
    glColorMask (GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable (GL_BLEND);
    glBlendFunc (GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // the layer is premultiplied

    program->use();
    glUniform1i (glGetUniformLocation (program->getProgramID(), "layer"), 0);
    // The sampler reads unit 0, so that unit must be active before the texture is bound.
    glActiveTexture (GL_TEXTURE0);
    glBindTexture (GL_TEXTURE_2D, texture);

    if (vertexArray != 0)
        glBindVertexArray (vertexArray);
    glBindBuffer (GL_ARRAY_BUFFER, vertexBuffer);
    glVertexAttribPointer ((GLuint) positionLocation, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray ((GLuint) positionLocation);
    glDrawArrays (GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray ((GLuint) positionLocation);
    glBindBuffer (GL_ARRAY_BUFFER, 0);
    if (vertexArray != 0)
        glBindVertexArray (0);

    glBindTexture (GL_TEXTURE_2D, 0);
    glUseProgram (0);
    glDisable (GL_BLEND);
}

// Needs the context to be current. Zeroed handles make a second call harmless, and with the
// program gone the next composite builds everything anew.
void GlComponentLayer::releaseGl()
{
    if (texture != 0)
        glDeleteTextures (1, &texture);
    if (vertexBuffer != 0)
        glDeleteBuffers (1, &vertexBuffer);
    if (vertexArray != 0)
        glDeleteVertexArrays (1, &vertexArray);
    texture = vertexBuffer = vertexArray = 0;
    program.reset();
    textureWidth = textureHeight = 0;
    glFailed = false;
}

} // namespace keldaworks::appkit
