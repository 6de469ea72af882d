/*
 * Works out the rectangles of the face's parts from the canvas size, the fold's lift and the knobs
 * shown. The rows and the strip are placed from the bottom edge, so extra height goes to the sky.
 * foldLift turns the fold's progress into the lift, which FaceLayout::compute then uses to raise
 * the first row and the strip and to uncover the second row. centredRowCells serves that second
 * row and, through layoutCentredRow, real components.
 */
#include "editor/FaceLayout.h"

#include <cmath>

namespace lumeral
{

namespace
{
/** A rectangle whose negative sizes are taken as 0, as a component's bounds would be. */
juce::Rectangle<int> clamped (int x, int y, int w, int h)
{
    return { x, y, std::max (0, w), std::max (0, h) };
}
} // namespace

std::vector<std::optional<juce::Rectangle<int>>> centredRowCells (const std::vector<bool>& visible,
                                                                   juce::Rectangle<int> area, int maxCellWidth)
{
    // One slot for each entry, empty at first, so the result's indexes match those of `visible`
    // even when some are hidden.
    std::vector<std::optional<juce::Rectangle<int>>> cells (visible.size());
    int n = 0;
    for (bool shown : visible)
        n += shown ? 1 : 0;
    // This return also keeps the division below from being by zero.
    if (n == 0)
        return cells;

    // Three shown entries in a width of 500 with a maximum of 112 get min (166, 112) = 112 each,
    // starting 250 - 168 = 82 from the area's left.
    const int cell = std::min (area.getWidth() / n, maxCellWidth);
    int x = area.getX() + area.getWidth() / 2 - (n * cell) / 2;
    for (size_t i = 0; i < visible.size(); ++i)
    {
        if (! visible[i])
            continue;
        cells[i] = juce::Rectangle<int> (x, area.getY(), cell, area.getHeight());
        x += cell;
    }
    return cells;
}

void layoutCentredRow (const juce::Array<juce::Component*>& components, juce::Rectangle<int> area, int maxCellWidth)
{
    std::vector<bool> visible;
    // A null entry counts as hidden and so gets no cell, which is why the loop below can use the
    // pointer without a test.
    for (auto* c : components)
        visible.push_back (c != nullptr && c->isVisible());
    const auto cells = centredRowCells (visible, area, maxCellWidth);
    for (int i = 0; i < components.size(); ++i)
        if (cells[(size_t) i].has_value())
            components[i]->setBounds (*cells[(size_t) i]);
}

int foldLift (float foldProgress)
{
    const float p = juce::jlimit (0.0f, 1.0f, foldProgress);
    // Cubic ease-out: halfway, e is 1 - 0.125 = 0.875 and the lift is already 88 of 100.
    const float e = 1.0f - std::pow (1.0f - p, 3.0f);
    return (int) std::lround (100.0f * e);
}

FaceLayout FaceLayout::compute (int width, int height, int lift, const std::array<bool, rowTwoCount>& rowTwoVisible)
{
    FaceLayout f;
    const int W = width, H = height;

    f.header = clamped (0, 0, W, 54);
    f.bottom = H;
    f.stripTop = H - 32;
    f.rowTop = H - 176;
    f.skyBounds = clamped (0, 0, W, H - 186);
    f.proRect = clamped (12, H - 178, W - 24, 174);

    const int rw = std::max (0, f.proRect.getWidth() - 32);
    const int rowX = f.proRect.getX() + 16;

    f.rowOneArea = { rowX, f.rowTop - lift, rw, 138 };

    const int stripWidth = std::min (rw, 1008);
    f.strip = { rowX + (rw - stripWidth) / 2, f.stripTop - lift, stripWidth, 22 };

    const int clipTop = f.stripTop - lift + 22;
    // On a canvas tall enough this band is 10 + lift high: 10 when closed and 110 when fully open.
    f.outerClip = clamped (0, clipTop, W, f.bottom - clipTop);
    f.innerClipVisible = lift > 0;
    // The clip is 110 high. At lift 0 it starts 100 above the band, so only its lowest 10 units
    // fall inside; at lift 100 it fills the band exactly.
    f.innerClip = clamped (0, lift - 100, W, f.bottom - f.stripTop + 78);

    f.rowTwoArea = { rowX, 8, rw, 82 };
    const auto cells = centredRowCells (std::vector<bool> (rowTwoVisible.begin(), rowTwoVisible.end()), f.rowTwoArea,
                                        rowTwoMaxCell);
    // Starting from the right edge puts the switch at the row's right end when no knob is shown.
    int left = rowX + rw;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        f.rowTwo[i] = cells[i];
        if (cells[i].has_value())
            left = std::min (left, cells[i]->getX());
    }
    // The switch is 64 wide, so 88 leaves a gap of 24 before the first cell; the maximum keeps it
    // from starting left of the row.
    f.proSwitch = { std::max (rowX, left - 88), 36, 64, 26 };

    f.play = clamped (W - 76, f.bottom + 3, 64, -6);
    f.loop = clamped (W - 210, f.bottom + 3, 128, -6);
    f.tipArea = clamped (16, f.bottom, 600, 0);
    return f;
}

} // namespace lumeral
