#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumeral
{

/** STAND-IN for the loop player: nothing can be loaded, so it never plays and never touches
    the input. The real loop player replaces it. */
class LoopPlayer
{
public:
    bool isActive() const noexcept { return false; }
    void setDeviceRate (double) noexcept {}
    void rewind() noexcept {}
    void render (float* const*, int, int) noexcept {}
};

/** STAND-IN: no loop folders are scanned yet. */
inline juce::Array<juce::File> loopFolders() { return {}; }
inline juce::Array<juce::File> scanLoopFolders (const juce::Array<juce::File>&) { return {}; }

} // namespace lumeral
