#pragma once

#include <string>

namespace keldaworks::appkit
{

/** A test of the display's GL before JUCE is let near it: the pixel format JUCE will ask for
    must exist (JUCE 7 crashes its render thread later when it does not), and a 3.2 core context
    must be made and made current. Runs on the message thread on a display connection of its own. */
struct GlPreflight
{
    enum class Outcome { ok, cannotCreate, cannotInitialise };

    struct PixelFormat
    {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };

    struct Result
    {
        Outcome outcome = Outcome::ok;
        std::string detail; // what failed, for the log
    };

    static Result run (const PixelFormat& format);
};

} // namespace keldaworks::appkit
