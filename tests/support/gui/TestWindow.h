#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace lumeral::testing
{

/** Shows one component the way a person sees it: alone in a borderless top-level window at the
    screen's top left, so screen pixels are the component's pixels (with no window manager under
    the tests' Xvfb nothing moves it). The window follows the component's size and takes the
    keyboard focus when shown.

        TestWindow window (knob);                 // a component of the test's own, kept by the test
        TestWindow window (processor);            // the processor's editor, kept by the window
        ASSERT_TRUE (window.waitUntilShown());
*/
class TestWindow : private juce::ComponentListener
{
public:
    /** Shows `content`, which stays the test's and must outlive the window. */
    explicit TestWindow (juce::Component& content);
    /** Shows the processor's editor (createEditorIfNeeded). The window keeps the editor and
        deletes it when it goes; the processor must outlive the window. */
    explicit TestWindow (juce::AudioProcessor& processor);
    ~TestWindow() override;

    juce::Component& content() const noexcept { return *shown; }
    /** The editor when the window shows one, else null. */
    juce::AudioProcessorEditor* editor() const noexcept { return ownedEditor.get(); }
    /** The top-level window itself: on the desktop at (0, 0), the content its only child. */
    juce::Component& window() noexcept { return frame; }

    /** How many times the window has painted so far: a test of a face that should stay still
        sees it stop growing. */
    int paintCount() const noexcept { return frame.paints; }

    /** Pumps the message loop until the window is mapped and has painted once, for at most
        `seconds`. Whether it was. */
    bool waitUntilShown (double seconds = 5.0);

    TestWindow (const TestWindow&) = delete;
    TestWindow& operator= (const TestWindow&) = delete;

private:
    /** The top-level window; counts its paints, so a test knows its first frame went out. */
    struct Frame : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
        void paintOverChildren (juce::Graphics&) override { ++paints; }
        int paints = 0;
    };

    void show();
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    std::unique_ptr<juce::AudioProcessorEditor> ownedEditor;
    juce::Component* shown = nullptr;
    Frame frame;
};

} // namespace lumeral::testing
