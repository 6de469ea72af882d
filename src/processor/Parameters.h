#pragma once

#include "processor/Snapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>

namespace lumeral::params
{

/** The fifteen parameter IDs in layout order (also the Snapshot order). */
extern const std::array<const char*, kParameterCount> kIds;

/** A parameter's plain minimum, maximum and default; choices and the bool as item indexes. */
struct PlainRange
{
    float minimum;
    float maximum;
    float defaultValue;
};

/** The ranges and defaults in layout order (the order of kIds); the layout is built from them. */
extern const std::array<PlainRange, kParameterCount> kRanges;

/** The position of a parameter ID in the layout, -1 when it is none of ours. */
int layoutIndexOf (const char* id);

/** The parameter layout of the effect; the host bypass parameter is added by the processor. */
juce::AudioProcessorValueTreeState::ParameterLayout layout();

/** A float parameter with our value-to-text function and label (JUCE's maximum text length is
    ignored) and the number parser. */
std::unique_ptr<juce::AudioParameterFloat> param (const juce::String& id, const juce::String& name,
                                                  juce::NormalisableRange<float> range, float defaultValue,
                                                  std::function<juce::String (float)> toText,
                                                  const juce::String& label);

/** A range whose knob position follows the logarithm of the value (used by low cut). */
juce::NormalisableRange<float> logRange (float start, float end);

/** A range with the skew that puts `centre` at the middle of the knob. */
juce::NormalisableRange<float> centredRange (float start, float end, float centre);

/** The plain value a parameter holds once it is set to `position` (0..1): the raw value the
    audio thread reads and a saved state carries. A parameter keeps the plain value of the
    position and the value tree state reads it back through the range once more, so on a skewed
    or logarithmic range this can be a float step away from the value the position stands for. */
float heldAt (const juce::RangedAudioParameter& parameter, float position);

/** The position at which a parameter holds exactly `plain`, so that a restored state sounds and
    saves as it was saved; when no position does, the position the range gives for `plain`. */
float positionHolding (const juce::RangedAudioParameter& parameter, float plain);

// Value-to-text rules.
juce::String amountText (float value);
juce::String decayText (float value);
juce::String frequencyText (float value);
juce::String decibelText (float value);
juce::String percentText (float value);
juce::String millisecondsText (float value);

// Text-to-value rules.
float parseNumber (const juce::String& text);
float parseAmount (const juce::String& text);

using RawValues = std::array<std::atomic<float>*, kParameterCount>;

/** Fills `raw` with the parameters' raw values in layout order (null for an unknown ID) and
    `defaults` with the Snapshot of the parameters' own default values. */
void bindRawValues (RawValues& raw, Snapshot& defaults, juce::AudioProcessorValueTreeState& state);

/** Reads the fifteen raw values (a missing one reads as 0) into a Snapshot. Lock-free. */
Snapshot readSnapshot (const RawValues& raw) noexcept;

/** Gesture-counted access to one parameter for a control on the message thread. The first open
    gesture begins the host gesture and the last close ends it; destroying a Handle closes what
    it still holds open. A Handle without a parameter does nothing. */
class Handle
{
public:
    using GestureCallback = std::function<void (bool began, const juce::String& name)>;
    using ValueCallback = std::function<void (const juce::String& name)>;

    Handle() = default;
    Handle (juce::RangedAudioParameter* parameter, GestureCallback onGesture = {}, ValueCallback onValue = {});
    Handle (Handle&& other) noexcept;
    Handle& operator= (Handle&& other) noexcept;
    Handle (const Handle&) = delete;
    Handle& operator= (const Handle&) = delete;
    ~Handle();

    void beginGesture();
    void endGesture();

    /** Sets a plain value as one host gesture, or inside the gesture that is already open. */
    void setValue (float plainValue);

    /** For a control that changes the value outside any gesture (a wheel step): calls the value
        callback with the parameter's name. Returns false when there is no value callback (or no
        parameter), in which case the control brackets its change with this Handle's gestures. */
    bool notifyValueChange() const;

    juce::RangedAudioParameter* parameter() const noexcept { return target; }
    int openGestures() const noexcept { return openCount; }
    bool hasValueCallback() const noexcept { return static_cast<bool> (valueCallback); }

private:
    juce::String shortName() const;
    void closeAll();

    juce::RangedAudioParameter* target = nullptr;
    GestureCallback gestureCallback;
    ValueCallback valueCallback;
    int openCount = 0;
};

} // namespace lumeral::params
