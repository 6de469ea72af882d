/*
 * Looks up a voice's colour by its interval and prepares it for the scene. The lookups rest on
 * findVoice but differ for an interval without a row: voiceColour gives white, dawnColour takes
 * the octave's colour, and voiceColourOctaveFirst falls back from the doubled interval to the
 * plain one. Muting works on display values, so toLinear has to come after it.
 */
#include "sky/VoiceColours.h"

#include <algorithm>
#include <cmath>

namespace lumeral::sky
{
namespace
{
const VoiceColourRow* findVoice (int32_t interval) noexcept
{
    for (const auto& row : voiceColourTable)
        if (row.interval == interval)
            return &row;
    return nullptr;
}

SkyColour fromBytes (uint32_t rgb) noexcept
{
    return { (float) ((rgb >> 16) & 0xffu) / 255.0f, (float) ((rgb >> 8) & 0xffu) / 255.0f,
             (float) (rgb & 0xffu) / 255.0f };
}

float channelToLinear (float c) noexcept
{
    c = std::clamp (c, 0.0f, 1.0f);
    if (! (c > 0.04045f))
        return c / 12.92f;
    return (float) std::pow (((double) c + 0.055) / 1.055, 2.4);
}

/** The brightest channel keeps its value; the others come closer so that (max - min) / max is
    at most `limit`. */
SkyColour limitSaturation (SkyColour c, float limit) noexcept
{
    const float hi = std::max ({ c.r, c.g, c.b });
    const float lo = std::min ({ c.r, c.g, c.b });
    // Black has no saturation to limit, and leaving here avoids dividing by zero.
    if (hi <= 0.0f)
        return {};
    const float saturation = (hi - lo) / hi;
    if (saturation <= limit)
        return c;
    // For the octave's 0xFF8A3D the saturation is about 0.76, so k is about 0.46: red stays 1,
    // green rises from 0.54 to 0.79 and blue from 0.24 to 0.65.
    const float k = limit / saturation;
    return { hi - (hi - c.r) * k, hi - (hi - c.g) * k, hi - (hi - c.b) * k };
}
} // namespace

bool isKnownVoice (int32_t interval) noexcept
{
    return findVoice (interval) != nullptr;
}

SkyColour voiceColour (int32_t interval) noexcept
{
    if (const auto* row = findVoice (interval))
        return fromBytes (row->rgb);
    return { 1.0f, 1.0f, 1.0f };
}

SkyColour dawnColour (int32_t interval) noexcept
{
    return voiceColour (isKnownVoice (interval) ? interval : 12);
}

SkyColour voiceColourMuted (int32_t interval) noexcept
{
    return limitSaturation (voiceColour (interval), 0.35f);
}

SkyColour voiceColourOctaveFirst (int32_t interval) noexcept
{
    // Twice the interval is formed in 64 bits: an interval near the int32 limits has no double.
    const int64_t twice = 2 * (int64_t) interval;
    // 12 doubles to 24 and takes that row; 7 doubles to 14, which has none, and keeps its own
    // colour.
    if (twice >= INT32_MIN && twice <= INT32_MAX && isKnownVoice ((int32_t) twice))
        return voiceColourMuted ((int32_t) twice);
    return voiceColourMuted (interval);
}

SkyColour toLinear (SkyColour display) noexcept
{
    return { channelToLinear (display.r), channelToLinear (display.g), channelToLinear (display.b) };
}

} // namespace lumeral::sky
