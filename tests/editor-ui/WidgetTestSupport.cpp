/*
 * Drives widgets and parameters directly from test code and reads back the outcome. Mouse builds
 * JUCE events and calls the component's handlers itself, carrying the press position, press time
 * and click count from one call to the next, so a press has to come before its drags and release.
 */
#include "WidgetTestSupport.h"

#include "appkit/Theme.h"

namespace uitest
{

juce::RangedAudioParameter& parameterOf (LumeralProcessor& p, const char* id)
{
    // The id must exist: the assertion works only in debug builds, and the pointer is dereferenced
    // either way.
    auto* parameter = p.parameterState().getParameter (id);
    jassert (parameter != nullptr);
    return *parameter;
}

float plain (LumeralProcessor& p, const char* id)
{
    auto& parameter = parameterOf (p, id);
    return parameter.convertFrom0to1 (parameter.getValue());
}

float normalised (LumeralProcessor& p, const char* id)
{
    return parameterOf (p, id).getValue();
}

void setPlain (LumeralProcessor& p, const char* id, float plainValue)
{
    auto& parameter = parameterOf (p, id);
    // Listeners hear the change without a gesture around it, so a GestureLog counts a change but
    // no begin.
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
}

GestureLog::GestureLog (juce::RangedAudioParameter& parameter) : watched (parameter)
{
    watched.addListener (this);
}

GestureLog::~GestureLog()
{
    watched.removeListener (this);
}

void GestureLog::parameterGestureChanged (int, bool starting)
{
    if (starting)
    {
        ++begins;
        // Counted before comparing, so two overlapping gestures reach 2 and paired() is false even
        // once both have ended.
        deepest = juce::jmax (deepest, ++open);
    }
    else
    {
        ++ends;
        --open;
    }
}

juce::MouseEvent Mouse::event (juce::Point<float> at, juce::ModifierKeys mods, int clickCount) const
{
    // The last argument marks the mouse as dragged whenever the position differs from the press.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, juce::Time::getCurrentTime(), pressedAt, pressTime, clickCount,
                             at != pressedAt);
}

namespace
{
juce::ModifierKeys withButton (juce::ModifierKeys mods)
{
    // Shift alone becomes Shift with the left button; a right button passed in is kept as it is.
    return mods.isAnyMouseButtonDown() ? mods : mods.withFlags (juce::ModifierKeys::leftButtonModifier);
}
} // namespace

void Mouse::enter()
{
    component.mouseEnter (event ({}, {}));
}

void Mouse::exit()
{
    component.mouseExit (event ({}, {}));
}

void Mouse::press (juce::Point<float> at, juce::ModifierKeys mods)
{
    // Stored first, because event() reads it.
    pressedAt = at;
    pressTime = juce::Time::getCurrentTime();
    component.mouseDown (event (at, withButton (mods), clicks));
}

void Mouse::dragTo (juce::Point<float> at, juce::ModifierKeys mods)
{
    component.mouseDrag (event (at, withButton (mods), clicks));
}

void Mouse::release (juce::Point<float> at, juce::ModifierKeys mods)
{
    // JUCE reports the modifiers as they were while the button was down.
    component.mouseUp (event (at, withButton (mods), clicks));
}

void Mouse::doubleClick (juce::Point<float> at)
{
    clicks = 1;
    press (at);
    release (at);
    // The second press and release report a click count of 2; it returns to 1 for later presses.
    clicks = 2;
    press (at);
    release (at);
    component.mouseDoubleClick (event (at, {}, 2));
    clicks = 1;
}

void Mouse::wheel (juce::Point<float> at, float deltaY, bool reversed, juce::ModifierKeys mods)
{
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    details.isReversed = reversed;
    component.mouseWheelMove (event (at, mods), details);
}

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()));
}

juce::Colour pixelHolding (const juce::Image& image, juce::Point<float> p)
{
    // Floor, not a plain cast, so -0.5 gives -1, outside the image, and not pixel 0.
    return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
}

juce::Image snapshot (juce::Component& component)
{
    // An image needs at least one pixel each way, even for a component without a size.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (keldaworks::appkit::theme::bgEditor);
    component.paintEntireComponent (g, false);
    return image;
}

} // namespace uitest
