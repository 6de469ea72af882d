#pragma once

#include "standalone/StandalonePluginHolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{

/** The application's main window: the processor's editor under a title bar with an "Options"
    menu, and a bar above the editor while the input is muted. It owns the plug-in holder. */
class StandaloneFilterWindow : public DocumentWindow,
                               private Button::Listener
{
public:
    using PluginInOuts = StandalonePluginHolder::PluginInOuts;

    /** Takes ownership of `holder`. */
    StandaloneFilterWindow (const String& title, Colour backgroundColour, std::unique_ptr<StandalonePluginHolder> holder);
    ~StandaloneFilterWindow() override;

    AudioProcessor* getAudioProcessor() const noexcept { return pluginHolder->processor.get(); }
    AudioDeviceManager& getDeviceManager() const noexcept { return pluginHolder->deviceManager; }
    AudioProcessorEditor* getAudioProcessorEditor() const;
    virtual StandalonePluginHolder* getPluginHolder() { return pluginHolder.get(); }

    /** Deletes and re-creates the processor (and its editor) while the device keeps running, and
        forgets the stored processor state. */
    void resetToDefaultState();

    void closeButtonPressed() override;
    void handleMenuResult (int result);
    void resized() override;

    /** Whether the mute bar shows above the editor. */
    bool isShowingMuteNotification() const;

    std::unique_ptr<StandalonePluginHolder> pluginHolder;

private:
    class MainContentComponent;
    struct DecoratorConstrainer;

    void updateContent();
    void buttonClicked (Button*) override;

    std::unique_ptr<DecoratorConstrainer> decoratorConstrainer;
    TextButton optionsButton { "Options" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneFilterWindow)
};

} // namespace juce
