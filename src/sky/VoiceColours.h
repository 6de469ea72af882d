#pragma once

#include "sky/SkyColour.h"

#include <array>
#include <cstdint>

namespace lumeral::sky
{

/** One row of the voice colours: an interval in semitones and its display colour 0xRRGGBB. */
struct VoiceColourRow
{
    int32_t interval;
    uint32_t rgb;
};

/** The colours of the six intervals, searched in this order; the Interval and Voice B knobs show
    the same colours. */
inline constexpr std::array<VoiceColourRow, 6> voiceColourTable { {
    { 12, 0xFF8A3D },   // an octave up
    { 24, 0xC6FF1F },   // two octaves up
    { 7, 0xFF2BD6 },    // a fifth up
    { 19, 0x00E5FF },   // an octave and a fifth up
    { 5, 0x2E6BFF },    // a fourth up
    { -12, 0x19FF7A },  // an octave down
} };

/** Whether the interval has a colour of its own in the table. */
bool isKnownVoice (int32_t interval) noexcept;

/** The interval's display colour (bytes / 255); white for an interval not in the table. */
SkyColour voiceColour (int32_t interval) noexcept;

/** The dawn's display colour for voice A's interval: the interval's colour, the octave's for an
    interval not in the table. */
SkyColour dawnColour (int32_t interval) noexcept;

/** The display colour with its saturation (max - min) / max limited to 0.35, the brightest channel
    kept; white for an interval not in the table. */
SkyColour voiceColourMuted (int32_t interval) noexcept;

/** `voiceColourMuted` of twice the interval when that is in the table, else of the interval: the
    colour of the rose tops, so an octave's tops take the two-octave colour. */
SkyColour voiceColourOctaveFirst (int32_t interval) noexcept;

/** Each channel clamped to 0..1, then through the sRGB transfer function to linear light. */
SkyColour toLinear (SkyColour display) noexcept;

} // namespace lumeral::sky
