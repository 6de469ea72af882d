#include "processor/StateXml.h"

#include <cstring>
#include <vector>

namespace lumeral
{

namespace
{
constexpr juce::uint32 kBinaryXmlMagic = 0x21324356;
constexpr int kHeaderBytes = 8;

// Our largest state has well under a hundred elements; this leaves room for far larger ones
// while keeping JUCE's recursive parser and copies a few hundred kilobytes of stack away from
// trouble even on a host thread with a small stack.
constexpr int kMostElements = 1024;

// JUCE stores a binary attribute as "<byte count>.<base64>", named with this prefix.
constexpr const char* kBinaryAttributePrefix = "base64:";

bool markupIsBounded (const char* text, size_t length)
{
    static constexpr char docType[] = "<!DOCTYPE";
    constexpr size_t docTypeLength = sizeof (docType) - 1;

    int tags = 0;
    for (size_t i = 0; i < length; ++i)
    {
        if (text[i] != '<')
            continue;
        if (++tags > kMostElements)
            return false;
        if (length - i >= docTypeLength && std::memcmp (text + i, docType, docTypeLength) == 0)
            return false;
    }
    return true;
}

/** Whether JUCE's decoder would allocate no more than the attribute's payload can fill. A value
    without a dot is not decoded at all (JUCE keeps it as text). */
bool binaryValueFits (const juce::String& value)
{
    const int dot = value.indexOfChar ('.');
    if (dot < 0)
        return true;

    const auto count = value.substring (0, dot);
    if (count.length() > 9 || ! count.containsOnly ("0123456789"))
        return false;

    // Four base64 characters carry three bytes; anything beyond that is made up.
    const auto payloadChars = (juce::int64) (value.length() - dot - 1);
    return count.getLargeIntValue() <= (payloadChars * 3) / 4 + 3;
}

bool binaryAttributesFit (const juce::XmlElement& root)
{
    std::vector<const juce::XmlElement*> toVisit { &root };
    while (! toVisit.empty())
    {
        const auto* element = toVisit.back();
        toVisit.pop_back();

        for (int i = 0; i < element->getNumAttributes(); ++i)
            if (element->getAttributeName (i).startsWith (kBinaryAttributePrefix)
                && ! binaryValueFits (element->getAttributeValue (i)))
                return false;

        for (auto* child : element->getChildIterator())
            toVisit.push_back (child);
    }
    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= kHeaderBytes)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != kBinaryXmlMagic)
        return {};

    // The wrapper's length is a signed count of the text's bytes. JUCE itself reads whatever part
    // of the text is there, but its parser takes a document cut short inside a tag for a whole
    // one, so a state that lost its end must not get that far.
    const int textLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (textLength <= 0 || textLength > sizeInBytes - kHeaderBytes)
        return {};

    const char* text = bytes + kHeaderBytes;
    if (! markupIsBounded (text, (size_t) textLength))
        return {};

    auto xml = juce::parseXML (juce::String::fromUTF8 (text, textLength));
    if (xml == nullptr || ! binaryAttributesFit (*xml))
        return {};
    return xml;
}

} // namespace lumeral
