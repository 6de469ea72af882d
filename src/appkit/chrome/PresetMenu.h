#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** What the preset slot cell is told about the presets (a record the editor fills from its
    state model), and the previous and next steps through them. */
namespace keldaworks::appkit::presetmenu
{

enum Kind
{
    none = 0,         // a sound that is no preset of the list
    defaultSound = 1, // the default sound
    listed = 2,       // a preset of `presets`
    extra = 3         // an entry of `extras`
};

struct Preset
{
    int group = 0;  // index into `groups`
    juce::String name;

    bool operator== (const Preset& other) const { return group == other.group && name == other.name; }
    bool operator!= (const Preset& other) const { return ! (*this == other); }
};

struct State
{
    juce::StringArray groups;
    std::vector<Preset> presets;
    juce::StringArray extras;
    int kind = none;
    int index = -1;  // the preset's position in `presets`; -1 when none
    juce::String name;   // what the cell shows
    bool edited = false; // changed since the preset was loaded
    juce::String defaultLabel { "Default" };
    juce::String prefix; // shown dimmed before the name of a listed or extra preset
};

/** A preset to load: kind as in State; index is the position in `presets` (kind 2) or in
    `extras` (kind 3), -1 for the default sound. */
struct Step
{
    int kind = defaultSound;
    int index = -1;

    bool operator== (const Step& other) const { return kind == other.kind && index == other.index; }
};

/** Every preset one can step to, in stepping order: the default sound; then each group's presets
    in list order, group by group (a preset whose group is not in `groups` is left out); then
    the extras. */
std::vector<Step> cycle (const State&);

/** The step `direction` entries on from the current sound (-1 the previous, +1 the next),
    wrapping at both ends. A sound
    that is not in the cycle steps to the default sound. Every step names an entry that exists:
    a listed index below the number of presets, an extra index below the number of extras. */
Step stepFrom (const State&, int direction);

} // namespace keldaworks::appkit::presetmenu
