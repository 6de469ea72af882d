/*
 * Wraps a processor's editor in a desktop window and keeps window, content and editor agreed on
 * their sizes. When the editor changes its own size, the content component takes it over and the
 * window follows. When the user drags the window, the constrainer first consults the editor's own
 * constrainer, and the content's `resized` then passes the result to the editor. The content's
 * destructor reaches the processor through the plugin holder, so the content must be cleared
 * before either is deleted.
 */
#include "standalone/StandaloneFilterWindow.h"

#include "standalone/WindowPlacement.h"

namespace juce
{

//==============================================================================
/** The editor, with the mute bar above it while the input is muted. */
class StandaloneFilterWindow::MainContentComponent : public Component,
                                                     private Value::Listener,
                                                     private Button::Listener,
                                                     private ComponentListener
{
public:
    static constexpr int notificationHeight = 30;

    explicit MainContentComponent (StandaloneFilterWindow& window)
        : owner (window),
          notification (this),
          editor (makeEditor (*window.getAudioProcessor()))
    {
        // Shares the holder's value rather than copying it, so a change made elsewhere reaches
        // `valueChanged` once the listener is added.
        inputMutedValue.referTo (owner.pluginHolder->getMuteInputValue());

        if (editor != nullptr)
        {
            editor->addComponentListener (this);
            // The editor already has its size by now, so no callback would report it; this call
            // takes it over.
            handleMovedOrResized();
            addAndMakeVisible (editor.get());
        }

        addChildComponent (notification);

        // Without a possible feedback loop the bar stays hidden even while the input is muted, as
        // nothing listens to the value.
        if (owner.pluginHolder->getProcessorHasPotentialFeedbackLoop())
        {
            inputMutedValue.addListener (this);
            shouldShowNotification = inputMutedValue.getValue();
        }

        inputMutedChanged (shouldShowNotification);
    }

    ~MainContentComponent() override
    {
        if (editor != nullptr)
        {
            editor->removeComponentListener (this);
            // The processor must forget its active editor before that editor is deleted.
            owner.pluginHolder->processor->editorBeingDeleted (editor.get());
            editor = nullptr;
        }
    }

    void resized() override
    {
        auto area = getLocalBounds();
        if (shouldShowNotification)
            notification.setBounds (area.removeFromTop (notificationHeight));

        if (editor == nullptr)
            return;

        // Editor bounds are set before its transform applies, so the target corner goes through
        // the inverse. With the bar showing and an editor scaled by 2, the corner (0, 30) becomes
        // (0, 15), which the transform puts back at 30.
        const auto topLeft = area.getTopLeft().toFloat().transformedBy (editor->getTransform().inverted());
        // While the editor is the source of the change it is only moved. Setting its bounds too
        // would override the size it has just chosen.
        if (preventResizingEditor)
            editor->setTopLeftPosition (topLeft.roundToInt());
        else
            editor->setBoundsConstrained (editor->getLocalArea (this, area.toFloat()).withPosition (topLeft).toNearestInt());
    }

    ComponentBoundsConstrainer* getEditorConstrainer() const
    {
        return editor != nullptr ? editor->getConstrainer() : nullptr;
    }

    BorderSize<int> computeBorder() const
    {
        BorderSize<int> frame;
        if (auto* peer = owner.getPeer())
            if (const auto size = peer->getFrameSizeIfPresent())
                frame = *size;

        // Sums what surrounds the editor: the system's frame if known, the window's own content
        // border, and the mute bar on top. A content border of 26 at the top with the bar showing
        // gives 56, plus the frame.
        return frame.addedTo (owner.getContentComponentBorder())
            .addedTo (BorderSize<int> { shouldShowNotification ? notificationHeight : 0, 0, 0, 0 });
    }

    AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }
    bool isShowingNotification() const noexcept { return shouldShowNotification; }

private:
    /** The bar that says the input is muted, with a way to the settings. */
    class NotificationArea : public Component
    {
    public:
        explicit NotificationArea (Button::Listener* settingsListener)
            : notification ("notification", "Audio input is muted to avoid feedback loop"),
              settingsButton ("Settings...")
        {
            setOpaque (true);
            notification.setColour (Label::textColourId, Colours::black);
            settingsButton.addListener (settingsListener);
            addAndMakeVisible (notification);
            addAndMakeVisible (settingsButton);
        }

        void paint (Graphics& g) override
        {
            auto area = getLocalBounds();
            g.setColour (Colours::darkgoldenrod);
            g.fillRect (area.removeFromBottom (1));
            g.setColour (Colours::lightgoldenrodyellow);
            g.fillRect (area);
        }

        void resized() override
        {
            auto area = getLocalBounds().reduced (5);
            settingsButton.setBounds (area.removeFromRight (70));
            notification.setBounds (area);
        }

