/*
 * Turns a text of one-line commands into spin parts and channel settings. parseMeshText splits the
 * text into lines and words and hands those with a known first word to readSpin, which appends a
 * part, or to readChannel, which overwrites one slot. Its word counts are what let both readers
 * index their fixed words without a check of their own.
 */
#include "sky/MeshText.h"

#include "sky/TextWords.h"

#include <cmath>
#include <optional>

namespace lumeral::sky
{
namespace
{
void readSpin (const std::vector<std::string_view>& words, MeshText& text)
{
    SpinPart part;
    part.file = std::string (words[1]);
    // The order of these pointers is the order of the words on the line: place, axis, speed.
    float* numbers[] = { &part.x, &part.y, &part.z, &part.ax, &part.ay, &part.az, &part.turnsPerSecond };
    for (std::size_t i = 0; i < 7; ++i)
        *numbers[i] = readLeadingFloat (words[2 + i]);
    text.spins.push_back (std::move (part));
}

/** A key's value as given on the line, if it was (the last one when given twice). */
struct ChannelKeys
{
    std::optional<float> amp, period, wave, bulge, gulp, lift, radius;
};

void readChannel (const std::vector<std::string_view>& words, MeshText& text)
{
    const float number = readLeadingFloat (words[1]);
    // Written as a negated range so that NaN is refused too. The cast further down cuts the
    // fraction off: 2.7 selects slot 2.
    if (! (number >= 0.0f && number < (float) meshChannelCount))
        return;

    ChannelKeys keys;
    // Pairs from the fourth word on; a lone key at the end has no value and is not read.
    for (std::size_t i = 3; i + 1 < words.size(); i += 2)
    {
        const std::string_view key = words[i];
        const float value = readLeadingFloat (words[i + 1]);
        if (key == "amp") keys.amp = value;
        else if (key == "period") keys.period = value;
        else if (key == "wave") keys.wave = value;
        else if (key == "bulge") keys.bulge = value;
        else if (key == "gulp") keys.gulp = value;
        else if (key == "lift") keys.lift = value;
        else if (key == "radius") keys.radius = value;
    }

    auto finiteOr = [] (const std::optional<float>& v, float fallback) {
        return v && std::isfinite (*v) ? *v : fallback;
    };
    auto finiteNonZeroOr = [] (const std::optional<float>& v, float fallback) {
        return v && std::isfinite (*v) && *v != 0.0f ? *v : fallback;
    };

    // The whole slot is rewritten, so a second line for the same channel puts back the default of
    // each key it leaves out.
    MeshChannel& slot = text.channels[(std::size_t) number];
    slot.amp = finiteOr (keys.amp, 0.0f);
    slot.period = finiteNonZeroOr (keys.period, 10.0f);
    slot.wave = finiteOr (keys.wave, 0.0f);
    // Two keys share this field, and a finite bulge other than 0 wins: bulge 0 with lift 0.4 gives
    // 0.4.
    slot.extra = finiteNonZeroOr (keys.bulge, finiteOr (keys.lift, 0.0f));
    slot.gulp = finiteNonZeroOr (keys.gulp, 3.0f);
    slot.radius = finiteOr (keys.radius, 0.0f);
}
} // namespace

MeshText parseMeshText (std::string_view source)
{
    MeshText text;
    for (const std::string_view line : splitLines (source))
    {
        const auto words = splitWords (line);
        if (words.empty() || words[0].front() == '#')
            continue;
        if (words[0] == "spin" && words.size() >= 9)
            readSpin (words, text);
        else if (words[0] == "channel" && words.size() >= 3)
            readChannel (words, text);
    }
    return text;
}

MeshText parseMeshText (const std::vector<uint8_t>& bytes)
{
    return parseMeshText (std::string_view (reinterpret_cast<const char*> (bytes.data()), bytes.size()));
}

} // namespace lumeral::sky
