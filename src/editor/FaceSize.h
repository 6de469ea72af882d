#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <utility>

/** The rules of the face's size: the design grid it is drawn on, the scales it may take, how a
    wanted size is fitted to a screen, how a dragged size keeps the aspect, where the stored zoom
    comes from, and when a new size is stored. Plain functions of numbers, so they are checked
    without a window. */
namespace lumeral
{

/** The face is designed on this grid and scaled as a whole. */
constexpr int kDesignWidth = 1360;
constexpr int kDesignHeight = 765;
constexpr double kMinScale = 0.7;
constexpr double kMaxScale = 2.0;

/** A width and a height in pixels. */
using SizePair = std::pair<int, int>;

/** The face's size at a scale, the scale kept within 0.7 .. 2.0 (a scale that is no number
    counts as 1); halves round away from zero. */
SizePair sizeForScale (double scale);

/** The size for a wanted width, made to fit `space` when the space is known (positive in both
    directions): the largest scale that fits, never below 0.7; only the width of a wanted size
    matters. A size that cannot fit even at 0.7 comes back at 0.7. */
SizePair fitSize (int width, SizePair space);

/** The scale the face starts at, from the product settings (null: none): the stored "zoom",
    else the older "scale" with "designWidth", else 1. */
double startingScale (const juce::PropertySet* settings);

/** The size a proposed window size is made into: the face's aspect at the scale of the side the
    user dragged (the height when its scale moved more than the width's since `previous`). */
SizePair aspectSize (juce::Rectangle<int> proposed, juce::Rectangle<int> previous);

/** How the canvas covers an editor of a given size: the scale from design units to pixels and
    the canvas's size in design units, never smaller than the design grid, so a window of another
    shape shows a wider or taller face. Nothing for an editor with no area. */
struct CanvasGeometry
{
    float scale = 1.0f;
    int width = kDesignWidth;
    int height = kDesignHeight;
};
std::optional<CanvasGeometry> canvasGeometry (int width, int height);

/** Whether a pending size change is stored now: never while the resize corner is held; at once
    when the change came from the corner (it has just been let go), else half a second after the
    last change. Times in seconds. */
bool zoomSaveDue (bool pending, bool cornerHeld, bool byCorner, double now, double lastChange);

/** The space the editor may take on a display: the display's user area less the window's frame
    (`margin`, screen pixels), in editor pixels (`screenPixelsPerEditorPixel`, 1 when unknown). */
SizePair screenSpaceFor (juce::Rectangle<int> userArea, SizePair margin, double screenPixelsPerEditorPixel);

/** The margin a window's frame takes when nothing better is known. */
constexpr SizePair kDefaultScreenMargin { 16, 80 };

} // namespace lumeral
