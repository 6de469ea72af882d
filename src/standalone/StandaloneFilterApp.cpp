#include "standalone/StandaloneFilterApp.h"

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

    quitSignals = std::make_unique<lumeral::standalone::QuitSignals> ([]
    {
        if (auto* app = JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });
}

void StandaloneFilterApp::shutdown()
{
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
