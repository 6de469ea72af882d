#include "processor/Snapshot.h"

#include <cmath>

namespace lumeral::params
{

int choiceIndex (float rawValue) noexcept
{
    constexpr int lastItem = static_cast<int> (kIntervalSemitones.size()) - 1;

    // std::round rounds halves away from zero; a value that is no number or that no 32-bit
    // integer can hold falls back to the first item.
    if (! std::isfinite (rawValue) || rawValue >= 2147483648.0f || rawValue < -2147483648.0f)
        return 0;

    const auto rounded = static_cast<long> (std::round (rawValue));
    if (rounded < 0)
        return 0;
    if (rounded > lastItem)
        return lastItem;
    return static_cast<int> (rounded);
}

Snapshot toSnapshot (const std::array<float, kParameterCount>& v) noexcept
{
    Snapshot s;
    s.amount = v[0];
    s.interval = kIntervalSemitones[static_cast<size_t> (choiceIndex (v[1]))];
    s.decay = v[2];
    s.tone = v[3];
    s.mix = v[4];
    s.output = std::fabs (v[5]) < 0.001f ? 0.0f : v[5];
    s.predelay = v[6];
    s.bloom = v[7];
    s.density = v[8];
    s.mod = v[9];
    s.lowcut = v[10];
    s.voiceb = kVoiceBSemitones[static_cast<size_t> (choiceIndex (v[11]))];
    s.voiceblevel = v[12];
    s.duck = v[13];
    s.freeze = v[14] >= 0.5f;
    s.bypass = false;
    return s;
}

} // namespace lumeral::params
