#include "standalone/StandaloneFilterApp.h"

#include "standalone/inputs/HeldInputsSeam.h"

#include <iostream>

namespace juce
{

StandaloneFilterApp::StandaloneFilterApp()
    : appProperties (lumeral::standalone::WrapperSettings::defaultOptions())
{
}

std::unique_ptr<StandalonePluginHolder> StandaloneFilterApp::createPluginHolder()
{
    return std::make_unique<StandalonePluginHolder> (appProperties.getUserSettings(), false, String(), nullptr,
                                                     Array<StandalonePluginHolder::PluginInOuts>(), false);
}

std::unique_ptr<StandaloneFilterWindow> StandaloneFilterApp::createWindow()
{
    return std::make_unique<StandaloneFilterWindow> (
        getApplicationName(), LookAndFeel::getDefaultLookAndFeel().findColour (ResizableWindow::backgroundColourId),
        createPluginHolder());
}

void StandaloneFilterApp::initialise (const String&)
{
    // Before any editor exists: the first one creates the input picker through it.
    lumeral::installHeldInputsSeam();

    if (Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        // No display: the audio runs all the same, with nothing to show it in.
        pluginHolder = createPluginHolder();
    }
    else
    {
        mainWindow = createWindow();
        mainWindow->setVisible (true);
    }

    // Settings files were opened on the way here; what was found damaged is told now, with the
    // window there to show it over.
    settingsNotices = std::make_unique<lumeral::standalone::SettingsNotices> ([this] (const String& title, const String& message)
    {
        tellUser (title, message);
    });

    quitSignals = std::make_unique<lumeral::standalone::QuitSignals> ([]
    {
        if (auto* app = JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });
}

void StandaloneFilterApp::tellUser (const String& title, const String& message)
{
    // Also on the error stream, for a run without a display and for the logs.
    std::cerr << title << ": " << message << std::endl;
    if (mainWindow != nullptr)
        mainWindow->getPluginHolder()->showWarning (title, message);
}

void StandaloneFilterApp::shutdown()
{
    settingsNotices = nullptr;
    quitSignals = nullptr;
    pluginHolder = nullptr;
    mainWindow = nullptr;
    appProperties.saveIfNeeded();
}

void StandaloneFilterApp::systemRequestedQuit()
{
    if (pluginHolder != nullptr)
        pluginHolder->savePluginState();
    if (mainWindow != nullptr)
        mainWindow->getPluginHolder()->savePluginState();

    if (ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        // Dismissed dialogs and menus need a moment to go before the quit can proceed.
        Timer::callAfterDelay (100, []
        {
            if (auto* app = JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
    }
    else
    {
        quit();
    }
}

} // namespace juce

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new juce::StandaloneFilterApp();
}
