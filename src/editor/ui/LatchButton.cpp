/*
 * A click writes the opposite of the shown state through the handle, then reads the parameter back
 * to decide the light. Painting works from the latched flag and the hover state alone, so a
 * parameter changed elsewhere shows only after syncLatched runs.
 */
#include "editor/ui/LatchButton.h"

#include "appkit/Theme.h"
#include "editor/ui/Captions.h"
#include "editor/ui/FaceShapes.h"

namespace lumeral::ui
{

namespace theme = keldaworks::appkit::theme;

// The latch starts dark whatever the parameter holds; syncLatched has to run before it shows the
// real value.
LatchButton::LatchButton (params::Handle h, const juce::String& text) : handle (std::move (h)), caption (text)
{
}

// The handle ends any gesture it still holds while the latch is whole.
LatchButton::~LatchButton()
{
    handle = params::Handle();
}

void LatchButton::syncLatched()
{
    if (auto* p = parameter())
        setLatched (p->convertFrom0to1 (p->getValue()) >= 0.5f);
}

void LatchButton::releasedInside()
{
    if (parameter() == nullptr)
        return;
    handle.setValue (latched ? 0.0f : 1.0f);
    // Reading back makes the light follow what the parameter took, not what was asked for.
    syncLatched();
}

void LatchButton::paint (juce::Graphics& g)
{
    const auto layout = latchLayout (getLocalBounds());
    const float s = layout.size;
    const auto c = layout.centre;
    const auto& button = layout.button;
    const bool hover = isHovered();

    if (latched)
    {
        // The glow fades to nothing exactly at the top edge of the enlarged ellipse, and it is
        // painted first so that the disc covers its middle.
        g.setGradientFill (juce::ColourGradient (theme::accent.withAlpha (0.45f), c, theme::accent.withAlpha (0.0f),
                                                 { c.x, button.getY() - 0.25f * s }, true));
        g.fillEllipse (button.expanded (0.25f * s));
    }

    const auto disc = button.reduced (0.12f * s);
    g.setColour (latched ? (hover ? theme::accentSoft : theme::accent) : theme::bgRaised);
    g.fillEllipse (disc);
    g.setColour (latched ? theme::accentSoft : (hover ? theme::accentSoft.withAlpha (0.6f) : theme::accentGlowStrong));
    g.drawEllipse (disc, 1.5f);

    juce::Path star;
    const float arm = 0.2f * s, pi = juce::MathConstants<float>::pi;
    // Three strokes through the centre, 60 degrees apart, make six arms. At a size of 40 each arm
    // is 8 long.
    for (int i = 0; i < 3; ++i)
    {
        const float a = (float) i * pi / 3.0f;
        star.startNewSubPath (c.x + std::sin (a) * arm, c.y - std::cos (a) * arm);
        star.lineTo (c.x + std::sin (a + pi) * arm, c.y - std::cos (a + pi) * arm);
    }
    g.setColour ((latched || hover) ? theme::text : theme::textDim);
    g.strokePath (star, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (latched ? theme::accentSoft : (hover ? theme::text : theme::textDim));
    drawCaption (g, caption, layout.caption, 12.0f, 0.12f, juce::Justification::centred);
}

} // namespace lumeral::ui
