#pragma once

#include "processor/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace lumeral::params
{

/** The second ("PRO") row, in the order the row shows them. */
extern const std::array<const char*, 9> kProRowIds;

} // namespace lumeral::params

namespace lumeral
{

/** One preset compiled into the program: a few parameters set, every other at its default. */
struct FactoryPreset
{
    struct Override
    {
        const char* id;
        float value; // plain; an item index for a choice
    };

    const char* name;
    std::array<Override, 4> overrides;
    int count;

    /** The override for this parameter, else the parameter's own default as a plain value. */
    float valueFor (const juce::RangedAudioParameter& parameter) const;

    /** The override for kIds[index], else that parameter's default. */
    float valueOf (int index) const;

    /** Whether the preset sets anything of the PRO row away from its default. */
    bool changesProRow() const;

private:
    const Override* find (const juce::String& id) const;
};

constexpr int kFactoryPresetCount = 4;

/** Preset 0..3, null for any other index. */
const FactoryPreset* factoryPreset (int index);

/** The name of preset 0..3, empty for any other index. */
juce::String factoryPresetName (int index);

} // namespace lumeral
