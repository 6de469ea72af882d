/*
 * Works out the top-left corner of a window from saved settings and the connected displays.
 * storedWindowPosition yields an optional point in the form placeWindow accepts; placeWindow then
 * either clamps that point to the best matching display or centres the window. Nothing is kept
 * between calls.
 */
#include "standalone/WindowPlacement.h"

namespace lumeral::standalone
{

namespace
{
// One factor is widened to 64 bits before the multiplication, so a huge rectangle cannot overflow
// int. Rectangles that do not meet give 0.
juce::int64 overlapArea (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    const auto o = a.getIntersection (b);
    return static_cast<juce::int64> (o.getWidth()) * o.getHeight();
}

double distanceBetween (juce::Rectangle<int> area, juce::Point<int> p)
{
    const auto nearest = area.getConstrainedPoint (p);
    return nearest.getDistanceFrom (p);
}

// `displays` must not be empty, and the result refers into that array, so it must not outlive it.
const juce::Displays::Display& bestDisplayFor (const juce::Array<juce::Displays::Display>& displays,
                                               juce::Rectangle<int> window)
{
    const juce::Displays::Display* best = &displays.getReference (0);
    juce::int64 bestOverlap = -1;
    for (const auto& d : displays)
    {
        const auto overlap = overlapArea (d.totalArea, window);
        if (overlap > bestOverlap)
        {
            bestOverlap = overlap;
            best = &d;
        }
    }
    // A best overlap of 0 means the window touches no display, so the distance from its centre to
    // each display decides instead. Ties keep the earlier display.
    if (bestOverlap > 0)
        return *best;

    double bestDistance = std::numeric_limits<double>::max();
    for (const auto& d : displays)
    {
        const auto distance = distanceBetween (d.totalArea, window.getCentre());
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = &d;
        }
    }
    return *best;
}

const juce::Displays::Display& primaryOf (const juce::Array<juce::Displays::Display>& displays)
{
    for (const auto& d : displays)
        if (d.isMain)
            return d;
    return displays.getReference (0);
}
} // namespace

juce::Point<int> placeWindow (const juce::Array<juce::Displays::Display>& displays,
                              std::optional<juce::Point<int>> stored, int width, int height)
{
    if (displays.isEmpty())
        return {};

    if (stored.has_value())
    {
        const auto limits = bestDisplayFor (displays, { stored->x, stored->y, width, height }).userArea;
        // The inner jmax keeps the upper limit from falling below the lower one, which jlimit
        // requires. With a user area from 0 to 1920, a width of 800 and a stored x of 1500, the
        // limit is 1120 and x becomes 1120; a width of 2000 gives limits 0 and 0, so the left edge
        // stays visible.
        return { juce::jlimit (limits.getX(), juce::jmax (limits.getX(), limits.getRight() - width), stored->x),
                 juce::jlimit (limits.getY(), juce::jmax (limits.getY(), limits.getBottom() - height), stored->y) };
    }

    const auto area = primaryOf (displays).userArea;
    return { area.getCentreX() - width / 2, area.getCentreY() - height / 2 };
}

std::optional<juce::Point<int>> storedWindowPosition (const juce::PropertySet* settings)
{
    if (settings == nullptr)
        return std::nullopt;
    const int x = settings->getIntValue ("windowX", kNoStoredPosition);
    const int y = settings->getIntValue ("windowY", kNoStoredPosition);
    // One absent coordinate discards the other too, so a half-written position is never used.
    if (x == kNoStoredPosition || y == kNoStoredPosition)
        return std::nullopt;
    return juce::Point<int> { x, y };
}

} // namespace lumeral::standalone
