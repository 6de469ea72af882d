#pragma once

#include <juce_core/juce_core.h>

namespace lumeral::standalone
{

/** The largest processor state the application stores or loads. A real state is a few
    kilobytes; anything near this is not one of ours. */
constexpr size_t kMaxStateBytes = 16 * 1024 * 1024;

/** Decodes state text in JUCE's MemoryBlock base64 form (decimal byte count, ".", then one
    character of JUCE's 6-bit alphabet per 6 bits) into `destination`.

    JUCE's own decoder trusts the count ("-1.AAAA" throws std::bad_alloc, "99999999999.AA"
    allocates gigabytes) and cuts every character down to its low byte, so a character far
    outside the alphabet can pass for one inside it. Here the stored text is checked first,
    character by character on its own bytes, before anything is cut out of it or decoded: a
    count of at most eight decimal digits no larger than kMaxStateBytes, the dot, and exactly as
    many payload characters as that count needs, every one of them from the alphabet (so any
    byte of a multi-byte character refuses it). Anything else does not decode and leaves
    `destination` empty. */
bool decodeStoredState (const juce::String& text, juce::MemoryBlock& destination);

/** What reading a state file came to. */
enum class StateFileRead
{
    ok,
    unreadable,  // missing, a folder, or no permission
    tooLarge,    // more than kMaxStateBytes
    notAState    // empty, shorter than a state can be, or cut short of the length its header gives
};

/** Reads a state file whole; `destination` is empty unless the result is ok. */
StateFileRead readStateFile (const juce::File& file, juce::MemoryBlock& destination);

/** Writes a state file so that it is either the new state or stays what it was: the bytes go to
    a temporary file beside it, which is flushed to the disk, read back and compared, and only
    then renamed over the old file. False when any step fails (a full disk, a folder that cannot
    be written); the temporary file is then removed and the old file is untouched. */
bool writeStateFile (const juce::File& file, const juce::MemoryBlock& data);

} // namespace lumeral::standalone