    private:
        Label notification;
        TextButton settingsButton;
    };

    static AudioProcessorEditor* makeEditor (AudioProcessor& processor)
    {
        // The caller owns the result either way. `createEditorIfNeeded` can yield null, hence the
        // null checks on `editor` throughout the class.
        return processor.hasEditor() ? processor.createEditorIfNeeded() : new GenericAudioProcessorEditor (processor);
    }

    void inputMutedChanged (bool muted)
    {
        // Set before `setSize`, because `resized` reads it to decide whether to reserve room for
        // the bar.
        shouldShowNotification = muted;
        notification.setVisible (shouldShowNotification);

        if (editor != nullptr)
        {
            const auto area = editorArea();
            // An editor area of 600 by 400 makes this component 600 by 430 with the bar, 600 by
            // 400 without.
            setSize (area.getWidth(), area.getHeight() + (shouldShowNotification ? notificationHeight : 0));
        }
    }

    void valueChanged (Value& value) override { inputMutedChanged (value.getValue()); }
    void buttonClicked (Button*) override { owner.pluginHolder->showAudioSettingsDialog(); }

    void componentMovedOrResized (Component&, bool, bool) override { handleMovedOrResized(); }

    void handleMovedOrResized()
    {
        // The moves that `resized` makes bring this method round again through the listener. That
        // ends by itself, because setting an unchanged size does not call `resized`. The setter
        // restores the earlier flag value on leaving, so a nested call leaves it true for the
        // outer one.
        const ScopedValueSetter<bool> keepEditor (preventResizingEditor, true);
        if (editor != nullptr)
        {
            const auto area = editorArea();
            setSize (area.getWidth(), area.getHeight() + (shouldShowNotification ? notificationHeight : 0));
        }
    }

    Rectangle<int> editorArea() const
    {
        // Measured in this component's coordinates, so the editor's transform counts: 300 by 200
        // at a scale of 2 gives 600 by 400.
        return editor != nullptr ? getLocalArea (editor.get(), editor->getLocalBounds()) : Rectangle<int>();
    }

    StandaloneFilterWindow& owner;
    NotificationArea notification;
    std::unique_ptr<AudioProcessorEditor> editor;
    Value inputMutedValue;
    bool shouldShowNotification = false;
    bool preventResizingEditor = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
};

//==============================================================================
/** Lets the editor's own constrainer judge every window size, after taking away the window's
    frame, its content border and the mute bar, so the window never settles on a size the editor
    would change again. */
struct StandaloneFilterWindow::DecoratorConstrainer : public ComponentBoundsConstrainer
{
    void checkBounds (Rectangle<int>& bounds, const Rectangle<int>& previous, const Rectangle<int>& limits,
                      bool stretchingTop, bool stretchingLeft, bool stretchingBottom, bool stretchingRight) override
    {
        auto* wrapped = getWrappedConstrainer();
        if (wrapped == nullptr)
        {
            // With no content or no constrainer of the editor's, this object's own limits apply to
            // the whole window.
            ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, stretchingTop, stretchingLeft,
                                                     stretchingBottom, stretchingRight);
            return;
        }

        const auto border = content->computeBorder();
        const auto requested = bounds;
        // The editor's constrainer knows only editor sizes, so the border comes off before the
        // check and goes back on after. With 56 at the top, a window of 600 by 456 is judged as
        // 600 by 400; if the editor insists on a width of 700, the window becomes 700 by 456.
        border.subtractFrom (bounds);
        wrapped->checkBounds (bounds, border.subtractedFrom (previous), limits, stretchingTop, stretchingLeft,
                              stretchingBottom, stretchingRight);
        border.addTo (bounds);
        // The inner check may have moved the rectangle, so only its size is kept here.
        bounds = bounds.withPosition (requested.getPosition());

        // Keep the edge that is not being dragged where it was.
        if (stretchingTop && ! stretchingBottom)
            bounds = bounds.withBottomY (previous.getBottom());
        if (! stretchingTop && stretchingBottom)
            bounds = bounds.withY (previous.getY());
        // Example: a window at x 100 with width 600 has its right edge at 700. Dragged on the left
        // to x 200, it asks for 500; if the editor allows no less than 550, x becomes 150 and the
        // right edge stays at 700.
        if (stretchingLeft && ! stretchingRight)
            bounds = bounds.withRightX (previous.getRight());
        if (! stretchingLeft && stretchingRight)
            bounds = bounds.withX (previous.getX());
    }

    ComponentBoundsConstrainer* getWrappedConstrainer() const
    {
        return content != nullptr ? content->getEditorConstrainer() : nullptr;
    }

    // Borrowed from the window, which must set this to null before it deletes the content.
    MainContentComponent* content = nullptr;
};

