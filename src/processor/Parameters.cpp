/*
 * Builds the plug-in's parameters and moves their values between host, text and audio code. One
 * index, 0 to 14, ties everything together: kIds names a parameter, kRanges gives its limits and
 * default, and layout() adds it at that place. bindRawValues looks up the live values by ID once,
 * after which readSnapshot loads them through the stored pointers and toSnapshot turns them into
 * plain settings. Handle stands apart from that path and brackets a control's changes in host
 * gestures.
 */
#include "processor/Parameters.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace lumeral::params
{

const std::array<const char*, kParameterCount> kIds {
    "amount", "interval", "decay", "tone", "mix", "output", "predelay", "bloom",
    "density", "mod", "lowcut", "voiceb", "voiceblevel", "duck", "freeze"
};

// Rows follow kIds, so a parameter that is added or moved must change in both tables and in
// layout(). For interval and voiceb, choiceAt reads only the default, as an item index.
const std::array<PlainRange, kParameterCount> kRanges { {
    { 0.0f, 1.0f, 0.6f },          // amount
    { 0.0f, 5.0f, 0.0f },          // interval
    { 0.25f, 10.0f, 4.0f },        // decay
    { 1500.0f, 20000.0f, 8890.0f },// tone
    { 0.0f, 100.0f, 35.0f },       // mix
    { -24.0f, 12.0f, 0.0f },       // output
    { 0.0f, 250.0f, 0.0f },        // predelay
    { 0.0f, 300.0f, 0.0f },        // bloom
    { 0.0f, 125.0f, 100.0f },      // density
    { 0.0f, 200.0f, 100.0f },      // mod
    { 20.0f, 1000.0f, 200.0f },    // lowcut
    { 0.0f, 5.0f, 0.0f },          // voiceb
    { -24.0f, 0.0f, -6.0f },       // voiceblevel
    { 0.0f, 100.0f, 0.0f },        // duck
    { 0.0f, 1.0f, 0.0f },          // freeze
} };

// Compares the text exactly, case included, so id must point to a terminated string and not be
// null.
int layoutIndexOf (const char* id)
{
    for (int i = 0; i < kParameterCount; ++i)
        if (std::strcmp (kIds[(size_t) i], id) == 0)
            return i;
    return -1;
}

namespace
{
// JUCE uses this hint to order parameters for Audio Unit hosts.
constexpr int kVersionHint = 1;

juce::String semitoneLabel (int semitones)
{
    if (semitones == 0)
        return "Off";
    // The sign is written by hand because a number turned into text carries no plus: 7 gives "+7"
    // and -12 gives "-12".
    return (semitones > 0 ? "+" : "-") + juce::String (std::abs (semitones));
}

std::uint32_t bitsOf (float f)
{
    std::uint32_t bits;
    // Copying the bytes is the defined way to see a float's bits; reading through a cast pointer
    // is undefined behaviour.
    std::memcpy (&bits, &f, sizeof bits);
    return bits;
}

float floatOf (std::uint32_t bits)
{
    float f;
    std::memcpy (&f, &bits, sizeof f);
    return f;
}

template <size_t N>
juce::StringArray semitoneLabels (const std::array<int, N>& table)
{
    juce::StringArray labels;
    for (auto st : table)
        labels.add (semitoneLabel (st));
    return labels;
}
} // namespace

juce::NormalisableRange<float> centredRange (float start, float end, float centre)
{
    // JUCE raises the linear proportion to the skew, so this solves p^skew = 0.5. For decay, p =
    // (3 - 0.25) / (10 - 0.25) = 0.282 and the skew is about 0.548. The centre must lie strictly
    // between start and end, or the logarithm has no usable value.
    const float skew = std::log (0.5f) / std::log ((centre - start) / (end - start));
    return { start, end, 0.0f, skew, false };
}

juce::NormalisableRange<float> logRange (float start, float end)
{
    // Start must be above 0, since both conversions divide by it. Equal steps of the knob multiply
    // the value equally: for 20 to 1000 the middle is 20 * sqrt(50), about 141. The last function
    // only clamps to the range and adds no steps.
    return {
        start, end,
        [] (float s, float e, float proportion) { return s * std::pow (e / s, proportion); },
        [] (float s, float e, float value) { return std::log (value / s) / std::log (e / s); },
        [] (float s, float e, float value) { return value < s ? s : std::min (e, value); }
    };
}

float heldAt (const juce::RangedAudioParameter& parameter, float position)
{
    return parameter.convertFrom0to1 (parameter.convertTo0to1 (parameter.convertFrom0to1 (position)));
}

float positionHolding (const juce::RangedAudioParameter& parameter, float plain)
{
    const float ordinary = parameter.convertTo0to1 (plain);
    if (heldAt (parameter, ordinary) == plain)
        return ordinary;

    // What a position holds rises with the position, and the positions from 0 to 1 are ordered
    // as their bit patterns are: the lowest position holding at least `plain` is found in at
    // most 31 steps, and it holds `plain` itself whenever any position does.
    auto low = bitsOf (0.0f), high = bitsOf (1.0f);
    // Every position below low holds less than plain, and high either holds at least plain or is
    // still 1. Both branches shrink the gap, so the loop ends with low equal to high.
    while (low < high)
    {
        const auto middle = low + (high - low) / 2;
        if (heldAt (parameter, floatOf (middle)) < plain)
            low = middle + 1;
        else
            high = middle;
    }
    const float lowest = floatOf (low);
    // The search also ends when nothing holds plain exactly, for example when it lies above the
    // range, so the result is checked before it is used.
    return heldAt (parameter, lowest) == plain ? lowest : ordinary;
}

juce::String amountText (float value)
{
    return juce::String (juce::roundToInt (value * 100.0f)) + " %";
}

juce::String decayText (float value)
{
    // Rounds to tenths before choosing the format, so 9.96 shows as "10 s" and not "10.0 s", while
    // 9.94 shows as "9.9 s".
    if (juce::roundToInt (value * 10.0f) < 100)
        return juce::String (value, 1) + " s";
    return juce::String (juce::roundToInt (value)) + " s";
}

juce::String frequencyText (float value)
{
    // The unit is chosen from the rounded value: 999.6 becomes "1.0 kHz" and not "1000 Hz". The
    // same test on tenths turns 9960 into "10 kHz", while 8890 gives "8.9 kHz".
    if (juce::roundToInt (value) >= 1000)
    {
        const float kilo = value / 1000.0f;
        if (juce::roundToInt (kilo * 10.0f) < 100)
            return juce::String (kilo, 1) + " kHz";
        return juce::String (juce::roundToInt (kilo)) + " kHz";
    }
    return juce::String (juce::roundToInt (value)) + " Hz";
}

juce::String decibelText (float value)
{
    return juce::String (value > 0.04f ? "+" : "") + juce::String (value, 1) + " dB";
}

juce::String percentText (float value)
{
    return juce::String (juce::roundToInt (value)) + " %";
}

juce::String millisecondsText (float value)
{
    return juce::String (juce::roundToInt (value)) + " ms";
}

float parseNumber (const juce::String& text)
{
    const auto lower = text.trim().toLowerCase();
    // Units and spaces drop out here, so the k is looked for in the full text: "8.9 kHz" gives
    // 8.9, then 8900. Text without digits gives 0.
    auto number = lower.retainCharacters ("0123456789.-+").getFloatValue();
    if (lower.containsChar ('k'))
        number *= 1000.0f;
    return number;
}

float parseAmount (const juce::String& text)
{
    const float x = parseNumber (text);
    // "60 %", "60" and "0.6" all give 0.6. A bare "1" stays 1, which is full amount, whereas "1 %"
    // gives 0.01.
    return (text.containsChar ('%') || x > 1.0f) ? x / 100.0f : x;
}

std::unique_ptr<juce::AudioParameterFloat> param (const juce::String& id, const juce::String& name,
                                                  juce::NormalisableRange<float> range, float defaultValue,
                                                  std::function<juce::String (float)> toText,
                                                  const juce::String& label)
{
    auto attributes = juce::AudioParameterFloatAttributes()
                          .withLabel (label)
                          .withStringFromValueFunction ([toText] (float v, int) { return toText (v); })
                          .withValueFromStringFunction ([] (const juce::String& t) { return parseNumber (t); });
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, kVersionHint }, name,
                                                        range, defaultValue, attributes);
}

