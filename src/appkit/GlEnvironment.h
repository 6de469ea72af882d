#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace keldaworks::appkit
{

/** What the GL guard, the GPU host and the GL surface take from the process around them: the
    kit's GL switches (read once, here) and the clocks and process calls they use, so tests can
    hand in their own. */
struct GlEnvironment
{
    /** `KELDAWORKS_GL_DIR`: folder of the guard's files; counts only when absolute. */
    juce::String glDir;
    /** `KELDAWORKS_GL_RENDERER`: renderer name used instead of the driver's. */
    juce::String glRenderer;
    /** `KELDAWORKS_GL_FAIL`: "create", "init" or "hang" make the GL start fail on purpose. */
    juce::String glFail;
    /** `KELDAWORKS_GL_PACING`: "off" (exactly) turns the host's frame pacing off. */
    juce::String glPacing;

    /** High-resolution milliseconds (monotonic). */
    std::function<double()> nowMs;
    /** The local time written into the start record and the log. */
    std::function<juce::Time()> wallClock;
    /** This process's id. */
    int ownPid = 0;
    /** Whether the process with this id still runs this very program (a reused id does not). */
    std::function<bool (int pid)> processAlive;

    /** The switches as the process environment sets them, and the real clocks and process calls. */
    static GlEnvironment fromProcess();

    /** True when the fault switch asks the named GL start stage ("create", "init", "hang") to fail. */
    bool glFailHook (const juce::String& stage) const { return glFail == stage; }

    /** Pacing is on unless the switch is "off" in small letters. */
    bool pacingWanted() const { return glPacing != "off"; }

    /** The guard's folder switch when it is an absolute path, else an empty file. */
    juce::File absoluteGlDir() const;
};

} // namespace keldaworks::appkit
