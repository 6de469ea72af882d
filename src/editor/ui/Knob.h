#pragma once

#include "editor/ui/KnobRules.h"
#include "processor/Parameters.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumeral::ui
{

/** The face's rotary control, bound to one parameter through a gesture-counted handle: a disc
    with a value arc and pointer (continuous) or one dot a position (stepped), a caption above
    and the value below. Dragging up raises it (Shift: ten times finer), the wheel nudges it, a
    double-click restores the parameter's default, and a click on a continuous knob's value
    opens a text field for typing a value. Every change is one host gesture, or part of the one
    that is already open. The editor calls `refresh` on each tick.

    A knob whose handle has no parameter draws nothing and ignores every event. */
class Knob : public juce::Component,
             public juce::SettableTooltipClient,
             public juce::TextEditor::Listener
{
public:
    /** `compact` is 0 for the first row, 1 for the compact second row; `steps` is the number
        of positions of a stepped knob (6 for Interval and Voice B), 0 for a continuous one. An
        empty `label` becomes the parameter's name. */
    Knob (params::Handle handle, int compact, const juce::String& label, int steps);
    ~Knob() override;

    /** The colour of a stepped knob's chosen dot and outline; transparent means none. */
    std::function<juce::Colour()> colour;
    /** The value strip's text of a first-row stepped knob, in place of the parameter's text. */
    std::function<juce::String()> valueText;

    /** Reads the parameter's value and text and repaints when either changed. */
    void refresh();

    juce::RangedAudioParameter* parameter() const noexcept { return handle.parameter(); }
    const params::Handle& getHandle() const noexcept { return handle; }
    const juce::String& getLabel() const noexcept { return label; }
    int getSteps() const noexcept { return steps; }
    bool isCompact() const noexcept { return compact != 0; }
    bool isHovered() const noexcept { return hovered; }
    bool isDragging() const noexcept { return dragging; }
    bool isFineMode() const noexcept { return drag.isFine(); }

    /** The open inline value editor, or null. */
    juce::TextEditor* valueEditor() const noexcept { return inlineEditor.get(); }
    /** Opens the inline value editor on a continuous knob (replacing an open one); not during a
        drag. */
    void openEditor();
    /** Closes the inline value editor without a change; its deletion is posted, so this is safe
        from inside the editor's own callbacks. Does nothing when none is open. */
    void closeEditor();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

private:
    void setNormalised (float value);
    void deleteClosedEditor (juce::TextEditor* closed);

    params::Handle handle;
    const int compact;
    const juce::String label;
    const int steps;
    float lastValue = -1.0f;
    KnobDrag drag;
    juce::String lastText;
    bool hovered = false;
    bool dragging = false;
    std::unique_ptr<juce::TextEditor> inlineEditor;
    // Closed editors wait here for their posted deletion: each message deletes its own editor
    // only, and the knob's destruction takes any that are still waiting.
    std::vector<std::unique_ptr<juce::TextEditor>> closedEditors;
    std::optional<juce::MouseInputSource> dragSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};

} // namespace lumeral::ui