//==============================================================================
StandaloneFilterWindow::StandaloneFilterWindow (const String& title, Colour backgroundColour,
                                                std::unique_ptr<StandalonePluginHolder> holder)
    : DocumentWindow (title, backgroundColour, DocumentWindow::minimiseButton | DocumentWindow::closeButton),
      pluginHolder (std::move (holder)),
      decoratorConstrainer (std::make_unique<DecoratorConstrainer>())
{
    setConstrainer (decoratorConstrainer.get());
    setTitleBarButtonsRequired (DocumentWindow::minimiseButton | DocumentWindow::closeButton, false);

    // Names the base class because `ResizableWindow` has its own version in debug builds that
    // warns against adding children directly.
    Component::addAndMakeVisible (optionsButton);
    optionsButton.addListener (this);
    optionsButton.setTriggeredOnMouseDown (true);

    // Must come before the placement below, which uses the width and height that the content gives
    // the window.
    updateContent();

    const auto& displays = Desktop::getInstance().getDisplays().displays;
    const auto position = lumeral::standalone::placeWindow (
        displays, lumeral::standalone::storedWindowPosition (pluginHolder->settings.get()), getWidth(), getHeight());
    setBoundsConstrained ({ position.x, position.y, getWidth(), getHeight() });

    // Without an editor the window keeps its default resizing behaviour.
    if (auto* editor = getAudioProcessorEditor())
        setResizable (editor->isResizable(), false);
}

StandaloneFilterWindow::~StandaloneFilterWindow()
{
    if (auto* props = pluginHolder->settings.get())
    {
        props->setValue ("windowX", getX());
        props->setValue ("windowY", getY());
    }

    // Playback stops first, then the constrainer lets go of the content, then the content goes
    // while the processor its destructor needs still exists. The holder goes last.
    pluginHolder->stopPlaying();
    decoratorConstrainer->content = nullptr;
    clearContentComponent();
    pluginHolder = nullptr;
}

AudioProcessorEditor* StandaloneFilterWindow::getAudioProcessorEditor() const
{
    if (auto* content = dynamic_cast<MainContentComponent*> (getContentComponent()))
        return content->getEditor();
    return nullptr;
}

bool StandaloneFilterWindow::isShowingMuteNotification() const
{
    auto* content = dynamic_cast<MainContentComponent*> (getContentComponent());
    return content != nullptr && content->isShowingNotification();
}

void StandaloneFilterWindow::updateContent()
{
    auto* content = new MainContentComponent (*this);
    decoratorConstrainer->content = content;
    // The window takes ownership, and the true makes it follow later size changes of the content,
    // such as the mute bar coming or going.
    setContentOwned (content, true);
}

void StandaloneFilterWindow::resetToDefaultState()
{
    // The same order as in the destructor, except that the holder stays and only its processor is
    // replaced. The stored state is removed before the new processor is created, so the settings
    // no longer hold it by then.
    pluginHolder->stopPlaying();
    decoratorConstrainer->content = nullptr;
    clearContentComponent();
    pluginHolder->deletePlugin();

    if (auto* props = pluginHolder->settings.get())
        props->removeValue ("filterState");

    pluginHolder->createPlugin();
    updateContent();
    pluginHolder->startPlaying();
}

void StandaloneFilterWindow::closeButtonPressed()
{
    // Saved here because `quit` does not pass through the application's `systemRequestedQuit`.
    pluginHolder->savePluginState();
    JUCEApplicationBase::quit();
}

void StandaloneFilterWindow::handleMenuResult (int result)
{
    // The numbers are the item ids given in `buttonClicked`; the two must change together.
    switch (result)
    {
        case 1: pluginHolder->showAudioSettingsDialog(); break;
        case 2: pluginHolder->askUserToSaveState(); break;
        case 3: pluginHolder->askUserToLoadState(); break;
        case 4: resetToDefaultState(); break;
        default: break;
    }
}

void StandaloneFilterWindow::resized()
{
    DocumentWindow::resized();
    // The height follows the title bar: 26 gives a button 18 high.
    optionsButton.setBounds (8, 6, 60, getTitleBarHeight() - 8);
}

void StandaloneFilterWindow::buttonClicked (Button*)
{
    PopupMenu menu;
    menu.addItem (1, "Audio/MIDI Settings...");
    menu.addSeparator();
    menu.addItem (2, "Save current state...");
    menu.addItem (3, "Load a saved state...");
    menu.addSeparator();
    menu.addItem (4, "Reset to default state");

    // The menu returns at once and answers later, when the window may be gone; the safe pointer is
    // null then. A result of 0 means it was dismissed without a choice.
    menu.showMenuAsync (PopupMenu::Options().withTargetComponent (&optionsButton),
                        [safe = Component::SafePointer<StandaloneFilterWindow> (this)] (int result)
                        {
                            if (safe != nullptr && result != 0)
                                safe->handleMenuResult (result);
                        });
}

} // namespace juce