namespace
{
/** How a float parameter's knob position maps onto its range. */
struct Mapping
{
    enum Kind { linear, centred, logarithmic } kind = linear;
    float centre = 0.0f; // for centred: the value at the knob's middle
};

/** The float parameter at layout position `index`, with its range and default from kRanges. */
std::unique_ptr<juce::AudioParameterFloat> floatAt (int index, const char* name, Mapping mapping,
                                                   std::function<juce::String (float)> toText, const char* label)
{
    const auto& r = kRanges[(size_t) index];
    juce::NormalisableRange<float> range (r.minimum, r.maximum);
    if (mapping.kind == Mapping::centred)
        range = centredRange (r.minimum, r.maximum, mapping.centre);
    else if (mapping.kind == Mapping::logarithmic)
        range = logRange (r.minimum, r.maximum);
    return param (kIds[(size_t) index], name, range, r.defaultValue, std::move (toText), label);
}

// The labels must keep the order of the semitone table, because toSnapshot uses the chosen item as
// an index into that same table.
std::unique_ptr<juce::AudioParameterChoice> choiceAt (int index, const char* name, const juce::StringArray& labels)
{
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { kIds[(size_t) index], kVersionHint }, name,
                                                         labels, (int) kRanges[(size_t) index].defaultValue);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout layout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout l;
    const Mapping linear;

