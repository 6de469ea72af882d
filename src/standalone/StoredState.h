#pragma once

#include <juce_core/juce_core.h>

namespace lumeral::standalone
{

/** The largest processor state the application stores or loads. A real state is a few
    kilobytes; anything near this is not one of ours. */
constexpr size_t kMaxStateBytes = 16 * 1024 * 1024;

/** Decodes state text in JUCE's MemoryBlock base64 form (decimal byte count, ".", then one
    character of JUCE's 6-bit alphabet per 6 bits) into `destination`.

    JUCE's own decoder trusts the count: "-1.AAAA" throws std::bad_alloc and "99999999999.AA"
    allocates gigabytes. Here the text is checked first: a count of plain decimal digits no larger
    than kMaxStateBytes, exactly as many payload characters as that count needs, every one of them
    from the alphabet. Anything else does not decode and leaves `destination` empty. */
bool decodeStoredState (const juce::String& text, juce::MemoryBlock& destination);

/** Reads a state file whole. False, with `destination` empty, when the file cannot be read or
    is larger than kMaxStateBytes; `tooLarge` then tells which. */
bool readStateFile (const juce::File& file, juce::MemoryBlock& destination, bool& tooLarge);

} // namespace lumeral::standalone
