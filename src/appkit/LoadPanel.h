#pragma once

#include "appkit/CallOut.h"
#include "appkit/LoadSnapshot.h"
#include "appkit/LoadSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace keldaworks::appkit
{

/** A call-out panel with the DSP load, live: the worst total load of each tenth of a second over
    the last 12 seconds as a graph, a row per processing stage and the total with mean and worst
    load, the count of overruns, RESET (worst values, overruns and graph) and COPY (a plain-text
    report). It reads its source 15 times a second while the source exists; once the source's
    owner has deleted it, the panel shows zeros and RESET does nothing. Message thread. */
class LoadPanel : public juce::Component, private juce::Timer
{
public:
    struct Config
    {
        juce::String title { "Product" };
        std::vector<juce::String> stageNames;
        juce::String heading { "DSP LOAD" };
        juce::String columnHeader { "MEAN / WORST" };
        juce::String totalLabel { "TOTAL" };
        // [0] text, [1] dim text, [2] faint text, [3] deep background, [4] raised background,
        // [5] accent at 0.12, [6] accent at 0.24, [7] accent, [8] soft accent, [9] warm
        std::array<juce::Colour, 10> colours { juce::Colour (0xffdedde8), juce::Colour (0x99ffffff), juce::Colour (0x5cffffff),
                                               juce::Colour (0xff08080d), juce::Colour (0xff191926),
                                               juce::Colour (0xff9778ff).withAlpha (0.12f),
                                               juce::Colour (0xff9778ff).withAlpha (0.24f), juce::Colour (0xff9778ff),
                                               juce::Colour (0xffb9a6ff), juce::Colour (0xffff8a3d) };
    };

    /** The panel on `source` (its stage count fixes the panel's size: 340 x 24 x (stages + 8)). */
    LoadPanel (LoadSource* source, Config config);
    ~LoadPanel() override;

    /** The report text COPY puts on the clipboard. */
    juce::String copyReport() const;

    /** The figures the panel shows now. */
    LoadSnapshot figures() const;
    bool isReading() const noexcept { return source != nullptr; }
    int copiedTicksLeft() const noexcept { return copiedTicks; }

    // Where things are, for the owner and the tests.
    juce::Rectangle<int> graphArea() const;
    juce::Rectangle<int> rowArea (int row) const;  // stages, then the total
    juce::Rectangle<int> overrunsArea() const;
    juce::Rectangle<int> resetButtonArea() const;
    juce::Rectangle<int> copyButtonArea() const;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void timerCallback() override;
    juce::Rectangle<int> content() const;

    juce::WeakReference<LoadSource> source;
    const Config config;
    const int stages;
    int copiedTicks = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadPanel)
};

/** Shows a DSP-load panel on `source` in a call-out box inside `parent` (the editor), pointing
    at `target` (its latency badge), in the target's look. The owner keeps the handle in its
    CallOutList and closes the box when it goes. */
CallOutHandle openLoadPanel (LoadSource& source, LoadPanel::Config config, juce::Component& parent,
                             juce::Component& target);

} // namespace keldaworks::appkit
