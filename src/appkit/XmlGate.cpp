/*
 * Decides whether XML text may go on to JUCE's parser, by running it through expat first.
 * `checkOutsideXml` tests size and encoding, then lets expat read the whole text while handlers
 * count into a `Walk` on the stack; a handler that finds a bound broken notes why and stops the
 * parse. `parseOutsideXml` parses only what passed, and `isXmlSafeText` tests text before it is
 * written.
 */
#include "appkit/XmlGate.h"

#include "update/Utf8.h"

#include <expat.h>

#include <climits>
#include <string_view>

namespace keldaworks::appkit
{

namespace
{
/** What the handlers count while expat reads, and the first bound broken. */
struct Walk
{
    Walk (XML_Parser p, const XmlLimits& l) : parser (p), limits (l) {}

    XML_Parser parser;
    // A reference to the caller's limits, so a `Walk` must not outlive the call that made it.
    const XmlLimits& limits;
    int depth = 0;
    int elements = 0;
    std::string refusal;

    void refuse (std::string why)
    {
        // Expat may still deliver a callback after the stop, so the first reason is kept and later
        // ones are dropped.
        if (refusal.empty())
            refusal = std::move (why);
        XML_StopParser (parser, XML_FALSE);
    }
};

void XMLCALL elementStarted (void* data, const XML_Char*, const XML_Char** attributes)
{
    auto& walk = *static_cast<Walk*> (data);
    // Counted before the test, so the root is at depth 1 and a `maxDepth` of 0 refuses every
    // document.
    if (++walk.depth > walk.limits.maxDepth)
        return walk.refuse ("elements nested more than " + std::to_string (walk.limits.maxDepth) + " deep");
    if (++walk.elements > walk.limits.maxElements)
        return walk.refuse ("more than " + std::to_string (walk.limits.maxElements) + " elements");

    int count = 0;
    // Expat passes name and value pointers in turn, ended by a null: two attributes are four
    // pointers, counted as 2.
    for (auto** a = attributes; *a != nullptr; a += 2)
        ++count;
    if (count > walk.limits.maxAttributesPerElement)
        walk.refuse ("an element with more than " + std::to_string (walk.limits.maxAttributesPerElement) + " attributes");
}

void XMLCALL elementEnded (void* data, const XML_Char*)
{
    --static_cast<Walk*> (data)->depth;
}

void XMLCALL doctypeStarted (void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    // Refused as the declaration starts, before any entity declared inside it can be used.
    static_cast<Walk*> (data)->refuse ("a DOCTYPE");
}

std::string at (XML_Parser parser)
{
    // Expat counts lines from 1 but columns from 0, hence the added 1. The parser must not be
    // freed yet.
    return " at line " + std::to_string (XML_GetCurrentLineNumber (parser)) + ", column "
           + std::to_string (XML_GetCurrentColumnNumber (parser) + 1);
}

bool isXmlCharacter (char32_t c) noexcept
{
    // Leaves out the control characters other than tab, line feed and carriage return, the
    // surrogates, and U+FFFE and U+FFFF.
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
           || (c >= 0x10000 && c <= 0x10ffff);
}
} // namespace

XmlVerdict checkOutsideXml (const void* text, std::size_t length, const XmlLimits& limits)
{
    if (text == nullptr || length == 0)
        return { false, "no text" };
    // Expat and JUCE both take the length as an int, so the INT_MAX bound keeps the later casts
    // exact. Default limits, with `maxBytes` 0, refuse any text.
    if (length > limits.maxBytes || length > (std::size_t) INT_MAX)
        return { false, "more than " + std::to_string (limits.maxBytes) + " bytes" };

    // JUCE reads every text as UTF-8, so that is what the text must be, whatever it declares: the
    // encoding given to expat wins over the document's declaration, but a UTF-16 byte order mark
    // would still switch expat over, so the bytes are checked first. Expat then refuses the NUL.
    const std::string_view bytes (static_cast<const char*> (text), length);
    std::size_t pos = 0;
    char32_t c = 0;
    while (pos < bytes.size())
        if (! update_rules::decodeUtf8 (bytes, pos, c))
            return { false, "not valid UTF-8 at byte " + std::to_string (pos) };

    const auto parser = XML_ParserCreate ("UTF-8");
    if (parser == nullptr)
        return { false, "no memory to check it" };

    Walk walk { parser, limits };
    XML_SetUserData (parser, &walk);
    XML_SetElementHandler (parser, elementStarted, elementEnded);
    XML_SetStartDoctypeDeclHandler (parser, doctypeStarted);

    XmlVerdict verdict;
    // XML_TRUE marks this as the final piece, so a document cut short is an error and not a wait
    // for more. `refusal` is tested before expat's own error, which after a stop would only say
    // that parsing was aborted.
    if (XML_Parse (parser, static_cast<const char*> (text), (int) length, XML_TRUE) == XML_STATUS_OK)
        verdict.passed = true;
    else if (! walk.refusal.empty())
        verdict.problem = walk.refusal + at (parser);
    else
        verdict.problem = std::string (XML_ErrorString (XML_GetErrorCode (parser))) + at (parser);

    XML_ParserFree (parser);
    return verdict;
}

std::unique_ptr<juce::XmlElement> parseOutsideXml (const void* text, std::size_t length, const XmlLimits& limits)
{
    if (! checkOutsideXml (text, length, limits))
        return {};
    return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (text), (int) length));
}

std::unique_ptr<juce::XmlElement> parseOutsideXml (const juce::String& text, const XmlLimits& limits)
{
    return parseOutsideXml (text.toRawUTF8(), text.getNumBytesAsUTF8(), limits);
}

bool isXmlSafeText (const juce::String& text)
{
    const std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    std::size_t pos = 0;
    char32_t c = 0;
    // `c` is looked at only after a successful decode. An empty text passes.
    while (pos < bytes.size())
        if (! update_rules::decodeUtf8 (bytes, pos, c) || ! isXmlCharacter (c))
            return false;
    return true;
}

} // namespace keldaworks::appkit
