/*
 * One table links each known interval to its colour and name, and both lookups go through it, so
 * the two cannot disagree. Voice B's colour takes one step more: the parameter's value becomes an
 * item, the item an interval, and the interval a colour.
 */
#include "editor/ui/VoiceColours.h"

#include "processor/Snapshot.h"

namespace lumeral::ui
{

namespace
{
struct IntervalLook
{
    int semitones;
    juce::uint32 colour;
    const char* name;
};

constexpr IntervalLook kIntervalLooks[] = {
    { 5, 0xff2e6bff, "fourth up" },   { 7, 0xffff2bd6, "fifth up" },    { 12, 0xffff8a3d, "octave up" },
    { 19, 0xff00e5ff, "octave + fifth" }, { 24, 0xffc6ff1f, "two octaves" }, { -12, 0xff19ff7a, "octave down" },
};

const IntervalLook* lookOf (int semitones)
{
    for (const auto& look : kIntervalLooks)
        if (look.semitones == semitones)
            return &look;
    // Intervals outside the table, 0 among them, end here, and the callers turn null into a
    // transparent colour or an empty text.
    return nullptr;
}
} // namespace

juce::Colour knobVoiceColour (int semitones)
{
    const auto* look = lookOf (semitones);
    return look != nullptr ? juce::Colour (look->colour) : juce::Colours::transparentBlack;
}

juce::String intervalText (int semitones)
{
    const auto* look = lookOf (semitones);
    return look != nullptr ? juce::String (look->name) : juce::String();
}

juce::Colour voiceBColour (const juce::RangedAudioParameter* voiceB)
{
    int item = 0;
    if (voiceB != nullptr)
    {
        const float plain = voiceB->convertFrom0to1 (voiceB->getValue());
        // NaN would survive the clamp and give a meaningless index, so a non-finite value keeps
        // item 0.
        if (std::isfinite (plain))
        {
            const float last = (float) params::kVoiceBSemitones.size() - 1.0f;
            item = (int) std::lround (juce::jlimit (0.0f, last, plain));
        }
    }
    return knobVoiceColour (params::kVoiceBSemitones[(size_t) item]);
}

} // namespace lumeral::ui
