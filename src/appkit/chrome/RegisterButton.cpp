/*
 * Sorts mouse input on a register's mark into click, menu request and drag, and paints the result.
 * The three mouse handlers share `dragging`: mouseDrag sets it once a press has travelled far
 * enough, and mouseUp clears it without passing the release to the base button. As a drop target
 * the mark asks the register rules whether a drag fits, both when it arrives and when it lands.
 * Selection is the button's toggle state, which is only read here.
 */
#include "appkit/chrome/RegisterButton.h"

#include "appkit/chrome/RegisterRules.h"

namespace keldaworks::appkit::chrome
{

RegisterButton::RegisterButton (int indexToUse, int count, const ChromeTheme& themeToUse)
    : juce::TextButton (registers::letter (indexToUse)), index (indexToUse), registerCount (count), theme (themeToUse)
{
    // The editor handles the register keys; a mark that took the focus would swallow them.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void RegisterButton::setMarked (bool shouldBeMarked)
{
    if (marked == shouldBeMarked)
        return;
    marked = shouldBeMarked;
    repaint();
}

void RegisterButton::mouseDown (const juce::MouseEvent& e)
{
    // The base class never sees a right press, so it causes neither a pressed look nor a click.
    if (e.mods.isRightButtonDown())
    {
        if (onMenu)
            onMenu();
        return;
    }
    juce::TextButton::mouseDown (e);
}

void RegisterButton::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging || e.mods.isRightButtonDown())
        return;

    // A press moved 6 pixels is still a click, and 7 starts a drag. Without a drag container among
    // the parents, it stays an ordinary button press.
    if (registers::startsDrag (e.getDistanceFromDragStart(), e.mods.isRightButtonDown()))
        if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
        {
            dragging = true;
            // Clears the pressed look before the drag begins, since the base class will not see
            // the release.
            setState (juce::Button::buttonNormal);
            // The empty image makes JUCE drag a snapshot of this mark; `e.source` ties the drag to
            // the pointer that began it.
            container->startDragging (registers::dragDescription (index), this, juce::ScaledImage(), false, nullptr, &e.source);
            return;
        }

    juce::TextButton::mouseDrag (e);
}

void RegisterButton::mouseUp (const juce::MouseEvent& e)
{
    if (dragging)
    {
        // The drag ends here; its release is never a click.
        dragging = false;
        setState (isMouseOver() ? juce::Button::buttonOver : juce::Button::buttonNormal);
        return;
    }
    // The modifiers in a mouse-up still include the button being released, so this matches the
    // right press that mouseDown kept back.
    if (e.mods.isRightButtonDown())
        return;
    juce::TextButton::mouseUp (e);
}

bool RegisterButton::isInterestedInDragSource (const SourceDetails& details)
{
    return registers::dropSource (details.description, registerCount, index).has_value();
}

void RegisterButton::itemDragEnter (const SourceDetails&) { setDragOver (true); }
void RegisterButton::itemDragExit (const SourceDetails&) { setDragOver (false); }

void RegisterButton::itemDropped (const SourceDetails& details)
{
    // JUCE sends no itemDragExit after a drop, so the outline has to be cleared here.
    setDragOver (false);
    // Parsed again to get the index: register 0 dropped on register 2 calls onDrop (0, 2).
    if (const auto source = registers::dropSource (details.description, registerCount, index))
        if (onDrop)
            onDrop (*source, index);
}

void RegisterButton::setDragOver (bool over)
{
    if (dragOver == over)
        return;
    dragOver = over;
    repaint();
}

void RegisterButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto b = getLocalBounds().toFloat();
    const float corner = 4.0f;
    const bool active = getToggleState();

    if (active)
    {
        g.setColour (theme.accent.withMultipliedAlpha (down ? 0.7f : 1.0f));
        g.drawRoundedRectangle (b.reduced (1.5f), corner, 1.5f);
    }
    else if (highlighted || down)
    {
        g.setColour (theme.text.withMultipliedAlpha (down ? 0.16f : 0.08f));
        g.fillRoundedRectangle (b.reduced (1.0f), corner);
    }

    // Active wins over hovered, and each state falls back to its own theme colour when no override
    // is set.
    const auto colour = active ? activeText.value_or (theme.ink)
                               : highlighted ? hoveredText.value_or (theme.text)
                                             : idleText.value_or (theme.textDim);
    g.setColour (colour);
    g.setFont (theme.font != nullptr ? juce::Font (theme.font).withHeight (fontHeight)
                                     : juce::Font (juce::Font::getDefaultSansSerifFontName(), fontHeight, juce::Font::bold));
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, false);

    if (marked)
    {
        g.setColour (theme.warm.withMultipliedAlpha (isEnabled() ? 0.95f : 0.4f));
        // The dot is 4 wide and ends 3 pixels from the right edge: in a mark 26 wide it spans 19
        // to 23.
        g.fillEllipse (b.getRight() - 7.0f, b.getY() + 3.0f, 4.0f, 4.0f);
    }

    // Painted last, so the drop outline lies over the active one.
    if (dragOver)
    {
        g.setColour (theme.warm.withMultipliedAlpha (0.9f));
        g.drawRoundedRectangle (b.reduced (1.0f), corner, 2.0f);
    }
}

} // namespace keldaworks::appkit::chrome
