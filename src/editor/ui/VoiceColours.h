#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** What the face shows for a pitch interval: the voice colour of the stepped knobs (the same
    colours as the sky's voice light) and the interval's name under the Interval knob. */
namespace lumeral::ui
{

/** The voice colour of an interval in semitones (-12, 5, 7, 12, 19, 24), opaque; any other
    interval, voice B's "off" (0) among them, gives transparent black: no voice colour. */
juce::Colour knobVoiceColour (int semitones);

/** The interval's name for the Interval knob's value strip ("octave up" for 12); an empty text
    for an interval the knob never plays. */
juce::String intervalText (int semitones);

/** The voice colour of the voice B choice that `voiceB` holds: its value rounded to an item and
    clamped to the six items of the voice B table. Without a parameter the first item (off). */
juce::Colour voiceBColour (const juce::RangedAudioParameter* voiceB);

} // namespace lumeral::ui
