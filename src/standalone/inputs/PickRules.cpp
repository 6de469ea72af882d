/*
 * Pure functions over picks: stored text to pick and back, the substitute when channels are
 * inactive, the result of a click, and the packed word handed to the audio thread. They keep no
 * state, so the same arguments give the same answer. Text counts channels from 1 while picks count
 * from 0, and the conversion happens only in `parseChannelNumber` and `pickText`.
 */
#include "standalone/inputs/PickRules.h"

#include <algorithm>

namespace keldaworks::appkit::standalone_inputs_held
{

namespace
{
bool usesSecond (PickKind kind) noexcept
{
    return kind == PickKind::summed || kind == PickKind::pair;
}

bool isActive (int channel, std::uint64_t mask) noexcept
{
    return channel >= 0 && channel < maxInputChannels && ((mask >> channel) & 1u) != 0;
}

int clampChannel (int channel) noexcept
{
    return std::clamp (channel, 0, maxInputChannels - 1);
}
} // namespace

std::optional<int> parseChannelNumber (const std::string& text)
{
    // Two digits at most keep the value at 99 or below, so it cannot overflow. "00" and "65" pass
    // this test and are refused by the range check.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > maxInputChannels)
        return std::nullopt;
    return value - 1;
}

std::optional<Pick> parsePick (const std::string& text)
{
    // Splits at the first separator only. "3+12" gives channels 2 and 11 summed, while "1/2/3"
    // fails because its second part, "2/3", is not a number.
    const auto separator = text.find_first_of ("+/");
    if (separator == std::string::npos)
    {
        if (const auto channel = parseChannelNumber (text))
            return Pick { PickKind::single, *channel, 0 };
        return std::nullopt;
    }

    const auto first = parseChannelNumber (text.substr (0, separator));
    const auto second = parseChannelNumber (text.substr (separator + 1));
    if (! first || ! second)
        return std::nullopt;
    return Pick { text[separator] == '+' ? PickKind::summed : PickKind::pair, *first, *second };
}

std::string pickText (const Pick& pick)
{
    const auto first = std::to_string (pick.first + 1);
    switch (pick.kind)
    {
        case PickKind::summed: return first + "+" + std::to_string (pick.second + 1);
        case PickKind::pair: return first + "/" + std::to_string (pick.second + 1);
        case PickKind::single: break;
    }
    return first;
}

bool samePick (const Pick& a, const Pick& b) noexcept
{
    return a.kind == b.kind && a.first == b.first && (! usesSecond (a.kind) || a.second == b.second);
}

Pick effectivePick (const Pick& pick, std::uint64_t activeMask) noexcept
{
    // A pick is kept or replaced as a whole. With channels 2 and 5 active, the pair 5/7 becomes
    // 2/5, so channel 5 moves from left to right.
    if (isActive (pick.first, activeMask) && (! usesSecond (pick.kind) || isActive (pick.second, activeMask)))
        return pick;

    int lowest = -1, next = -1;
    for (int c = 0; c < maxInputChannels && next < 0; ++c)
    {
        if (! isActive (c, activeMask))
            continue;
        if (lowest < 0)
            lowest = c;
        else
            next = c;
    }

    // With no active channel the result is the default pick, single channel 0, which may itself be
    // inactive. With just one active channel, a sum or pair falls back to a single pick.
    if (lowest < 0)
        return {};
    if (usesSecond (pick.kind) && next >= 0)
        return { pick.kind, lowest, next };
    return { PickKind::single, lowest, 0 };
}

Pick clickedPick (LayoutMode mode, const Pick& current, int channel, bool shift, bool alt) noexcept
{
    if (mode == LayoutMode::stereo)
    {
        if (shift)
            return { PickKind::pair, current.first, channel };
        // A plain click replaces the left side and keeps the right one. If the current pick is a
        // single, its only channel becomes the right side.
        return { PickKind::pair, channel, usesSecond (current.kind) ? current.second : current.first };
    }

    // Alt only means something where a pair can be made, and then it wins over Shift.
    const bool pairing = alt && mode == LayoutMode::monoOrPair;
    // Clicking the first channel again drops the second, whatever keys are held. Past this point
    // the channel differs from `current.first`, so a sum or pair made below has two different
    // channels.
    if (channel == current.first)
        return { PickKind::single, channel, 0 };
    // A sum has no sides, so it is stored lowest first: Shift-clicking 1 with 4 current gives 1
    // and 4. The pair below keeps its order because that decides left and right.
    if (shift && ! pairing)
        return { PickKind::summed, std::min (channel, current.first), std::max (channel, current.first) };
    if (pairing)
        return { PickKind::pair, current.first, channel };
    return { PickKind::single, channel, 0 };
}

Pick builtInDefault (LayoutMode mode) noexcept
{
    if (mode == LayoutMode::stereo)
        return { PickKind::pair, 0, 1 };
    return { PickKind::single, 0, 0 };
}

std::uint32_t packPick (const Pick& pick) noexcept
{
    // Clamping keeps each channel inside its own 8 bits. The pair 2/5 packs to 0x020205.
    return (static_cast<std::uint32_t> (pick.kind) << 16) | (static_cast<std::uint32_t> (clampChannel (pick.first)) << 8)
           | static_cast<std::uint32_t> (clampChannel (pick.second));
}

Pick unpackPick (std::uint32_t packed) noexcept
{
    const auto kindBits = (packed >> 16) & 0xffu;
    // An unknown kind reads as single, and the word 0 is single channel 0, the router's starting
    // value.
    const auto kind = kindBits == 1 ? PickKind::summed : kindBits == 2 ? PickKind::pair : PickKind::single;
    return { kind, static_cast<int> ((packed >> 8) & 0xffu), static_cast<int> (packed & 0xffu) };
}

juce::String heldInputKey (const juce::String& deviceName, const juce::String& layoutName)
{
    // Settings are looked up by this exact text, so changing its form would orphan choices already
    // stored.
    return "inputOf " + deviceName + layoutName;
}

std::uint64_t firstChannels (int count) noexcept
{
    // Handled apart because shifting a 64-bit value by 64 is undefined. Below that, a count of 2
    // gives (1 << 2) - 1 = 3, bits 0 and 1.
    if (count >= maxInputChannels)
        return ~std::uint64_t { 0 };
    if (count <= 0)
        return 0;
    return (std::uint64_t { 1 } << count) - 1;
}

} // namespace keldaworks::appkit::standalone_inputs_held
