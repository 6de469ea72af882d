/*
 * Binds one parameter to a drawn dial. Input handlers write through setNormalised inside an open
 * gesture, then refresh copies the parameter's value and text into lastValue and lastText, from
 * which paint draws. A drag belongs to the input source that began it, from mouseDown to mouseUp.
 * Typed values come through an inline text field, which is detached at once when closed and
 * deleted by a later message.
 */
#include "editor/ui/Knob.h"

#include "appkit/ChromeFonts.h"
#include "appkit/Theme.h"
#include "editor/ui/Captions.h"

namespace lumeral::ui
{

namespace theme = keldaworks::appkit::theme;

namespace
{
constexpr float kCaptionTracking = 0.12f;
constexpr float kEditorFontHeight = 14.0f;

juce::String labelFor (const juce::String& label, const params::Handle& handle)
{
    // A given caption wins, and without a parameter there is no name to fall back on.
    if (label.isNotEmpty() || handle.parameter() == nullptr)
        return label;
    return handle.parameter()->getName (64);
}

void strokeArc (juce::Graphics& g, const KnobFace& face, float from, float to, float thickness)
{
    juce::Path arc;
    const float r = face.radius * 0.92f;
    arc.addCentredArc (face.centre.x, face.centre.y, r, r, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void fillDot (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}
} // namespace

// The label's initialiser reads the `handle` member, so `handle` must stay declared before
// `label`.
Knob::Knob (params::Handle h, int compactRow, const juce::String& caption, int positions)
    : handle (std::move (h)), compact (compactRow), label (labelFor (caption, handle)), steps (positions)
{
    // The handlers repaint where state changes, so the automatic repaints on mouse activity are
    // turned off.
    setRepaintsOnMouseActivity (false);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    refresh();
}

Knob::~Knob()
{
    // Detached first, so nothing the field reports while being destroyed reaches a knob that is
    // going away.
    if (inlineEditor != nullptr)
        inlineEditor->removeListener (this);
    inlineEditor.reset();
    closedEditors.clear();

    // Deleted in the middle of a drag: the pointer comes back now rather than at the release,
    // and the host gesture ends while the knob is still whole, so whatever the gesture's end
    // calls (the state model, the editor's refresh) finds a knob to talk to.
    if (dragging && dragSource.has_value())
        dragSource->enableUnboundedMouseMovement (false);
    dragging = false;
    handle = params::Handle();
}

void Knob::refresh()
{
    auto* p = parameter();
    if (p == nullptr)
        return;
    const float value = p->getValue();
    const auto text = p->getCurrentValueAsText();
    // The text is compared as well, since it can change while the normalised value stays the same.
    // A NaN on either side also forces a repaint.
    if (value != lastValue || std::isnan (value) || std::isnan (lastValue) || text != lastText)
    {
        lastValue = value;
        lastText = text;
        repaint();
    }
}

// Opens no gesture itself: callers must have one open around this call.
void Knob::setNormalised (float value)
{
    if (auto* p = parameter())
        p->setValueNotifyingHost (value);
}

void Knob::mouseEnter (const juce::MouseEvent&)
{
    if (parameter() == nullptr)
        return;
    hovered = true;
    repaint();
}

void Knob::mouseExit (const juce::MouseEvent&)
{
    if (parameter() == nullptr)
        return;
    hovered = false;
    repaint();
}

void Knob::mouseDown (const juce::MouseEvent& e)
{
    auto* p = parameter();
    // A second press during a drag, for example from another finger, is ignored, so one endGesture
    // still matches one beginGesture.
    if (p == nullptr || dragging)
        return;

    // Stepped knobs have no text field, so a press on their value strip starts a drag like a press
    // anywhere else.
    if (steps == 0 && ! e.mods.isRightButtonDown() && inValueStrip (e.position.y, (float) getHeight(), compact))
    {
        openEditor();
        return;
    }

    // An open field is dropped with its text unapplied before the drag takes over.
    closeEditor();
    dragging = true;
    drag = KnobDrag (p->getValue(), e.mods.isShiftDown());
    handle.beginGesture();
    dragSource = e.source;
    // Lets the pointer travel past the screen edge during the drag. Whatever ends a drag has to
    // switch this off again, as mouseUp and the destructor do.
    e.source.enableUnboundedMouseMovement (true, false);
    repaint();
}

void Knob::mouseDrag (const juce::MouseEvent& e)
{
    auto* p = parameter();
    // Events from another pointer are skipped, so a second finger cannot move the value.
    if (p == nullptr || ! dragging || (dragSource.has_value() && e.source != *dragSource))
        return;
    setNormalised (drag.valueAt ((float) e.getDistanceFromDragStartY(), e.mods.isShiftDown(), p->getValue(), steps, compact));
    refresh();
}

void Knob::mouseUp (const juce::MouseEvent& e)
{
    if (! dragging || (dragSource.has_value() && e.source != *dragSource))
        return;
    // Cleared before the gesture ends, so code called from endGesture already finds the knob at
    // rest.
    dragging = false;
    handle.endGesture();
    e.source.enableUnboundedMouseMovement (false);
    dragSource.reset();
    repaint();
}

void Knob::mouseDoubleClick (const juce::MouseEvent&)
{
    auto* p = parameter();
    // With the field open the reset is skipped: the click that opened it may be the first half of
    // this double-click.
    if (p == nullptr || inlineEditor != nullptr)
        return;
    handle.beginGesture();
    setNormalised (resetValue (*p));
    handle.endGesture();
    refresh();
}

void Knob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    auto* p = parameter();
    if (p == nullptr)
        return;
    const int direction = wheelDirection (wheel);
    // Returning here keeps a wheel event without direction from sending the host an empty gesture.
    if (direction == 0)
        return;

    const float step = wheelStep (steps, e.mods.isShiftDown());
    // The value is read when the lambda runs, not here, so it is current even after the calls that
    // come before the nudge.
    const auto nudge = [&] { setNormalised (nudged (p->getValue(), direction, step)); };

    if (handle.openGestures() > 0)
    {
        nudge(); // joins the drag's gesture
    }
    else if (handle.notifyValueChange())
    {
        // The state model times this edit out itself; the host still sees a gesture.
        p->beginChangeGesture();
        // The begin and end around this go to the parameter directly, leaving the handle's own
        // gesture calls out of it.
        nudge();
        p->endChangeGesture();
    }
    else
    {
        handle.beginGesture();
        nudge();
        handle.endGesture();
    }
    refresh();
}

void Knob::openEditor()
{
    auto* p = parameter();
    if (p == nullptr || steps != 0 || dragging)
        return;
    // An earlier field is retired rather than overwritten, because assigning over inlineEditor
    // would delete it on the spot, perhaps inside its own callback.
    closeEditor();

    auto editor = std::make_unique<juce::TextEditor>();
    editor->setFont (keldaworks::appkit::chromeFont (kEditorFontHeight));
    editor->setJustification (juce::Justification::centred);
    editor->setColour (juce::TextEditor::backgroundColourId, theme::bgWell);
    editor->setColour (juce::TextEditor::textColourId, theme::text);
    editor->setColour (juce::TextEditor::outlineColourId, theme::accent);
    editor->setColour (juce::TextEditor::focusedOutlineColourId, theme::accent);
    // The caret and the selection in the face's colours rather than the look-and-feel's blue.
    editor->setColour (juce::CaretComponent::caretColourId, theme::text);
    editor->setColour (juce::TextEditor::highlightColourId, theme::accentGlowStrong);
    editor->setColour (juce::TextEditor::highlightedTextColourId, theme::text);
    editor->setText (p->getCurrentValueAsText(), false);
    editor->setSelectAllWhenFocused (true);
    editor->selectAll();
    editor->addListener (this);
    addAndMakeVisible (*editor);
    // Stored before the next two calls: resized places the field through inlineEditor, and the
    // focus callbacks compare against it.
    inlineEditor = std::move (editor);
    resized();
    inlineEditor->grabKeyboardFocus();
    repaint();
}

void Knob::closeEditor()
{
    if (inlineEditor == nullptr)
        return;

    // Closing may come from inside the editor's own key or focus handling, so it is deleted
    // later; it stops talking to the knob and leaves the face now.
    auto* closed = inlineEditor.get();
    // The listener is removed and inlineEditor emptied before the field is hidden, since hiding a
    // focused field can report a loss of focus that would come back here.
    closed->removeListener (this);
    closedEditors.push_back (std::move (inlineEditor));
    closed->setVisible (false);
    // The message may arrive after the knob is gone, which the SafePointer detects. The raw
    // pointer then serves only as a key for the lookup.
    juce::MessageManager::callAsync ([knob = juce::Component::SafePointer<Knob> (this), closed] {
        if (knob != nullptr)
            knob->deleteClosedEditor (closed);
    });
    repaint();
}

void Knob::deleteClosedEditor (juce::TextEditor* closed)
{
    // Matched by address, so erasing deletes this one field and leaves others still waiting for
    // their own messages.
    const auto found = std::find_if (closedEditors.begin(), closedEditors.end(),
                                     [closed] (const auto& editor) { return editor.get() == closed; });
    if (found != closedEditors.end())
        closedEditors.erase (found);
    repaint();
}

void Knob::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor != inlineEditor.get())
        return;
    // The text is copied out first, because closing gives the field up for deletion.
    const auto text = editor.getText();
    closeEditor();

