#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The knob's rules, kept apart from the component so they can be checked without a window:
    its sizes by row, where its parts sit, how far a drag or a wheel notch moves it, and which
    typed texts it takes. Values are the parameter's normalised 0..1 values. */
namespace lumeral::ui
{

/** A knob's sizes in pixels, by row: the first row (compact 0) and the compact second row. */
struct KnobMetrics
{
    float labelStrip;       // caption strip at the top (never more than the knob's height)
    float valueStrip;       // value strip at the bottom
    float labelTextHeight;
    float valueTextHeight;
    float thickness;        // the track, the value arc and the dots
    float pointerThickness;
    float dragRange;        // vertical drag over the whole range of a continuous knob
};

/** The metrics of the first row for `compact` 0, of the second row for any other value. */
const KnobMetrics& knobMetrics (int compact);

/** Where a knob's parts sit in its local bounds. */
struct KnobFace
{
    static KnobFace of (juce::Rectangle<float> bounds, int compact);

    /** A point at `radiusFraction` of the radius from the centre, at `angle` radians clockwise
        from straight up. */
    juce::Point<float> pointAt (float angle, float radiusFraction) const;

    juce::Rectangle<float> labelBox;  // the caption strip
    juce::Rectangle<float> valueBox;  // the value strip (and the inline editor's place)
    juce::Rectangle<float> square;    // the disc's bounding square: left, top, diameter
    juce::Point<float> centre;
    float radius = 0.0f;
};

/** Whether a knob has positions of its own (two or more) rather than a continuous range. */
constexpr bool isStepped (int steps) { return steps >= 2; }

/** The angle a normalised value points at, radians clockwise from straight up: -3/4 pi at 0,
    +3/4 pi at 1. */
float valueAngle (float normalised);

/** The angle of position `index` (from 0) of a knob with `steps` positions. */
float stepAngle (int index, int steps);

/** The position a stepped knob shows for a normalised value: the nearest one, ties to even. */
int chosenStep (float normalised, int steps);

/** Whether a press at local height `y` lies in the value strip of a knob `height` pixels high. */
bool inValueStrip (float y, float height, int compact);

/** Pixels of vertical drag over the knob's whole range: 30 a position for a stepped knob, else
    the row's drag range. */
float dragRange (int steps, int compact);

/** One vertical drag of a knob. Moving up raises the value; Shift on a continuous knob moves
    it ten times finer. Pressing or releasing Shift part-way re-anchors the drag where it is, so
    the value neither jumps nor loses the distance already dragged. */
class KnobDrag
{
public:
    KnobDrag() = default;
    KnobDrag (float startValue, bool fine) : dragStartValue (startValue), fineMode (fine) {}

    /** The value at `distance` pixels below the press (negative above it) with Shift as held
        now; `currentValue` is the parameter's value now, where a change of Shift re-anchors.
        Clamped to 0..1. */
    float valueAt (float distance, bool shift, float currentValue, int steps, int compact);

    bool isFine() const noexcept { return fineMode; }
    float startValue() const noexcept { return dragStartValue; }
    float anchor() const noexcept { return dragAnchor; }

private:
    float dragStartValue = 0.0f;  // value at the press, or at the last change of Shift
    float dragAnchor = 0.0f;      // distance at the press (0), or at the last change of Shift
    bool fineMode = false;        // Shift held at the press, or since its last change
};

/** +1 for a wheel turned up, -1 down, 0 without vertical movement; a wheel that reports itself
    reversed counts the other way. */
int wheelDirection (const juce::MouseWheelDetails& wheel);

/** What one wheel notch moves: one position of a stepped knob, else 0.02 (0.002 with Shift). */
float wheelStep (int steps, bool shift);

/** `normalised` moved `direction` times `step`, clamped to 0..1. */
float nudged (float normalised, int direction, float step);

/** The normalised value the parameter's default stands for, once through its own range (so a
    choice lands exactly on its item). */
float resetValue (const juce::RangedAudioParameter& parameter);

/** The normalised value a text typed into the inline editor sets, read by the parameter's own
    parser and clamped to its range; nothing for a text that holds no digit (an empty or
    mistyped text leaves the knob alone) or whose value is not finite. */
std::optional<float> typedValue (const juce::RangedAudioParameter& parameter, const juce::String& text);

} // namespace lumeral::ui
