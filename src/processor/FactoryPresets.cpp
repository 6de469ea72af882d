/*
 * Stores the built-in presets as short lists of overrides and works out the value a parameter
 * takes under one of them: the override if there is one, otherwise the default. One lookup by id
 * serves both value queries, which differ only in where the default comes from, and the PRO row
 * check builds on the index-based query.
 */
#include "processor/FactoryPresets.h"

#include "processor/Parameters.h"

#include <cstring>

namespace lumeral::params
{

const std::array<const char*, 9> kProRowIds {
    "voiceb", "voiceblevel", "predelay", "bloom", "mod", "density", "lowcut", "duck", "output"
};

} // namespace lumeral::params

namespace lumeral
{

namespace
{
// The last number of each entry says how many of the four override slots are filled. The rest keep
// a null id, so the count must never exceed the filled slots, because the lookup compares every id
// below it.
const std::array<FactoryPreset, kFactoryPresetCount> presets { {
    { "Default", {}, 0 },
    { "Octave cloud", { { { "interval", 0.0f }, { "amount", 0.8f }, { "decay", 8.0f } } }, 3 },
    { "Fifth and octave", { { { "interval", 0.0f }, { "voiceb", 3.0f }, { "voiceblevel", -9.0f } } }, 3 },
    { "Under the cloud", { { { "interval", 0.0f }, { "voiceb", 1.0f }, { "voiceblevel", -6.0f } } }, 3 },
} };

} // namespace

const FactoryPreset::Override* FactoryPreset::find (const juce::String& id) const
{
    for (int i = 0; i < count; ++i)
        if (id == overrides[(size_t) i].id)
            return &overrides[(size_t) i];
    return nullptr;
}

float FactoryPreset::valueFor (const juce::RangedAudioParameter& parameter) const
{
    if (const auto* o = find (parameter.paramID))
        return o->value;
    // The parameter's own default as it reads back, which is not always the literal
    // (a decay of 4 s reads back as 3.99999976 s).
    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

float FactoryPreset::valueOf (int index) const
{
    if (index < 0 || index >= params::kParameterCount)
        return 0.0f;
    if (const auto* o = find (params::kIds[(size_t) index]))
        return o->value;
    // This is the literal from the range table, so for the decay it can differ from `valueFor` in
    // the last bits.
    return params::kRanges[(size_t) index].defaultValue;
}

bool FactoryPreset::changesProRow() const
{
    for (const char* id : params::kProRowIds)
    {
        const int i = params::layoutIndexOf (id);
        // Exact comparison works because a parameter without an override gets this same table
        // default back. "Octave cloud" overrides only interval, amount and decay, none of them in
        // the row, so it yields false.
        if (i >= 0 && valueOf (i) != params::kRanges[(size_t) i].defaultValue)
            return true;
    }
    return false;
}

const FactoryPreset* factoryPreset (int index)
{
    return index >= 0 && index < kFactoryPresetCount ? &presets[(size_t) index] : nullptr;
}

juce::String factoryPresetName (int index)
{
    const auto* preset = factoryPreset (index);
    return preset != nullptr ? juce::String (preset->name) : juce::String();
}

} // namespace lumeral
