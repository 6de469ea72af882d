#include "appkit/GlEnvironment.h"

#include "appkit/ProcessProbe.h"

namespace keldaworks::appkit
{

GlEnvironment GlEnvironment::fromProcess()
{
    GlEnvironment env;
    const auto read = [] (const char* name) { return juce::SystemStats::getEnvironmentVariable (name, {}); };
    env.glDir = read ("KELDAWORKS_GL_DIR");
    env.glRenderer = read ("KELDAWORKS_GL_RENDERER");
    env.glFail = read ("KELDAWORKS_GL_FAIL");
    env.glPacing = read ("KELDAWORKS_GL_PACING");
    env.nowMs = [] { return juce::Time::getMillisecondCounterHiRes(); };
    env.wallClock = [] { return juce::Time::getCurrentTime(); };
    env.ownPid = ProcessProbe::currentId();
    env.processAlive = [] (int pid) { return ProcessProbe::isOurProgramRunning (pid); };
    return env;
}

juce::File GlEnvironment::absoluteGlDir() const
{
    // Only a path from the root: JUCE would also take "~/..." as absolute and expand it, which
    // no other reader of the variable does.
    return glDir.startsWithChar ('/') ? juce::File (glDir) : juce::File();
}

} // namespace keldaworks::appkit
