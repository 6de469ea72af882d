#pragma once

// Cloud strips into tiles that wrap: a strip is drawn wider than its tile by an overlap, and the
// tile's first columns cross from the strip's far end back to its start along a seam that runs,
// row by row, where the two ends look most alike, feathered over a few pixels.

#include "BakeRenderer.h"

#include <vector>

namespace lumeral::skybake
{

/** For every row of the tiles, the column of the overlap where the far end gives way. */
struct Seam
{
    std::vector<int> cut;
    int feather = 4;
    double cost = 0.0;   // the differences along it
};

/** The seam that suits all the strips at once (so the tiles of one layer wrap alike): the path
    through the overlap, moving at most a pixel a row, along which the strips' two ends differ
    least. Every strip is `period` + `overlap` wide. */
Seam findSeam (const std::vector<const FloatPicture*>& strips, int period, int overlap);

/** What the cheapest seam of one strip costs (the sum of the differences along it). */
double seamCost (const FloatPicture& strip, int period, int overlap);

/** The columns from `left` (`width` of them) of a picture. */
FloatPicture columnsOf (const FloatPicture& picture, int left, int width);

/** The tile of `period` columns from a strip, wrapping along the seam with no visible edge. */
FloatPicture wrapStrip (const FloatPicture& strip, const Seam& seam, int period);

/** The rows from `top` (`rows` of them) of a picture. */
FloatPicture rowsOf (const FloatPicture& picture, int top, int rows);

} // namespace lumeral::skybake
