#pragma once

#include "appkit/chrome/ChromeRowLayout.h"
#include "appkit/chrome/RegisterRules.h"

#include <array>

namespace keldaworks::appkit::chrome
{

/** The header's size record: the strip's height, how far the blister hangs down, and whether the
    blister's left edge curves like its right one (a shoulder) or drops straight at the edge. */
struct HeaderGeometry
{
    float stripHeight = 30.0f;
    float blisterHeight = 50.0f;
    bool leftShoulder = false;
};

/** Where the header's row puts each of its parts, worked out from widths alone so it can be
    checked without a window. */
struct HeaderLayout
{
    /** A component handed to one of the header's slots: present when there is one and it is
        shown. */
    struct Slot
    {
        bool present = false;
        int width = 0;
    };

    struct Input
    {
        int width = 0;                 // the header's width
        HeaderGeometry geometry;
        int markWidth = -1;            // the mark's width at the blister's height; < 0: no mark
        int registerCount = 4;
        int preferredNameWidth = 0;    // the preset cell's widest name
        Slot left;
        std::array<Slot, 4> right;
    };

    juce::Rectangle<int> blister, compareCell, presetCell;
    std::optional<juce::Rectangle<int>> left;
    std::array<std::optional<juce::Rectangle<int>>, 4> right;
    int blisterWidth = 0;
    int nameWidth = 48;  // the room the preset cell's name gets: never below 48
    int shift = 0;       // <= 0: how far the whole row starts left of the header when it is too narrow

    static constexpr int presetChrome = 48;   // the step arrows and the dot around the name
    static constexpr int minNameWidth = 48;

    static HeaderLayout compute (const Input&);
};

} // namespace keldaworks::appkit::chrome
