#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace lumeral
{

/** JUCE's binary wrapper around a state's XML text: this magic number and the text's length (two
    little-endian 32-bit words), then the text and a closing zero byte. */
constexpr juce::uint32 kStateWrapperMagic = 0x21324356;
constexpr int kStateWrapperHeaderBytes = 8;

/** Reads processor state bytes that come from outside (a host, a state file): JUCE's binary
    wrapper around XML text. Returns the XML only when it can be parsed and turned into a value
    tree safely, null for anything else (never throws, never reads past `sizeInBytes`).

    On top of the wrapper's own checks it refuses what would bring JUCE down on the way:
    - element counts far beyond any state of ours (JUCE parses and copies XML recursively, so
      deep nesting overflows the stack),
    - a DOCTYPE (its entities could expand into elements that the count never saw),
    - binary attributes whose length prefix does not fit their payload (JUCE's value-tree
      reader allocates whatever the prefix claims, or throws for a negative one). */
std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes);

} // namespace lumeral
