#pragma once

#include "appkit/InputListStyle.h"

#include <functional>
#include <memory>

namespace keldaworks::appkit
{

/** One row per input channel of the open interface: its name, a tick frame when chosen, a side
    mark and a live meter. It keeps no state of its own: every paint asks the row functions, and a
    30 Hz timer repaints so the meters move. Channels fill columns of at most eight rows, top to
    bottom. */
class InputList : public juce::Component, private juce::Timer
{
public:
    using IsChosen = std::function<bool (int channel)>;
    using Mark = std::function<juce::String (int channel)>;
    using Level = std::function<float (int channel)>;
    using OnClick = std::function<void (int channel, const juce::ModifierKeys&)>;

    static constexpr int cellWidth = 156;
    static constexpr int cellHeight = 28;
    static constexpr int listTop = 38;
    static constexpr int maxChannels = 64;

    InputList (const juce::String& title, int channelCount, InputListStyle style, IsChosen isChosen, Mark mark,
               Level level, OnClick onClick);
    ~InputList() override;

    int getNumInputs() const noexcept { return numInputs; }
    int getColumns() const noexcept { return columns; }
    int getRows() const noexcept { return rows; }

    /** Where channel `i` (0-based) sits. */
    juce::Rectangle<int> cellOf (int channel) const noexcept;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;

private:
    void timerCallback() override { repaint(); }
    void paintRow (juce::Graphics&, const juce::Font&, int channel) const;

    juce::String title;
    int numInputs;
    int columns;
    int rows;
    int xOffset = 0;
    InputListStyle style;
    IsChosen isChosen;
    Mark mark;
    Level level;
    OnClick onClick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputList)
};

/** A list sized for `title` and `channelCount` channels (limited to 1..64), repainting at 30 Hz. */
std::unique_ptr<InputList> makeInputList (const juce::String& title, int channelCount, InputListStyle style,
                                          InputList::IsChosen isChosen, InputList::Mark mark,
                                          InputList::Level level, InputList::OnClick onClick);

} // namespace keldaworks::appkit