    // Text that yields no value opens no gesture and changes nothing, though the field has closed
    // all the same.
    if (auto* p = parameter())
        if (const auto value = typedValue (*p, text))
        {
            handle.beginGesture();
            setNormalised (*value);
            handle.endGesture();
        }
    refresh();
}

void Knob::textEditorEscapeKeyPressed (juce::TextEditor& editor)
{
    if (&editor == inlineEditor.get())
        closeEditor();
}

void Knob::textEditorFocusLost (juce::TextEditor& editor)
{
    // Leaving the field discards its text, as Escape does. A callback from a field that is no
    // longer the open one fails this comparison.
    if (&editor == inlineEditor.get())
        closeEditor();
}

void Knob::resized()
{
    if (inlineEditor == nullptr)
        return;
    const auto strip = KnobFace::of (getLocalBounds().toFloat(), compact).valueBox;
    // Inset by 2 at the sides and 1 above and below, so a knob 80 wide gets a field of 76; the
    // clamps stop a tiny knob from producing negative sizes.
    inlineEditor->setBounds ((int) strip.getX() + 2, (int) strip.getY() + 1, juce::jmax (0, getWidth() - 4),
                             juce::jmax (0, (int) strip.getHeight() - 2));
}

void Knob::paint (juce::Graphics& g)
{
    if (parameter() == nullptr)
        return;

    const auto& m = knobMetrics (compact);
    const auto face = KnobFace::of (getLocalBounds().toFloat(), compact);
    // A value that is not finite is drawn as 0, and the limits keep the arc, pointer and chosen
    // dot within the dial's range.
    const float v = std::isfinite (lastValue) ? juce::jlimit (0.0f, 1.0f, lastValue) : 0.0f;
    const bool active = hovered || dragging;
    const float r = face.radius, d = face.square.getWidth();
    const bool stepped = isStepped (steps);

    g.setColour (active ? theme::text : theme::textDim);
    drawCaption (g, label.toUpperCase(), face.labelBox, m.labelTextHeight, kCaptionTracking, juce::Justification::centred);

    // The disc, outlined in the voice colour when the knob has one.
    const float inset = 0.2f * r, disc = juce::jmax (0.0f, d - 0.4f * r);
    const juce::Rectangle<float> discBounds (face.square.getX() + inset, face.square.getY() + inset, disc, disc);
    g.setColour (theme::bgRaised);
    g.fillEllipse (discBounds);
    // Without a callback, or on a continuous knob, the transparent colour selects the plain accent
    // outline. The chosen dot below uses the same result.
    const auto k = (stepped && colour) ? colour() : juce::Colours::transparentBlack;
    const bool voiced = ! k.isTransparent();
    g.setColour (voiced ? k.withAlpha (0.55f) : theme::accentGlow);
    g.drawEllipse (discBounds, voiced ? 1.4f : 1.0f);

    const float start = valueAngle (0.0f), end = valueAngle (1.0f);
    // The faint full-range ring goes down first, so the dots or the value arc lie on top of it.
    g.setColour (theme::text.withAlpha (0.08f));
    strokeArc (g, face, start, end, m.thickness);

    if (stepped)
    {
        const int chosen = chosenStep (v, steps);
        for (int i = 0; i < steps; ++i)
        {
            // The 0.92 matches the radius in strokeArc, which centres the dots on the ring.
            const auto at = face.pointAt (stepAngle (i, steps), 0.92f);
            if (i == chosen)
            {
                g.setColour (voiced ? k : theme::text.withAlpha (0.6f));
                // At a thickness of 3 the chosen dot is 6 across and the others 3.3, so the choice
                // shows by size as well as colour.
                fillDot (g, at, 2.0f * m.thickness);
            }
            else
            {
                g.setColour (theme::text.withAlpha (0.22f));
                fillDot (g, at, 1.1f * m.thickness);
            }
        }
    }
    else
    {
        g.setColour (active ? theme::accentSoft : theme::accent);
        strokeArc (g, face, start, valueAngle (v), m.thickness);
    }

    // Compact stepped knobs take the other branch and keep a pointer.
    if (stepped && compact == 0)
    {
        // The Interval knob names its step in the disc.
        g.setColour (active ? theme::text : theme::text.withAlpha (0.9f));
        g.setFont (keldaworks::appkit::chromeFont (0.5f * r));
        const juce::Rectangle<int> square (juce::roundToInt (face.square.getX()), juce::roundToInt (face.square.getY()),
                                           juce::roundToInt (d), juce::roundToInt (d));
        g.drawText (lastText, square, juce::Justification::centred, true);
    }
    else
    {
        const float a = valueAngle (v);
        juce::Path pointer;
        pointer.startNewSubPath (face.pointAt (a, 0.28f));
        pointer.lineTo (face.pointAt (a, 0.64f));
        g.setColour (theme::text);
        g.strokePath (pointer, juce::PathStrokeType (m.pointerThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The open field lies over this strip, so the text beneath is left out.
    if (inlineEditor == nullptr)
    {
        g.setColour (active ? theme::text : theme::textDim);
        g.setFont (keldaworks::appkit::chromeFont (m.valueTextHeight));
        // The disc of a first-row stepped knob already shows lastText, so the callback can put
        // something else here; without one the same text appears in both places.
        const auto text = (stepped && compact == 0 && valueText) ? valueText() : lastText;
        g.drawText (text, face.valueBox, juce::Justification::centred, true);
    }
}

} // namespace lumeral::ui
