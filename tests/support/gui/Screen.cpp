/*
 * Reads the screen's pixels and the pointer position over an X connection of its own, and saves
 * images as PNG files. The constructor records the default screen's size once; each grab is
 * clipped to that area, fetched from the root window and converted with the channel masks the X
 * image carries. Without a connection the area stays empty and reads return empty or fallback
 * values.
 */
#include "Screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace lumeral::testing
{

namespace
{
/** How far a channel mask lies from bit 0, and its width, to read 8 bits out of a pixel. */
struct Channel
{
    explicit Channel (unsigned long mask)
    {
        // A zero mask has to leave here, since the loop below would never find a set bit.
        // Otherwise 0x07E0, for example, gives shift 5 and 6 bits.
        if (mask == 0)
            return;
        while ((mask & 1) == 0)
        {
            mask >>= 1;
            ++shift;
        }
        while ((mask & 1) != 0)
        {
            mask >>= 1;
            ++bits;
        }
    }

    juce::uint8 of (unsigned long pixel) const noexcept
    {
        if (bits == 0)
            return 0;
        const auto value = (pixel >> shift) & ((1ul << bits) - 1);
        // Wide channels drop their low bits; narrow ones are stretched so that full scale becomes
        // 255. With 5 bits, 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
        return static_cast<juce::uint8> (bits >= 8 ? value >> (bits - 8) : (value * 255) / ((1ul << bits) - 1));
    }

    int shift = 0, bits = 0;
};

struct XImageDeleter
{
    void operator() (XImage* image) const noexcept { XDestroyImage (image); }
};
} // namespace

Screen::Screen()
{
    display = XOpenDisplay (nullptr);
    if (display != nullptr)
    {
        const int screen = DefaultScreen (display);
        area = { DisplayWidth (display, screen), DisplayHeight (display, screen) };
    }
}

Screen::~Screen()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

juce::Image Screen::grab() const
{
    return grab (area);
}

juce::Image Screen::grab (juce::Rectangle<int> region) const
{
    // XGetImage reports a BadMatch error for a rectangle reaching outside the root window, so the
    // region is clipped first.
    region = region.getIntersection (area);
    if (display == nullptr || region.isEmpty())
        return {};

    std::unique_ptr<XImage, XImageDeleter> pixels (XGetImage (display, DefaultRootWindow (display), region.getX(), region.getY(),
                                                              static_cast<unsigned int> (region.getWidth()),
                                                              static_cast<unsigned int> (region.getHeight()), AllPlanes, ZPixmap));
    if (pixels == nullptr)
        return {};

    const Channel red (pixels->red_mask), green (pixels->green_mask), blue (pixels->blue_mask);
    // The image isn't cleared because the loop below writes every pixel.
    juce::Image image (juce::Image::RGB, region.getWidth(), region.getHeight(), false);
    juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < region.getHeight(); ++y)
        for (int x = 0; x < region.getWidth(); ++x)
        {
            const auto p = XGetPixel (pixels.get(), x, y);
            out.setPixelColour (x, y, juce::Colour (red.of (p), green.of (p), blue.of (p)));
        }
    return image;
}

juce::Colour Screen::pixelAt (juce::Point<int> at) const
{
    const auto one = grab ({ at.x, at.y, 1, 1 });
    return one.isValid() ? one.getPixelAt (0, 0) : juce::Colour();
}

juce::Point<int> Screen::pointer() const
{
    if (display == nullptr)
        return { -1, -1 };
    Window root = 0, child = 0;
    int rootX = -1, rootY = -1, x = 0, y = 0;
    unsigned int mask = 0;
    // False means the pointer is on another screen of the display.
    if (! XQueryPointer (display, DefaultRootWindow (display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return { -1, -1 };
    return { rootX, rootY };
}

juce::File writePng (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (LUMERAL_GUI_SCREENSHOT_FOLDER);
    const auto file = folder.getChildFile (juce::File::createLegalFileName (name) + ".png");
    if (! image.isValid() || ! folder.createDirectory())
        return {};
    // FileOutputStream appends to an existing file, so an earlier picture has to go first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        return {};
    return file;
}

} // namespace lumeral::testing
