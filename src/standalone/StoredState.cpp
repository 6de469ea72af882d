#include "standalone/StoredState.h"

namespace lumeral::standalone
{

namespace
{
bool isAlphabetCharacter (juce::juce_wchar c) noexcept
{
    return c == '.' || c == '+' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

/** The byte count before the dot, or -1 when it is not plain digits within the limit. */
juce::int64 parseByteCount (const juce::String& digits) noexcept
{
    // Eight digits already exceed the limit; more can only be an overflow in waiting.
    if (digits.isEmpty() || digits.length() > 8 || ! digits.containsOnly ("0123456789"))
        return -1;
    const auto count = digits.getLargeIntValue();
    return count <= static_cast<juce::int64> (kMaxStateBytes) ? count : -1;
}
} // namespace

bool decodeStoredState (const juce::String& text, juce::MemoryBlock& destination)
{
    destination.reset();

    const int dot = text.indexOfChar ('.');
    if (dot < 0)
        return false;

    const auto count = parseByteCount (text.substring (0, dot));
    if (count < 0)
        return false;

    const auto payload = text.substring (dot + 1);
    const auto expectedCharacters = (count * 8 + 5) / 6;
    if (payload.length() != expectedCharacters)
        return false;

    for (auto p = payload.getCharPointer(); ! p.isEmpty(); ++p)
        if (! isAlphabetCharacter (*p))
            return false;

    if (! destination.fromBase64Encoding (text) || static_cast<juce::int64> (destination.getSize()) != count)
    {
        destination.reset();
        return false;
    }
    return true;
}

bool readStateFile (const juce::File& file, juce::MemoryBlock& destination, bool& tooLarge)
{
    destination.reset();
    tooLarge = false;

    if (! file.existsAsFile())
        return false;

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;

    const auto length = in.getTotalLength();
    if (length < 0)
        return false;
    if (length > static_cast<juce::int64> (kMaxStateBytes))
    {
        tooLarge = true;
        return false;
    }

    // The file may still grow while it is read: read at most one byte past the limit.
    const auto read = in.readIntoMemoryBlock (destination, static_cast<ssize_t> (kMaxStateBytes) + 1);
    if (read > kMaxStateBytes)
    {
        destination.reset();
        tooLarge = true;
        return false;
    }
    return true;
}

} // namespace lumeral::standalone
