#pragma once

#include <array>
#include <cstdint>

namespace lumeral::params
{

/** Number of parameters in the layout; the host bypass parameter is not among them. */
constexpr int kParameterCount = 15;

/** Semitones of the interval choice, in item order. */
constexpr std::array<int, 6> kIntervalSemitones { 12, 7, 5, 19, 24, -12 };

/** Semitones of the voice B choice, in item order; 0 means voice B is off. */
constexpr std::array<int, 6> kVoiceBSemitones { 0, -12, 5, 7, 12, 19 };

/** One block's parameter values, in plain units, in the order of the parameter layout. */
struct Snapshot
{
    float amount = 0.6f;        // fraction 0..1
    int32_t interval = 12;      // semitones
    float decay = 4.0f;         // seconds
    float tone = 8890.0f;       // Hz
    float mix = 35.0f;          // percent
    float output = 0.0f;        // dB
    float predelay = 0.0f;      // ms
    float bloom = 0.0f;         // ms
    float density = 100.0f;     // percent
    float mod = 100.0f;         // percent
    float lowcut = 200.0f;      // Hz
    int32_t voiceb = 0;         // semitones, 0 = off
    float voiceblevel = -6.0f;  // dB
    float duck = 0.0f;          // percent
    bool freeze = false;
    bool bypass = false;
};

/** Turns fifteen plain values, in layout order, into a Snapshot. Choices are rounded to their
    item (halves away from zero, clamped to the table; a value that cannot be rounded picks the
    first item), an output within a thousandth of a decibel of 0 reads as exactly 0, freeze is on
    from 0.5, bypass is left off for the processor to set. */
Snapshot toSnapshot (const std::array<float, kParameterCount>& plainValues) noexcept;

/** The item index a raw choice value selects in a table of six items. */
int choiceIndex (float rawValue) noexcept;

} // namespace lumeral::params
