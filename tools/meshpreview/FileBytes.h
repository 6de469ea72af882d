#pragma once

// A whole file's bytes, empty when it cannot be read.

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace lumeral::meshpreview
{

inline std::vector<uint8_t> readFileBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    if (! file.loadFileAsData (block))
        return {};
    const auto* p = static_cast<const uint8_t*> (block.getData());
    return { p, p + block.getSize() };
}

} // namespace lumeral::meshpreview
