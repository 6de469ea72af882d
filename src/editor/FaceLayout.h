#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>
#include <vector>

/** Where the canvas puts the face's parts, in design units: the header, the sky, the first row,
    the PRO strip and the folding second row with its switch. Worked out from the canvas's size,
    the fold's lift and which knobs are shown, so it is checked without a window. */
namespace lumeral
{

/** The cells of a row of equal cells centred in `area`, one per entry of `visible`: a cell for
    each visible entry, in order, at most `maxCellWidth` wide, and nothing for a hidden one. */
std::vector<std::optional<juce::Rectangle<int>>> centredRowCells (const std::vector<bool>& visible,
                                                                   juce::Rectangle<int> area, int maxCellWidth);

/** Gives the visible components of `components` the cells of `centredRowCells`; hidden ones
    keep their bounds. */
void layoutCentredRow (const juce::Array<juce::Component*>& components, juce::Rectangle<int> area, int maxCellWidth);

/** How far up the open PRO panel lifts the rows, in design units, for a fold progress of 0..1
    (eased out: fast at first, settling at 100). */
int foldLift (float foldProgress);

struct FaceLayout
{
    static constexpr int rowOneCount = 6;  // five knobs and the FREEZE latch
    static constexpr int rowTwoCount = 9;

    /** The layout of a canvas `width` x `height` (design units) with the rows lifted by `lift`
        and the second row's knobs shown as `rowTwoVisible` says. */
    static FaceLayout compute (int width, int height, int lift, const std::array<bool, rowTwoCount>& rowTwoVisible);

    juce::Rectangle<int> header;
    int bottom = 0, stripTop = 0, rowTop = 0;
    juce::Rectangle<int> skyBounds;
    juce::Rectangle<int> proRect;

    juce::Rectangle<int> rowOneArea;   // the first row's knobs and latch share it
    juce::Rectangle<int> strip;        // the PRO strip
    juce::Rectangle<int> outerClip;    // the band under the strip that shows the second row
    juce::Rectangle<int> innerClip;    // inside the outer clip; slides up as the panel opens
    bool innerClipVisible = false;
    juce::Rectangle<int> rowTwoArea;   // inside the inner clip
    std::array<std::optional<juce::Rectangle<int>>, rowTwoCount> rowTwo;  // inside the inner clip
    juce::Rectangle<int> proSwitch;    // inside the inner clip

    // The bottom strip these once filled has no height in this face.
    juce::Rectangle<int> play, loop, tipArea;

    static constexpr int rowOneMaxCell = 168;
    static constexpr int rowTwoMaxCell = 112;
};

} // namespace lumeral
