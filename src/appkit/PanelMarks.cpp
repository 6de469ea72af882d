/*
 * Draws two vector pictures laid out on a 40-unit square grid with (20, 20) at its middle, so one
 * scale factor fits them to the size asked for. The mark is painted straight into the graphics
 * context from back to front, each layer over the last; the paw is returned as a path for the
 * caller to fill in a colour of its choice.
 */
#include "appkit/PanelMarks.h"

#include "appkit/Theme.h"

namespace keldaworks::appkit
{

void defaultProductMark (juce::Graphics& g, float cx, float cy, float size, bool hovered)
{
    const float s = size / 40.0f;
    // Maps a grid point to the target: with size 80, s is 2 and (16, 6) lands at (cx - 8, cy -
    // 28).
    const auto at = [&] (float gx, float gy) { return juce::Point<float> (cx + (gx - 20.0f) * s, cy + (gy - 20.0f) * s); };
    const auto circle = [&] (float diameter) {
        return juce::Rectangle<float> (diameter * s, diameter * s).withCentre ({ cx, cy });
    };

    g.setColour (juce::Colour (0xff0b0b11));
    g.fillEllipse (circle (40.0f));

    const auto violet = hovered ? theme::brandViolet.brighter (0.2f) : theme::brandViolet;
    g.setColour (violet);
    // The stroke straddles its path, so the ring reaches a diameter of 39 and leaves half a unit
    // of the dark disc outside it.
    g.drawEllipse (circle (37.0f), 2.0f * s);
    g.setColour (theme::brandLilac);
    g.drawEllipse (circle (24.0f), 1.6f * s);

    // Each row is outer end, tip, outer end; the tips lie 10 units from the centre.
    static constexpr float chevrons[4][6] = { { 16, 6, 20, 10, 24, 6 },
                                              { 16, 34, 20, 30, 24, 34 },
                                              { 6, 16, 10, 20, 6, 24 },
                                              { 34, 16, 30, 20, 34, 24 } };
    const juce::PathStrokeType stroke (2.0f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    for (const auto& c : chevrons)
    {
        juce::Path p;
        p.startNewSubPath (at (c[0], c[1]));
        p.lineTo (at (c[2], c[3]));
        p.lineTo (at (c[4], c[5]));
        g.strokePath (p, stroke);
    }

    g.setColour (theme::brandOrange);
    g.fillEllipse (circle (7.0f));
}

juce::Path pawPrint (juce::Point<float> centre, float height)
{
    struct Pad
    {
        float w, h, x, y, angle;
    };
    // Centres are grid positions and angles are radians. The toes mirror each other about x = 20,
    // as 9 and 31 do, with opposite angles.
    static constexpr Pad pads[] = { { 19.0f, 14.0f, 20.0f, 26.0f, 0.0f },
                                    { 6.6f, 9.4f, 9.0f, 15.0f, -0.55f },
                                    { 6.6f, 9.4f, 31.0f, 15.0f, 0.55f },
                                    { 6.6f, 9.4f, 15.6f, 9.6f, -0.18f },
                                    { 6.6f, 9.4f, 24.4f, 9.6f, 0.18f } };
    const float scale = height / 40.0f;
    juce::Path paw;
    for (const auto& pad : pads)
    {
        juce::Path one;
        one.addEllipse (-pad.w / 2.0f, -pad.h / 2.0f, pad.w, pad.h);
        // Turned about its own centre, then scaled, then placed from the grid's centre.
        one.applyTransform (juce::AffineTransform::rotation (pad.angle)
                                .scaled (scale)
                                .translated (centre.x + (pad.x - 20.0f) * scale, centre.y + (pad.y - 20.0f) * scale));
        paw.addPath (one);
    }
    return paw;
}

} // namespace keldaworks::appkit
