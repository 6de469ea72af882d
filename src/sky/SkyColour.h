#pragma once

namespace lumeral::sky
{

/** One colour of the sky as three floats; whether it is a display (sRGB) or a linear colour is
    said where it is used. */
struct SkyColour
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    friend bool operator== (const SkyColour& a, const SkyColour& b) noexcept
    {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
    friend bool operator!= (const SkyColour& a, const SkyColour& b) noexcept { return ! (a == b); }
};

} // namespace lumeral::sky
