/*
 * Binds the editor's environment lookups to getenv, reading an unset variable as empty text, and
 * its clock to JUCE's high-resolution counter.
 */
#include "editor/EditorEnvironment.h"

#include <cstdlib>

namespace lumeral
{

EditorEnvironment EditorEnvironment::fromProcess()
{
    EditorEnvironment e;
    e.variable = [] (const char* name) {
        const char* value = std::getenv (name);
        return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
    };
    e.nowMs = [] { return juce::Time::getMillisecondCounterHiRes(); };
    return e;
}

} // namespace lumeral