    // Amount shows and parses in percent of a 0..1 value.
    const auto& amount = kRanges[0];
    auto amountAttributes = juce::AudioParameterFloatAttributes()
                                .withStringFromValueFunction ([] (float v, int) { return amountText (v); })
                                .withValueFromStringFunction ([] (const juce::String& t) { return parseAmount (t); });
    l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { kIds[0], kVersionHint }, "Amount",
                                                        juce::NormalisableRange<float> (amount.minimum, amount.maximum),
                                                        amount.defaultValue, amountAttributes));
    l.add (choiceAt (1, "Interval", semitoneLabels (kIntervalSemitones)));
    l.add (floatAt (2, "Decay", { Mapping::centred, 3.0f }, decayText, "s"));
    l.add (floatAt (3, "Tone", { Mapping::centred, 6000.0f }, frequencyText, "Hz"));
    l.add (floatAt (4, "Mix", linear, percentText, "%"));
    l.add (floatAt (5, "Output", linear, decibelText, "dB"));
    l.add (floatAt (6, "Pre-delay", linear, millisecondsText, "ms"));
    l.add (floatAt (7, "Bloom", linear, millisecondsText, "ms"));
    l.add (floatAt (8, "Density", linear, percentText, "%"));
    l.add (floatAt (9, "Mod", linear, percentText, "%"));
    l.add (floatAt (10, "Low cut", { Mapping::logarithmic, 0.0f }, frequencyText, "Hz"));
    l.add (choiceAt (11, "Voice B", semitoneLabels (kVoiceBSemitones)));
    l.add (floatAt (12, "B level", linear, decibelText, "dB"));
    l.add (floatAt (13, "Duck", linear, percentText, "%"));
    l.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { kIds[14], kVersionHint }, "Freeze",
                                                       kRanges[14].defaultValue >= 0.5f));
    return l;
}

