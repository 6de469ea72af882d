/*
 * Adds the blister's lower edge to a path as short straight segments, with each shoulder sampled
 * in 30 steps of an S-curve.
 */
#include "appkit/chrome/BlisterOutline.h"

namespace keldaworks::appkit::chrome
{

namespace
{
constexpr int kSteps = 30;
constexpr float kRun = 30.0f;     // how wide a shoulder is
constexpr float kOuter = 12.0f;   // flat strip outside a shoulder

// Goes from 0 to 1 with zero slope at both ends, so a shoulder meets the flat parts without a
// corner; 0.25 gives about 0.16.
float smoothStep (float t) { return t * t * (3.0f - 2.0f * t); }
} // namespace

void addBlisterOutline (juce::Path& path, float x, float width, float top, float bottom, bool leftShoulder)
{
    const float depth = bottom - top;
    if (leftShoulder)
    {
        path.lineTo (x + kOuter, top);
        for (int i = 1; i <= kSteps; ++i)
        {
            const float t = (float) i / (float) kSteps;
            path.lineTo (x + kOuter + kRun * t, top + smoothStep (t) * depth);
        }
    }
    else
    {
        path.lineTo (x, bottom);
    }

    // At `x` 0 and width 200 the shoulder runs from 158 to 188. The bottom edge runs forward only
    // if the width is at least 42, or 84 with a left shoulder.
    const float rightStart = x + width - (kOuter + kRun);
    path.lineTo (rightStart, bottom);
    for (int i = 1; i <= kSteps; ++i)
    {
        const float t = (float) i / (float) kSteps;
        path.lineTo (rightStart + kRun * t, top + smoothStep (1.0f - t) * depth);
    }
    path.lineTo (x + width, top);
}

} // namespace keldaworks::appkit::chrome
