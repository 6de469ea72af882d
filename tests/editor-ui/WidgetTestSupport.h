#pragma once

// What the widget tests share: the product's processor for real parameters and handles, a log
// of the host gestures one parameter reports, mouse events delivered as JUCE delivers them (no
// window needed), the message loop, and a widget painted into a picture.

#include "processor/LumeralProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace uitest
{

using lumeral::LumeralProcessor;

juce::RangedAudioParameter& parameterOf (LumeralProcessor& p, const char* id);
float plain (LumeralProcessor& p, const char* id);
float normalised (LumeralProcessor& p, const char* id);
/** Sets a value as a host would: no gesture, nothing the workspace hears of. */
void setPlain (LumeralProcessor& p, const char* id, float plainValue);

/** The host gestures and value changes one parameter reports, and how deep gestures nested. */
class GestureLog : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureLog (juce::RangedAudioParameter& parameter);
    ~GestureLog() override;

    int begins = 0, ends = 0, changes = 0, open = 0, deepest = 0;

    /** Every gesture that began has ended, and none began inside another. */
    bool paired() const noexcept { return begins == ends && open == 0 && deepest <= 1; }

private:
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override;

    juce::RangedAudioParameter& watched;
};

/** Mouse events on one component as JUCE would deliver them, from the main mouse source;
    positions are the component's own. A press and its drags share one press position. */
class Mouse
{
public:
    explicit Mouse (juce::Component& target) : component (target) {}

    void enter();
    void exit();
    void press (juce::Point<float> at, juce::ModifierKeys mods = {});
    void dragTo (juce::Point<float> at, juce::ModifierKeys mods = {});
    void release (juce::Point<float> at, juce::ModifierKeys mods = {});
    /** Press, release, press, release, then the double-click, as JUCE sends them. */
    void doubleClick (juce::Point<float> at);
    void wheel (juce::Point<float> at, float deltaY, bool reversed = false, juce::ModifierKeys mods = {});

    juce::MouseEvent event (juce::Point<float> at, juce::ModifierKeys mods, int clicks = 1) const;

private:
    juce::Component& component;
    juce::Point<float> pressedAt;
    juce::Time pressTime;
    int clicks = 1;
};

inline const juce::ModifierKeys shift { juce::ModifierKeys::shiftModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

/** Runs the message loop for about `milliseconds` (posted calls, command messages, timers). */
void pump (int milliseconds = 30);

/** The largest difference in one of red, green and blue: 0 to 255. */
int channelDistance (juce::Colour a, juce::Colour b);

/** The pixel of `image` that holds the point `p`. */
juce::Colour pixelHolding (const juce::Image& image, juce::Point<float> p);

/** The component as it paints itself (its alpha included) over the editor's background. */
juce::Image snapshot (juce::Component& component);

} // namespace uitest
