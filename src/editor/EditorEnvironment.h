#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace lumeral::sky
{
class SkyPictures;
}

namespace lumeral
{

/** What the editor takes from the process around it: its environment switches (LUMERAL_OPEN,
    LUMERAL_SKY_LOG, LUMERAL_START_FULLSCREEN, LUMERAL_PERF_*, LUMERAL_SKY ...) and its clock.
    Every switch is read through `variable`, so a test sets them without touching the process
    environment, and every time-based rule (the fold, the zoom's delay) runs on `nowMs`. */
struct EditorEnvironment
{
    /** The value of an environment variable; empty when it is unset. */
    std::function<juce::String (const char* name)> variable;
    /** High-resolution milliseconds. */
    std::function<double()> nowMs;
    /** Makes the picture sky the editor shows without GL; empty: the product's own, with the
        pictures compiled into the program. */
    std::function<std::unique_ptr<sky::SkyPictures>()> makePictureSky;

    /** The process's own environment and JUCE's high-resolution clock. */
    static EditorEnvironment fromProcess();

    /** Whether a switch is set to something (not empty). */
    bool isSet (const char* name) const { return variable (name).isNotEmpty(); }
};

} // namespace lumeral
