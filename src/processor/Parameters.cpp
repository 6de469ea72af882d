#include "processor/Parameters.h"

#include <cmath>

namespace lumeral::params
{

const std::array<const char*, kParameterCount> kIds {
    "amount", "interval", "decay", "tone", "mix", "output", "predelay", "bloom",
    "density", "mod", "lowcut", "voiceb", "voiceblevel", "duck", "freeze"
};

namespace
{
constexpr int kVersionHint = 1;

juce::String semitoneLabel (int semitones)
{
    if (semitones == 0)
        return "Off";
    return (semitones > 0 ? "+" : "-") + juce::String (std::abs (semitones));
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
    const float skew = std::log (0.5f) / std::log ((centre - start) / (end - start));
    return { start, end, 0.0f, skew, false };
}

juce::NormalisableRange<float> logRange (float start, float end)
{
    return {
        start, end,
        [] (float s, float e, float proportion) { return s * std::pow (e / s, proportion); },
        [] (float s, float e, float value) { return std::log (value / s) / std::log (e / s); },
        [] (float s, float e, float value) { return value < s ? s : std::min (e, value); }
    };
}

juce::String amountText (float value)
{
    return juce::String (juce::roundToInt (value * 100.0f)) + " %";
}

juce::String decayText (float value)
{
    if (juce::roundToInt (value * 10.0f) < 100)
        return juce::String (value, 1) + " s";
    return juce::String (juce::roundToInt (value)) + " s";
}

juce::String frequencyText (float value)
{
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
    auto number = lower.retainCharacters ("0123456789.-+").getFloatValue();
    if (lower.containsChar ('k'))
        number *= 1000.0f;
    return number;
}

float parseAmount (const juce::String& text)
{
    const float x = parseNumber (text);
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

juce::AudioProcessorValueTreeState::ParameterLayout layout()
{
    using juce::ParameterID;
    juce::AudioProcessorValueTreeState::ParameterLayout l;

    auto amount = juce::AudioParameterFloatAttributes()
                      .withStringFromValueFunction ([] (float v, int) { return amountText (v); })
                      .withValueFromStringFunction ([] (const juce::String& t) { return parseAmount (t); });
    l.add (std::make_unique<juce::AudioParameterFloat> (ParameterID { "amount", kVersionHint }, "Amount",
                                                        juce::NormalisableRange<float> (0.0f, 1.0f), 0.6f, amount));
    l.add (std::make_unique<juce::AudioParameterChoice> (ParameterID { "interval", kVersionHint }, "Interval",
                                                         semitoneLabels (kIntervalSemitones), 0));
    l.add (param ("decay", "Decay", centredRange (0.25f, 10.0f, 3.0f), 4.0f, decayText, "s"));
    l.add (param ("tone", "Tone", centredRange (1500.0f, 20000.0f, 6000.0f), 8890.0f, frequencyText, "Hz"));
    l.add (param ("mix", "Mix", { 0.0f, 100.0f }, 35.0f, percentText, "%"));
    l.add (param ("output", "Output", { -24.0f, 12.0f }, 0.0f, decibelText, "dB"));
    l.add (param ("predelay", "Pre-delay", { 0.0f, 250.0f }, 0.0f, millisecondsText, "ms"));
    l.add (param ("bloom", "Bloom", { 0.0f, 300.0f }, 0.0f, millisecondsText, "ms"));
    l.add (param ("density", "Density", { 0.0f, 125.0f }, 100.0f, percentText, "%"));
    l.add (param ("mod", "Mod", { 0.0f, 200.0f }, 100.0f, percentText, "%"));
    l.add (param ("lowcut", "Low cut", logRange (20.0f, 1000.0f), 200.0f, frequencyText, "Hz"));
    l.add (std::make_unique<juce::AudioParameterChoice> (ParameterID { "voiceb", kVersionHint }, "Voice B",
                                                         semitoneLabels (kVoiceBSemitones), 0));
    l.add (param ("voiceblevel", "B level", { -24.0f, 0.0f }, -6.0f, decibelText, "dB"));
    l.add (param ("duck", "Duck", { 0.0f, 100.0f }, 0.0f, percentText, "%"));
    l.add (std::make_unique<juce::AudioParameterBool> (ParameterID { "freeze", kVersionHint }, "Freeze", false));
    return l;
}

void bindRawValues (RawValues& raw, Snapshot& defaults, juce::AudioProcessorValueTreeState& state)
{
    std::array<float, kParameterCount> plainDefaults {};
    for (size_t i = 0; i < kIds.size(); ++i)
    {
        raw[i] = state.getRawParameterValue (kIds[i]);
        if (auto* p = state.getParameter (kIds[i]))
            plainDefaults[i] = p->convertFrom0to1 (p->getDefaultValue());
    }
    defaults = toSnapshot (plainDefaults);
}

Snapshot readSnapshot (const RawValues& raw) noexcept
{
    std::array<float, kParameterCount> values {};
    for (size_t i = 0; i < raw.size(); ++i)
        values[i] = raw[i] != nullptr ? raw[i]->load (std::memory_order_relaxed) : 0.0f;
    return toSnapshot (values);
}

// ---------------------------------------------------------------------------------------------

Handle::Handle (juce::RangedAudioParameter* p, GestureCallback onGesture, ValueCallback onValue)
    : target (p), gestureCallback (std::move (onGesture)), valueCallback (std::move (onValue))
{
}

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
    if (openCount++ == 0)
    {
        if (gestureCallback)
            gestureCallback (true, shortName());
        target->beginChangeGesture();
    }
}

void Handle::endGesture()
{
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
        openCount = 0;
        target->endChangeGesture();
        if (gestureCallback)
            gestureCallback (false, {});
    }
}

} // namespace lumeral::params
