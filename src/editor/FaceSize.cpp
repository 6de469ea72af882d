/*
 * Turns scales, wanted widths and dragged rectangles into sizes on the face's design grid. These
 * sizes all come from sizeForScale, so its clamp and rounding apply to each of them.
 * canvasGeometry goes the other way, from an editor's pixels to a scale, and does not clamp it.
 * The functions hold no state, so the caller brings the space, the previous bounds and the times.
 */
#include "editor/FaceSize.h"

#include <cmath>

namespace lumeral
{

namespace
{
double clampScale (double scale)
{
    // NaN compares false with both limits and would pass through jlimit, so it is caught first;
    // infinity also becomes 1, not 2.
    if (! std::isfinite (scale))
        return 1.0;
    return juce::jlimit (kMinScale, kMaxScale, scale);
}

int roundHalfAway (double value)
{
    return (int) std::lround (value);
}

bool fits (SizePair size, SizePair space)
{
    return size.first <= space.first && size.second <= space.second;
}
} // namespace

SizePair sizeForScale (double scale)
{
    const double s = clampScale (scale);
    return { roundHalfAway (kDesignWidth * s), roundHalfAway (kDesignHeight * s) };
}

SizePair fitSize (int width, SizePair space)
{
    double s = clampScale ((double) width / kDesignWidth);
    auto size = sizeForScale (s);

    if (space.first > 0 && space.second > 0 && ! fits (size, space))
    {
        s = std::max (kMinScale, std::min ((double) space.first / kDesignWidth, (double) space.second / kDesignHeight));
        size = sizeForScale (s);
        // Steps down in case a rounded side ends over the space. The lower limit ends the loop
        // when nothing fits, and sizeForScale clamps a last step that lands just under it.
        while (! fits (size, space) && s > kMinScale)
        {
            s -= 0.001;
            size = sizeForScale (s);
        }
    }
    return size;
}

double startingScale (const juce::PropertySet* settings)
{
    if (settings == nullptr)
        return 1.0;
    // A stored "zoom" wins over the older pair and is returned as it stands, without a clamp here.
    if (settings->containsKey ("zoom"))
        return settings->getDoubleValue ("zoom", 1.0);
    if (settings->containsKey ("scale"))
    {
        const int designWidth = juce::jlimit (960, 1400, settings->getIntValue ("designWidth", 960));
        double k = settings->getDoubleValue ("scale", 1.0);
        k = std::isfinite (k) ? juce::jlimit (0.75, 2.0, k) : 1.0;
        // The older pair is turned into a pixel width and measured on the present grid: 960 at 1.5
        // is 1440 pixels, a scale of about 1.059.
        return clampScale ((double) roundHalfAway (designWidth * k) / kDesignWidth);
    }
    return 1.0;
}

SizePair aspectSize (juce::Rectangle<int> proposed, juce::Rectangle<int> previous)
{
    const double ws = (double) proposed.getWidth() / kDesignWidth;
    const double hs = (double) proposed.getHeight() / kDesignHeight;
    double s = ws;
    // Without a previous area the width decides, as it does in a tie. Dragging 1360 x 765 to 1360
    // x 1000 moves only the height's scale, to about 1.307, and gives 1778 x 1000.
    if (previous.getWidth() > 0 && previous.getHeight() > 0)
    {
        const double heightMoved = std::abs (hs - (double) previous.getHeight() / kDesignHeight);
        const double widthMoved = std::abs (ws - (double) previous.getWidth() / kDesignWidth);
        if (heightMoved > widthMoved)
            s = hs;
    }
    return sizeForScale (s);
}

std::optional<CanvasGeometry> canvasGeometry (int width, int height)
{
    // An editor with no area has no scale: the division below would be by zero.
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // The smaller ratio keeps the whole grid visible: an editor of 1700 x 765 has scale 1 and a
    // canvas 1700 units wide.
    const float s = std::min ((float) height / (float) kDesignHeight, (float) width / (float) kDesignWidth);
    CanvasGeometry g;
    g.scale = s;
    g.width = std::max (kDesignWidth, (int) std::lround ((float) width / s));
    g.height = std::max (kDesignHeight, (int) std::lround ((float) height / s));
    return g;
}

bool zoomSaveDue (bool pending, bool cornerHeld, bool byCorner, double now, double lastChange)
{
    return pending && ! cornerHeld && (byCorner || now - lastChange >= 0.5);
}

SizePair screenSpaceFor (juce::Rectangle<int> userArea, SizePair margin, double f)
{
    // Zero, negative and NaN factors fail the first test and infinity the second, so the divisions
    // below get a usable number.
    if (! (f > 0.0) || ! std::isfinite (f))
        f = 1.0;
    return { (int) std::floor ((userArea.getWidth() - margin.first) / f),
             (int) std::floor ((userArea.getHeight() - margin.second) / f) };
}

} // namespace lumeral
