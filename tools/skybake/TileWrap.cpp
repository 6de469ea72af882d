/*
 * Makes a strip that is one period plus an overlap wide into a tile that repeats sideways.
 * findSeam looks for the path down the overlap along which the strip's two ends differ least, and
 * wrapStrip then blends the far end into the near one across that path. One seam can be found for
 * several strips together and applied to each, so their tiles all join in the same place. seamCost
 * runs the same search to rate a single strip, and the two crop helpers cut strips out of larger
 * pictures.
 */
#include "TileWrap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumeral::skybake
{

// Each strip needs the first one's height and at least period + overlap columns, as the reads
// below are unchecked.
Seam findSeam (const std::vector<const FloatPicture*>& strips, int period, int overlap)
{
    Seam seam;
    if (strips.empty())
        return seam;
    const int rows = strips.front()->height;
    seam.feather = std::max (1, std::min (4, overlap / 8));
    // Keeps the whole feather inside the overlap: an overlap of 40 gives a feather of 4 and cuts
    // from 4 to 35, so the columns compared run from 0 to 39.
    const int lo = seam.feather, hi = std::max (lo, overlap - seam.feather - 1);
    const int columns = hi - lo + 1;

    // How unlike the two ends are round each place of the overlap.
    std::vector<double> cost (static_cast<std::size_t> (rows) * static_cast<std::size_t> (columns), 0.0);
    for (int y = 0; y < rows; ++y)
        for (int c = 0; c < columns; ++c)
        {
            double sum = 0.0;
            // Summing over every strip makes the seam a compromise that suits them all; comparing
            // a band as wide as the feather counts all the columns the blend will mix.
            for (const auto* s : strips)
                for (int dx = -seam.feather; dx <= seam.feather; ++dx)
                {
                    const float* a = s->at (lo + c + dx, y);
                    const float* b = s->at (lo + c + dx + period, y);
                    for (int k = 0; k < 4; ++k)
                        sum += std::abs (a[k] - b[k]);
                }
            cost[static_cast<std::size_t> (y * columns + c)] = sum;
        }

    // The cheapest path from the top row to the bottom, a step of at most one column a row.
    std::vector<double> total (cost.size());
    std::vector<int> from (cost.size(), 0);
    for (int c = 0; c < columns; ++c)
        total[static_cast<std::size_t> (c)] = cost[static_cast<std::size_t> (c)];
    // total holds the cheapest way down to each place and from the column it came from in the row
    // above. The strict comparison gives ties to the leftmost column.
    for (int y = 1; y < rows; ++y)
        for (int c = 0; c < columns; ++c)
        {
            double best = std::numeric_limits<double>::max();
            int bestFrom = c;
            for (int d = -1; d <= 1; ++d)
            {
                const int p = c + d;
                if (p < 0 || p >= columns)
                    continue;
                const double t = total[static_cast<std::size_t> ((y - 1) * columns + p)];
                if (t < best)
                {
                    best = t;
                    bestFrom = p;
                }
            }
            total[static_cast<std::size_t> (y * columns + c)] = best + cost[static_cast<std::size_t> (y * columns + c)];
            from[static_cast<std::size_t> (y * columns + c)] = bestFrom;
        }
    int c = 0;
    for (int k = 1; k < columns; ++k)
        if (total[static_cast<std::size_t> ((rows - 1) * columns + k)] < total[static_cast<std::size_t> ((rows - 1) * columns + c)])
            c = k;
    seam.cost = total[static_cast<std::size_t> ((rows - 1) * columns + c)];
    seam.cut.assign (static_cast<std::size_t> (rows), 0);
    // Walks back up from the cheapest end in the last row, turning each search column into a strip
    // column by adding lo.
    for (int y = rows - 1; y >= 0; --y)
    {
        seam.cut[static_cast<std::size_t> (y)] = lo + c;
        c = from[static_cast<std::size_t> (y * columns + c)];
    }
    return seam;
}

FloatPicture wrapStrip (const FloatPicture& strip, const Seam& seam, int period)
{
    auto tile = FloatPicture::blank (period, strip.height);
    for (int y = 0; y < strip.height; ++y)
    {
        const float cut = static_cast<float> (seam.cut.empty() ? 0 : seam.cut[static_cast<std::size_t> (y)]);
        const float f = static_cast<float> (seam.feather);
        for (int x = 0; x < period; ++x)
        {
            // Left of the seam the strip's far end, which runs on from the tile's last column.
            float w = std::clamp ((static_cast<float> (x) - (cut - f)) / (2.0f * f), 0.0f, 1.0f);
            w = w * w * (3.0f - 2.0f * w);
            const float* near = strip.at (x, y);
            // Past the strip's end there is no far column, so the near one stands in and the blend
            // leaves it unchanged.
            const float* far = x + period < strip.width ? strip.at (x + period, y) : near;
            float* out = tile.at (x, y);
            for (int k = 0; k < 4; ++k)
                out[k] = near[k] * w + far[k] * (1.0f - w);
        }
    }
    return tile;
}

// The sum grows with rows and feather, so compare costs only between strips of equal height and
// overlap.
double seamCost (const FloatPicture& strip, int period, int overlap)
{
    return findSeam ({ &strip }, period, overlap).cost;
}

// The caller keeps left + width within the picture; unlike rowsOf, nothing here checks the range.
FloatPicture columnsOf (const FloatPicture& picture, int left, int width)
{
    auto out = FloatPicture::blank (width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n (picture.at (left, y), 4 * width, out.at (0, y));
    return out;
}

FloatPicture rowsOf (const FloatPicture& picture, int top, int rows)
{
    auto out = FloatPicture::blank (picture.width, rows);
    // Rows outside the picture are skipped and stay as blank made them, so the band may reach past
    // either edge.
    for (int y = 0; y < rows; ++y)
        if (top + y >= 0 && top + y < picture.height)
            std::copy_n (picture.at (0, top + y), 4 * picture.width, out.at (0, y));
    return out;
}

} // namespace lumeral::skybake
