#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <string>

namespace keldaworks::appkit
{

/** The gate every XML text from outside passes before JUCE's parser sees a byte of it: state
    blobs and state files, and every settings file.

    JUCE's parser trusts its input. Text that is not valid UTF-8 or holds a NUL makes it loop for
    ever or read past its buffer; a reference beyond U+10FFFF becomes a character that breaks
    JUCE's own strings later; a duplicated attribute gives one value to whoever reads it and
    another to whoever writes it back; and a document cut short is read as if it were whole.
    So the text is first checked by expat, which is strict and heavily fuzzed: it must be one
    well-formed XML 1.0 document in UTF-8 (which rules out invalid UTF-8, NULs, duplicate
    attributes, undefined entities and references to characters XML cannot carry), with no
    DOCTYPE (nothing to expand), within the bounds below. */
struct XmlLimits
{
    std::size_t maxBytes = 0;
    int maxDepth = 0;                // elements nested inside each other, the root counting as 1
    int maxElements = 0;             // elements in the whole document
    int maxAttributesPerElement = 0; // JUCE's value trees look attributes up one by one
};

/** Whether a text passed the gate, and when it did not, why (for messages and logs). */
struct XmlVerdict
{
    bool passed = false;
    std::string problem;

    explicit operator bool() const noexcept { return passed; }
};

XmlVerdict checkOutsideXml (const void* text, std::size_t length, const XmlLimits& limits);

/** The gate, then JUCE's parser: the document element, or null when the text fails the gate
    or JUCE cannot read it either. */
std::unique_ptr<juce::XmlElement> parseOutsideXml (const void* text, std::size_t length, const XmlLimits& limits);
std::unique_ptr<juce::XmlElement> parseOutsideXml (const juce::String& text, const XmlLimits& limits);

/** Whether every character of `text` is one XML 1.0 can carry (JUCE writes the others as
    references the gate then refuses). Text from the system that goes into a settings file is
    checked with this first, so that our own files always pass the gate. */
bool isXmlSafeText (const juce::String& text);

} // namespace keldaworks::appkit
