/*
 * Tests draw the sky through a rig that pairs a renderer with an offscreen target, both relying on
 * one shared headless context. Without that context the rig makes no target, and the missing
 * target is what turns a later draw into false and a later frame into an empty image. With it, a
 * draw clears the target, renders and waits for GL to finish, so the pixels can be read back
 * afterwards. The other helpers fetch the cloud texels as floats, save images and average their
 * brightness.
 */
#include "SkyGlFixture.h"

namespace lumeral::testing
{
using namespace juce::gl;

sky::HeadlessGl& headlessGl()
{
    static sky::HeadlessGl gl;
    return gl;
}

sky::SkyFrameValues defaultSky()
{
    sky::SkyFrameValues v;
    // The octave's orange muted to saturation 0.35 for the tints, the two octaves' lime for the
    // rose tops, both linear; the orange itself for the dawn.
    v.tintA = { 1.0f, 0.5866f, 0.3803f };
    v.tintB = v.tintA;
    v.tintTop = { 0.8126f, 1.0f, 0.3810f };
    v.flashTint = v.tintA;
    return v;
}

SkyRig::SkyRig (int w, int h) : width (w), height (h)
{
    if (! headlessGl().isReady())
        return;
    // The callback holds this, so a rig has to stay at the address it was built at for as long as
    // gl may report.
    gl.setReporter ([this] (const std::string& line) { reports.push_back (line); });
    gl.setLiveFileSource ([] { return std::string(); });
    target = std::make_unique<sky::GlOffscreenTarget> (width, height);
}

SkyRig::~SkyRig()
{
    // This runs before the members are destroyed, so gl is released while target still exists.
    if (headlessGl().isReady())
        gl.release();
}

bool SkyRig::draw (const sky::SkyFrameValues& values)
{
    if (target == nullptr)
        return false;
    // Magenta is far from any sky colour, so a pixel the renderer left out stands out in the
    // image.
    target->clear (1.0f, 0.0f, 1.0f, 1.0f);
    const auto result = gl.render (values, 0, 0, width, height, 1.0f);
    glFinish();
    return result == sky::SkyGl::Frame::drawn;
}

juce::Image SkyRig::frame (const sky::SkyFrameValues& values)
{
    if (! draw (values))
        return {};
    return target->read();
}

std::vector<float> readCloudTexels (const sky::SkyGl& gl)
{
    const auto size = gl.cloudsSize();
    std::vector<float> texels (static_cast<std::size_t> (size.width * size.height * 4));
    GLint before = 0;
    // The caller's framebuffer binding is kept and put back below, so reading the clouds between
    // two draws does not redirect the second one.
    glGetIntegerv (GL_FRAMEBUFFER_BINDING, &before);
    GLuint fbo = 0;
    glGenFramebuffers (1, &fbo);
    glBindFramebuffer (GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.cloudsTextureName(), 0);
    glReadPixels (0, 0, size.width, size.height, GL_RGBA, GL_FLOAT, texels.data());
    glBindFramebuffer (GL_FRAMEBUFFER, static_cast<GLuint> (before));
    glDeleteFramebuffers (1, &fbo);
    return texels;
}

void writeSnapshot (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (LUMERAL_SKY_SNAPSHOTS);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (out.openedOk())
        png.writeImageToStream (image, out);
}

float meanBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0.0;
    int n = 0;
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = bitmap.getPixelColour (x, y);
            sum += (c.getRed() + c.getGreen() + c.getBlue()) / 3.0;
            ++n;
        }
    // An area without pixels gives 0 instead of a division by zero.
    return n > 0 ? static_cast<float> (sum / n) : 0.0f;
}

} // namespace lumeral::testing
