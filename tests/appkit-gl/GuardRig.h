#pragma once

#include "appkit/GlGuard.h"
#include "appkit/GlSurface.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <set>

namespace lumeral::testing
{

/** A GL guard in a temporary folder of its own, with a clock, a wall clock and a table of
    running processes that the test moves and fills by hand. */
struct GuardRig
{
    static constexpr int ownPid = 4242;

    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();
    double nowMs = 1000.0;
    std::set<int> running;
    juce::Time wallTime { 2026, 11, 31, 12, 30, 15, 250, true };
    keldaworks::appkit::GlEnvironment env = makeEnvironment();

    GuardRig() { folder.createDirectory(); }
    ~GuardRig() { folder.deleteRecursively(); }

    keldaworks::appkit::GlEnvironment makeEnvironment()
    {
        keldaworks::appkit::GlEnvironment e;
        e.nowMs = [this] { return nowMs; };
        e.wallClock = [this] { return wallTime; };
        e.ownPid = ownPid;
        e.processAlive = [this] (int pid) { return running.count (pid) > 0; };
        return e;
    }

    keldaworks::appkit::GlGuard::Config config (juce::String version = "0.1.5") const
    {
        return { "Tallowmere", "Lumeral", version, folder, 3, 3000 };
    }

    std::unique_ptr<keldaworks::appkit::GlGuard> makeGuard (juce::String version = "0.1.5")
    {
        return std::make_unique<keldaworks::appkit::GlGuard> (config (version), env);
    }

    juce::File settingsFile() const { return folder.getChildFile ("GL.settings"); }
    juce::File logFile() const { return folder.getChildFile ("GL.log"); }

    /** "GL.settings" as another process would read it. */
    std::unique_ptr<juce::PropertiesFile> readSettings() const
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        return std::make_unique<juce::PropertiesFile> (settingsFile(), options);
    }

    /** Writes keys into "GL.settings" as another process would. */
    void writeSettings (const juce::StringPairArray& values) const
    {
        auto file = readSettings();
        for (const auto& key : values.getAllKeys())
            file->setValue (key, values[key]);
        file->saveIfNeeded();
    }

    juce::StringArray logLines() const
    {
        juce::StringArray lines;
        lines.addLines (logFile().loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

    /** The message part of a log line: what follows the third double space. */
    static juce::String messageOf (const juce::String& line)
    {
        auto rest = line;
        for (int i = 0; i < 3; ++i)
            rest = rest.fromFirstOccurrenceOf ("  ", false, false);
        return rest;
    }

    /** Runs watchdog ticks `stepMs` apart for `totalMs`. */
    void tickFor (keldaworks::appkit::GlGuard& guard, double totalMs, double stepMs = 100.0)
    {
        for (double t = 0; t < totalMs; t += stepMs)
        {
            nowMs += stepMs;
            guard.tick();
        }
    }
};

} // namespace lumeral::testing
