#pragma once

// What the chrome tests share: this program's brand record, header theme and preset list.

#include "appkit/ProductInfo.h"
#include "appkit/Theme.h"
#include "appkit/chrome/ChromeTheme.h"
#include "appkit/chrome/PresetMenu.h"

namespace lumeral::testing
{

constexpr keldaworks::appkit::ProductInfo kTestBrand { "Tallowmere", "Lumeral", "lumeral", "https://example.org/lumeral",
                                                       "lumeral", "Lumeral", "", 0xff9778ff };

/** The header theme the editor hands in: transparent strip, the kit's colours, no typeface. */
inline keldaworks::appkit::chrome::ChromeTheme programTheme()
{
    namespace theme = keldaworks::appkit::theme;
    keldaworks::appkit::chrome::ChromeTheme t;
    t.background = juce::Colours::transparentBlack;
    t.line = theme::accentGlow;
    t.accent = theme::accent;
    t.warm = theme::warm;
    t.text = theme::text;
    t.textDim = theme::textDim;
    return t;
}

/** This program's list (one group, three presets after the default sound), showing `kind` and
    `index` as `name`. */
inline keldaworks::appkit::presetmenu::State factoryPresets (int kind, int index, const juce::String& name = {},
                                                            bool edited = false)
{
    keldaworks::appkit::presetmenu::State s;
    s.groups = { "Lumeral" };
    s.presets = { { 0, "Octave cloud" }, { 0, "Fifth shimmer" }, { 0, "Deep freeze" } };
    s.kind = kind;
    s.index = index;
    s.name = name;
    s.edited = edited;
    return s;
}

} // namespace lumeral::testing
