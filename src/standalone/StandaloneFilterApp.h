#pragma once

#include "standalone/QuitSignals.h"
#include "standalone/SettingsNotices.h"
#include "standalone/StandaloneFilterWindow.h"
#include "standalone/StandalonePluginHolder.h"
#include "standalone/WrapperSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{

/** The application: it opens the wrapper's settings, creates the main window (or, with no
    display, a holder that runs the audio on its own), tells the user about settings files that
    were found damaged, and saves the processor state on every way out: the close button, a
    system quit, SIGINT and SIGTERM. */
class StandaloneFilterApp : public JUCEApplication
{
public:
    StandaloneFilterApp();

    const String getApplicationName() override { return "Lumeral"; }
    const String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const String&) override {}
    void suspended() override {}
    void resumed() override {}
    void unhandledException (const std::exception*, const String&, int) override {}
    void memoryWarningReceived() override {}
    bool backButtonPressed() override { return false; }

    void initialise (const String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

    virtual std::unique_ptr<StandaloneFilterWindow> createWindow();
    virtual std::unique_ptr<StandalonePluginHolder> createPluginHolder();

protected:
    lumeral::standalone::WrapperSettings appProperties;
    std::unique_ptr<StandaloneFilterWindow> mainWindow;
    std::unique_ptr<StandalonePluginHolder> pluginHolder;

private:
    void tellUser (const String& title, const String& message);

    std::unique_ptr<lumeral::standalone::QuitSignals> quitSignals;
    std::unique_ptr<lumeral::standalone::SettingsNotices> settingsNotices;
};

} // namespace juce
