/*
 * Pure geometry and value rules turn a knob's bounds, drag distance, wheel movement or typed text
 * into positions and normalised values. Sizes come from one of two constant rows picked by the
 * compact flag, and layout, hit testing and drag length all read the same row. KnobDrag alone
 * changes state from call to call.
 */
#include "editor/ui/KnobRules.h"

#include <cmath>

namespace lumeral::ui
{

namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;
constexpr float kSweep = 1.5f * kPi;     // the travel from 0 to 1
constexpr float kStart = -0.75f * kPi;   // where 0 points
constexpr float kPixelsPerPosition = 30.0f;

constexpr KnobMetrics kFirstRow { 20.0f, 22.0f, 12.5f, 15.0f, 3.2f, 2.4f, 220.0f };
constexpr KnobMetrics kSecondRow { 17.0f, 19.0f, 10.5f, 13.0f, 2.6f, 2.0f, 170.0f };
} // namespace

const KnobMetrics& knobMetrics (int compact)
{
    return compact == 0 ? kFirstRow : kSecondRow;
}

// The label strip is served first, then the value strip, and the disc gets 94% of what remains. In
// the first row, 80 by 100 leaves 58 of height, so the diameter is about 54.5.
KnobFace KnobFace::of (juce::Rectangle<float> bounds, int compact)
{
    const auto& m = knobMetrics (compact);
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const float labelH = juce::jmin (h, m.labelStrip);
    const float stripH = juce::jmin (h - labelH, m.valueStrip);
    const float avail = h - labelH - stripH;
    const float d = juce::jmax (0.0f, juce::jmin (avail, w) * 0.94f);
    const float left = x + (w - d) / 2.0f;
    const float top = y + labelH + (avail - d) / 2.0f;
    // Measured from the whole height, not from what the label left, so the box agrees with
    // inValueStrip on a very short knob too.
    const float strip = juce::jmin (h, m.valueStrip);

    KnobFace face;
    face.labelBox = { x, y, w, labelH };
    face.valueBox = { x, y + h - strip, w, strip };
    face.square = { left, top, d, d };
    face.radius = d / 2.0f;
    face.centre = { left + face.radius, top + face.radius };
    return face;
}

juce::Point<float> KnobFace::pointAt (float angle, float radiusFraction) const
{
    return { centre.x + std::sin (angle) * radiusFraction * radius, centre.y - std::cos (angle) * radiusFraction * radius };
}

float valueAngle (float normalised)
{
    return normalised * kSweep + kStart;
}

float stepAngle (int index, int steps)
{
    return steps > 1 ? (float) index * kSweep / (float) (steps - 1) + kStart : kStart;
}

int chosenStep (float normalised, int steps)
{
    // NaN would pass through the clamp below, and converting it to int is undefined.
    if (steps < 2 || ! std::isfinite (normalised))
        return 0;
    // With 3 steps, 0.25 gives 0.5 and rounds to 0, while 0.75 gives 1.5 and rounds to 2.
    const float position = std::nearbyint ((float) (steps - 1) * juce::jlimit (0.0f, 1.0f, normalised));
    return (int) position;
}

bool inValueStrip (float y, float height, int compact)
{
    return y >= height - juce::jmin (height, knobMetrics (compact).valueStrip);
}

float dragRange (int steps, int compact)
{
    return isStepped (steps) ? (float) (steps - 1) * kPixelsPerPosition : knobMetrics (compact).dragRange;
}

float KnobDrag::valueAt (float distance, bool shift, float currentValue, int steps, int compact)
{
    if (shift != fineMode)
    {
        fineMode = shift;
        dragStartValue = currentValue;
        dragAnchor = distance;
    }
    const float scale = (fineMode && steps == 0) ? 0.1f : 1.0f;
    // In the first row, from 0.5, a distance of -55 gives 0.5 + 55/220 = 0.75, or 0.525 with Shift
    // held from the press.
    const float value = dragStartValue - (distance - dragAnchor) / dragRange (steps, compact) * scale;
    return juce::jlimit (0.0f, 1.0f, value);
}

int wheelDirection (const juce::MouseWheelDetails& wheel)
{
    const int sign = wheel.deltaY > 0.0f ? 1 : (wheel.deltaY < 0.0f ? -1 : 0);
    return wheel.isReversed ? -sign : sign;
}

float wheelStep (int steps, bool shift)
{
    if (isStepped (steps))
        return 1.0f / (float) (steps - 1);
    return shift ? 0.002f : 0.02f;
}

float nudged (float normalised, int direction, float step)
{
    return juce::jlimit (0.0f, 1.0f, normalised + (float) direction * step);
}

float resetValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertTo0to1 (parameter.convertFrom0to1 (parameter.getDefaultValue()));
}

std::optional<float> typedValue (const juce::RangedAudioParameter& parameter, const juce::String& text)
{
    // A text without digits stops here, before the parameter's parser could turn it into some
    // value.
    if (! text.trim().containsAnyOf ("0123456789"))
        return std::nullopt;
    const float plain = parameter.convertFrom0to1 (parameter.getValueForText (text));
    if (! std::isfinite (plain))
        return std::nullopt;
    const float normalised = parameter.convertTo0to1 (plain);
    if (! std::isfinite (normalised))
        return std::nullopt;
    return juce::jlimit (0.0f, 1.0f, normalised);
}

} // namespace lumeral::ui
