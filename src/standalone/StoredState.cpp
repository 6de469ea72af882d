#include "standalone/StoredState.h"

#include "processor/StateXml.h"

#include <cstdio>
#include <string_view>

namespace lumeral::standalone
{

namespace
{
bool isAlphabetByte (char c) noexcept
{
    return c == '.' || c == '+' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isDigitByte (char c) noexcept
{
    return c >= '0' && c <= '9';
}

constexpr size_t kSmallestState = kStateWrapperHeaderBytes + 1; // the header and the closing zero

bool isCutShort (const juce::MemoryBlock& data)
{
    const auto* bytes = static_cast<const char*> (data.getData());
    if (juce::ByteOrder::littleEndianInt (bytes) != kStateWrapperMagic)
        return false; // not our wrapper: whoever reads it judges it
    const auto textLength = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    return textLength > data.getSize() - kStateWrapperHeaderBytes;
}
} // namespace

bool decodeStoredState (const juce::String& text, juce::MemoryBlock& destination)
{
    destination.reset();

    // Every character of the alphabet, the digits and the dot is a single byte below 0x80, so
    // checking the stored bytes one by one checks the characters themselves: a byte of 0x80 or
    // more belongs to a character outside the alphabet and refuses the text.
    const std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());

    const auto dot = bytes.find ('.');
    // Eight digits hold the limit; more can only be an overflow in waiting.
    if (dot == std::string_view::npos || dot == 0 || dot > 8)
        return false;

    juce::int64 count = 0;
    for (size_t i = 0; i < dot; ++i)
    {
        if (! isDigitByte (bytes[i]))
            return false;
        count = count * 10 + (bytes[i] - '0');
    }
    if (count > static_cast<juce::int64> (kMaxStateBytes))
        return false;

    const auto payload = bytes.substr (dot + 1);
    if (static_cast<juce::int64> (payload.size()) != (count * 8 + 5) / 6)
        return false;
    for (const char c : payload)
        if (! isAlphabetByte (c))
            return false;

    if (! destination.fromBase64Encoding (text) || static_cast<juce::int64> (destination.getSize()) != count)
    {
        destination.reset();
        return false;
    }
    return true;
}

StateFileRead readStateFile (const juce::File& file, juce::MemoryBlock& destination)
{
    destination.reset();

    if (! file.existsAsFile())
        return StateFileRead::unreadable;

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return StateFileRead::unreadable;

    const auto length = in.getTotalLength();
    if (length < 0)
        return StateFileRead::unreadable;
    if (length > static_cast<juce::int64> (kMaxStateBytes))
        return StateFileRead::tooLarge;

    // The file may still grow while it is read: read at most one byte past the limit.
    const auto read = in.readIntoMemoryBlock (destination, static_cast<ssize_t> (kMaxStateBytes) + 1);
    if (read > kMaxStateBytes)
    {
        destination.reset();
        return StateFileRead::tooLarge;
    }
    if (in.getStatus().failed())
    {
        destination.reset();
        return StateFileRead::unreadable;
    }
    if (destination.getSize() < kSmallestState || isCutShort (destination))
    {
        destination.reset();
        return StateFileRead::notAState;
    }
    return StateFileRead::ok;
}

bool writeStateFile (const juce::File& file, const juce::MemoryBlock& data)
{
    // Nothing is a state that could not be read back as one.
    if (data.getSize() < kSmallestState || file.isDirectory() || ! file.getParentDirectory().isDirectory())
        return false;

    const juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);
    const auto& written = temporary.getFile();
    {
        juce::FileOutputStream out (written);
        if (! out.openedOk() || ! out.write (data.getData(), data.getSize()))
            return false;
        out.flush(); // to the disk, not only to the system's cache
        if (out.getStatus().failed())
            return false;
    }

    // A short write on a full disk can leave the stream's status clean: what counts is what the
    // file holds.
    juce::MemoryBlock readBack;
    if (written.getSize() != static_cast<juce::int64> (data.getSize()) || ! written.loadFileAsData (readBack)
        || readBack != data)
        return false;

    // One rename in one folder: the old file is replaced whole or not at all.
    return std::rename (written.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0;
}

} // namespace lumeral::standalone
