#pragma once

// Helpers for end-to-end tests of the application: its settings file, waiting for conditions,
// and one run of the binary with its window. Include only in tests that link JUCE.

#include "AppProcess.h"
#include "JackProbe.h"
#include "XDesktop.h"

#include <juce_data_structures/juce_data_structures.h>

#include <chrono>
#include <functional>
#include <thread>

namespace lumeral::testing::e2e
{

/** Polls `condition` every 50 ms for up to `seconds`. */
inline bool waitFor (double seconds, const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
    for (;;)
    {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
}

inline void pause (double seconds) { std::this_thread::sleep_for (std::chrono::duration<double> (seconds)); }

/** The wrapper's settings file the application uses ($XDG_CONFIG_HOME/Lumeral/Lumeral.settings). */
inline juce::File settingsFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Lumeral/Lumeral.settings");
}

inline juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Lumeral";
    o.filenameSuffix = ".settings";
    return o;
}

/** The settings file as it is on disk now. */
inline std::unique_ptr<juce::PropertiesFile> readSettings()
{
    return std::make_unique<juce::PropertiesFile> (settingsFile(), settingsOptions());
}

/** Replaces the settings file with the given keys, as an earlier run would have left it. */
inline bool writeSettings (const std::function<void (juce::PropertiesFile&)>& fill)
{
    settingsFile().deleteFile();
    settingsFile().getParentDirectory().createDirectory();
    juce::PropertiesFile file (settingsFile(), settingsOptions());
    fill (file);
    return file.save();
}

/** One run of the application binary: the process, its log and its main window. */
struct AppSession
{
    explicit AppSession (const std::string& binary, const std::string& title = "Lumeral")
        : log (juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getNonexistentChildFile ("lumeral-app", ".log", false)),
          app (binary, log.getFullPathName().toStdString()),
          windowTitle (title)
    {
    }

    ~AppSession() { log.deleteFile(); }

    /** Waits for the main window to be mapped. */
    bool waitForWindow (double seconds = 20.0)
    {
        return waitFor (seconds, [this]
        {
            window = desktop.findWindow (windowTitle);
            return window != 0 || ! app.isRunning();
        }) && window != 0;
    }

    /** What the application printed, for failure messages. */
    std::string output() const { return log.loadFileAsString().toStdString(); }

    juce::File log;
    AppProcess app;
    XDesktop desktop;
    std::string windowTitle;
    unsigned long window = 0;
};

} // namespace lumeral::testing::e2e
