#include "processor/StateXml.h"

#include "appkit/XmlGate.h"

#include <vector>

namespace lumeral
{

namespace
{
// Our own states are six elements deep with well under a hundred elements and at most six
// attributes on one element. The bounds leave room for far larger ones while keeping JUCE's
// recursive parser and copies a few hundred kilobytes of stack away from trouble even on a host
// thread with a small stack, and its attribute lookups (one by one) short.
const keldaworks::appkit::XmlLimits kStateLimits { 16 * 1024 * 1024, 32, 1024, 64 };

// JUCE stores a binary attribute as "<byte count>.<base64>", named with this prefix.
constexpr const char* kBinaryAttributePrefix = "base64:";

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
    if (data == nullptr || sizeInBytes <= kStateWrapperHeaderBytes)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != kStateWrapperMagic)
        return {};

    // The wrapper's length is a signed count of the text's bytes. JUCE itself reads whatever part
    // of the text is there, but its parser takes a document cut short inside a tag for a whole
    // one, so a state that lost its end must not get that far.
    const int textLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (textLength <= 0 || textLength > sizeInBytes - kStateWrapperHeaderBytes)
        return {};

    auto xml = keldaworks::appkit::parseOutsideXml (bytes + kStateWrapperHeaderBytes, (size_t) textLength, kStateLimits);
    if (xml == nullptr || ! binaryAttributesFit (*xml))
        return {};
    return xml;
}

} // namespace lumeral