void bindRawValues (RawValues& raw, Snapshot& defaults, juce::AudioProcessorValueTreeState& state)
{
    std::array<float, kParameterCount> plainDefaults {};
    for (size_t i = 0; i < kIds.size(); ++i)
    {
        // The pointers belong to the state, so it must outlive raw.
        raw[i] = state.getRawParameterValue (kIds[i]);
        // The default is stored as a position and has to become a plain value first. toSnapshot
        // then treats it like a live value, so interval item 0 becomes 12 semitones.
        if (auto* p = state.getParameter (kIds[i]))
            plainDefaults[i] = p->convertFrom0to1 (p->getDefaultValue());
    }
    defaults = toSnapshot (plainDefaults);
}

Snapshot readSnapshot (const RawValues& raw) noexcept
{
    std::array<float, kParameterCount> values {};
    // Each value is loaded on its own, so a snapshot taken during a change of several parameters
    // can mix old and new ones.
    for (size_t i = 0; i < raw.size(); ++i)
        values[i] = raw[i] != nullptr ? raw[i]->load (std::memory_order_relaxed) : 0.0f;
    return toSnapshot (values);
}

// ---------------------------------------------------------------------------------------------

Handle::Handle (juce::RangedAudioParameter* p, GestureCallback onGesture, ValueCallback onValue)
    : target (p), gestureCallback (std::move (onGesture)), valueCallback (std::move (onValue))
{
}

// Open gestures move along with the parameter. Clearing the source's target and count keeps its
// destructor from ending a gesture that the new Handle now owns.
Handle::Handle (Handle&& other) noexcept
    : target (std::exchange (other.target, nullptr)),
      gestureCallback (std::move (other.gestureCallback)),
      valueCallback (std::move (other.valueCallback)),
      openCount (std::exchange (other.openCount, 0))
{
}

Handle& Handle::operator= (Handle&& other) noexcept
{
    if (this != &other)
    {
        // Must run before the members are replaced, while the old target and callback can still be
        // told that their gesture ended.
        closeAll();
        target = std::exchange (other.target, nullptr);
        gestureCallback = std::move (other.gestureCallback);
        valueCallback = std::move (other.valueCallback);
        openCount = std::exchange (other.openCount, 0);
    }
    return *this;
}

Handle::~Handle()
{
    closeAll();
}

juce::String Handle::shortName() const
{
    return target != nullptr ? target->getName (64) : juce::String();
}

void Handle::beginGesture()
{
    if (target == nullptr)
        return;
    // Only the step from 0 to 1 reaches the host, so nested begins make one gesture. The callback
    // hears of it before the host does; endGesture reverses that order.
    if (openCount++ == 0)
    {
        if (gestureCallback)
            gestureCallback (true, shortName());
        target->beginChangeGesture();
    }
}

void Handle::endGesture()
{
    // A surplus end is ignored, which keeps the count from going negative and the next begin from
    // being missed.
    if (target == nullptr || openCount <= 0)
        return;
    if (--openCount == 0)
    {
        target->endChangeGesture();
        if (gestureCallback)
            gestureCallback (false, {});
    }
}

void Handle::setValue (float plainValue)
{
    if (target == nullptr)
        return;
    // Inside an open gesture the count goes 1, 2, 1 and the host sees just the value; otherwise it
    // goes 0, 1, 0 and the change gets its own gesture.
    beginGesture();
    target->setValueNotifyingHost (target->convertTo0to1 (plainValue));
    endGesture();
}

bool Handle::notifyValueChange() const
{
    if (target == nullptr || ! valueCallback)
        return false;
    valueCallback (shortName());
    return true;
}

void Handle::closeAll()
{
    if (target != nullptr && openCount > 0)
    {
        // However many begins are open, the host gets one end. The count is cleared before calling
        // out, so an endGesture made from a callback finds nothing left to close.
        openCount = 0;
        target->endChangeGesture();
        if (gestureCallback)
            gestureCallback (false, {});
    }
}

} // namespace lumeral::params
