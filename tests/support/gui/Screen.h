#pragma once

#include <juce_graphics/juce_graphics.h>

typedef struct _XDisplay Display;

namespace lumeral::testing
{

/** What the X server in DISPLAY shows, read back as a person would see it: the root window's
    pixels, OpenGL content included (read from the screen, never from a component's own
    snapshot). Reads are not synchronised with JUCE's own connection: wait for a pixel to show
    with pumpUntil rather than reading once straight after a change. */
class Screen
{
public:
    Screen();
    ~Screen();

    bool isOpen() const noexcept { return display != nullptr; }
    juce::Rectangle<int> bounds() const noexcept { return area; }

    /** The whole screen, or the part of `region` that lies on it, as an RGB image (empty when
        nothing of it is on the screen). Pixel (0, 0) of the image is the region's top left. */
    juce::Image grab() const;
    juce::Image grab (juce::Rectangle<int> region) const;

    /** One screen pixel; transparent black when it is off the screen. */
    juce::Colour pixelAt (juce::Point<int> at) const;

    /** Where the X server has the pointer now, in screen pixels (what a person sees, where
        JUCE's own position may add an offset of its own during an unbounded drag); (-1, -1)
        without a display. */
    juce::Point<int> pointer() const;

    Screen (const Screen&) = delete;
    Screen& operator= (const Screen&) = delete;

private:
    Display* display = nullptr;
    juce::Rectangle<int> area;
};

/** Writes `image` as "<name>.png" into the build folder's gui-screenshots folder, for a person to
    look at; the file, or an empty one when it could not be written. Name it after the test
    (for example "KnobDrag.fineWithShift"), since later writes of the same name replace it. */
juce::File writePng (const juce::Image& image, const juce::String& name);

} // namespace lumeral::testing
