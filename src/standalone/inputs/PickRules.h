#pragma once

#include "standalone/inputs/StandaloneInputs.h"

#include <cstdint>
#include <optional>
#include <string>

/** The rules of choosing inputs, apart from any device: how a pick is written and read back, which
    pick plays on a device, and what a click on the input list makes of the current pick. */
namespace keldaworks::appkit::standalone_inputs_held
{

using Pick = StandaloneInputs::Pick;

constexpr int maxInputChannels = 64;

/** A stored channel number, "1" to "64" with at most two digits ("07" is channel 7), as a
    0-based channel. */
std::optional<int> parseChannelNumber (const std::string& text);

/** "n" (single), "a+b" (summed) or "a/b" (pair), 1-based; anything else is no pick. */
std::optional<Pick> parsePick (const std::string& text);

/** The stored form of `pick`, 1-based. */
std::string pickText (const Pick& pick);

/** Whether two picks play the same: `second` only counts for summed and pair picks. */
bool samePick (const Pick& a, const Pick& b) noexcept;

/** The pick that plays with the active channels `activeMask`: `pick` when all its channels are
    active, else the lowest active channels in its place. */
Pick effectivePick (const Pick& pick, std::uint64_t activeMask) noexcept;

/** What a click on channel `channel` makes of the pick `current` in a layout of `mode`. */
Pick clickedPick (LayoutMode mode, const Pick& current, int channel, bool shift, bool alt) noexcept;

/** The pick for a layout with nothing stored: channel 0 alone, or the pair 0/1 in stereo. */
Pick builtInDefault (LayoutMode mode) noexcept;

/** The pick as one 32-bit word for the audio thread: kind << 16 | first << 8 | second. */
std::uint32_t packPick (const Pick& pick) noexcept;
Pick unpackPick (std::uint32_t packed) noexcept;

/** The settings key of the held inputs of one interface and layout. */
juce::String heldInputKey (const juce::String& deviceName, const juce::String& layoutName);

/** The meter after one 30 Hz tick: it falls by 0.85 a tick and jumps up to a new peak. */
inline float decayedMeter (float meter, float peak) noexcept { return std::max (meter * 0.85f, peak); }

/** The channels 0 .. count - 1 as a mask (all 64 bits for 64 or more). */
std::uint64_t firstChannels (int count) noexcept;

} // namespace keldaworks::appkit::standalone_inputs_held
