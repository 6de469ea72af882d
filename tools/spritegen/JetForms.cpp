/*
 * Paints four small craft from vector shapes, a hull picture and a matching picture of lights for
 * each, and returns them as a table. The helpers paint gradients, windows, stripes, rings and soft
 * spots; the form functions call them in painter's order, so later shapes cover earlier ones. A
 * form's exit list feeds its rings, its engine glow and its row in jetForms(), which keeps the
 * three aligned when an exit moves. Coordinates are pixels of the form's own picture, y down, so
 * outlines must stay within the size given in that table.
 */
#include "JetForms.h"

namespace lumeral::spritegen
{
namespace
{
using juce::Colour;
using juce::ColourGradient;

/** One shape of a hull: an outline (in the notation of juce::Path::toString) filled with a
    gradient from its top colour to its bottom colour, lit from above. */
struct Layer
{
    const char* outline;
    uint32_t top, bottom;
};

/** A light of the glow layer: a soft round spot. */
struct Spot
{
    float x, y, radius;
    uint32_t colour;
};

/** A row of equal rounded windows. */
struct WindowRow
{
    // x and y are the top left corner of the first window. pitch runs from one left edge to the
    // next, so the gap between two windows is pitch minus width.
    float x, y, width, height, pitch;
    int count;
    uint32_t colour;
    int darkEvery;   // in the glow layer, every n-th one from the third stays dark (0: none)
};

juce::Path outlineOf (const char* outline)
{
    juce::Path p;
    p.restoreFromString (outline);
    return p;
}

// The gradient is strictly vertical and spans the outline's own bounds, so a shape gets its full
// top and bottom colours whatever its height. List the layers from back to front.
void drawLayers (juce::Graphics& g, std::initializer_list<Layer> layers)
{
    for (const Layer& l : layers)
    {
        const juce::Path p = outlineOf (l.outline);
        const auto box = p.getBounds();
        g.setGradientFill (ColourGradient (Colour (l.top), 0, box.getY(), Colour (l.bottom), 0, box.getBottom(), false));
        g.fillPath (p);
    }
}

// Dark windows are those whose index leaves remainder 2: with darkEvery 3 and eight windows,
// indices 2 and 5 are skipped. A darkEvery of 1 or 2 never leaves that remainder, so it darkens
// none. With lit false the whole row is painted.
void drawWindows (juce::Graphics& g, const WindowRow& row, bool lit)
{
    g.setColour (Colour (row.colour));
    for (int w = 0; w < row.count; ++w)
        if (! (lit && row.darkEvery > 0 && w % row.darkEvery == 2))
            g.fillRoundedRectangle (row.x + row.pitch * (float) w, row.y, row.width, row.height, std::min (row.width, row.height) * 0.3f);
}

void drawStripe (juce::Graphics& g, juce::Rectangle<float> area, uint32_t colour)
{
    g.setColour (Colour (colour));
    g.fillRect (area);
}

// The lines lean two pixels to the right on their way down, and at 0.8 pixels thick they come out
// fainter than their colour.
void drawPanelLines (juce::Graphics& g, std::initializer_list<float> xs, float top, float bottom, uint32_t colour)
{
    g.setColour (Colour (colour));
    for (float x : xs)
        g.drawLine (x, top, x + 2, bottom, 0.8f);
}

/** The nozzles' metal rings, seen nearly edge-on at the back of the craft. */
void drawExits (juce::Graphics& g, const std::vector<ExitSpec>& exits, uint32_t rim)
{
    for (const auto& e : exits)
    {
        // The ring is 1.1 radii wide and 2 tall, centred on the exit. At radius 12 and x 401 it
        // ends at 407.6, just inside a picture 408 wide; a larger or further exit would be cut
        // off.
        const float r = (float) e.radius;
        g.setColour (Colour (rim));
        g.fillEllipse ((float) e.x - r * 0.55f, (float) e.y - r, r * 1.1f, r * 2.0f);
        g.setColour (Colour (0xff050505));
        g.fillEllipse ((float) e.x - r * 0.3f, (float) e.y - r * 0.7f, r * 0.6f, r * 1.4f);
    }
}

void drawSpots (juce::Graphics& g, std::initializer_list<Spot> spots)
{
    for (const Spot& s : spots)
    {
        const Colour c (s.colour);
        // The outer colour is the same colour at zero alpha, so the spot fades without changing
        // hue and reaches nothing exactly at the ellipse's edge.
        g.setGradientFill (ColourGradient (c, s.x, s.y, c.withAlpha (0.0f), s.x + s.radius, s.y, true));
        g.fillEllipse (s.x - s.radius, s.y - s.radius, 2 * s.radius, 2 * s.radius);
    }
}

/** Engine light round each exit, for the glow layer. */
void glowExits (juce::Graphics& g, const std::vector<ExitSpec>& exits, uint32_t hot)
{
    // The light reaches 2.2 radii, 19.8 pixels for a radius of 9, so it spills over the hull and
    // is clipped at the picture's right edge.
    for (const auto& e : exits)
        drawSpots (g, { { (float) e.x, (float) e.y, (float) e.radius * 2.2f, hot } });
}

void fillOutline (juce::Graphics& g, const char* outline, uint32_t colour)
{
    g.setColour (Colour (colour));
    g.fillPath (outlineOf (outline));
}

// The qv31: a slender black racer, needle nose, bubble canopy, swept wing and one tall fin.
const std::vector<ExitSpec> qv31Exits { { 401, 54, 9, 1000, 0 }, { 398, 44, 5, 997, -72 }, { 396, 63, 5, 997, 72 } };
// Shared by hull and glow, so the lit canopy covers exactly the painted one.
const char* const qv31Canopy = "m 92 37 c 112 22 150 19 178 24 c 188 27 194 30 198 33 l 150 34 z";

void qv31Hull (juce::Graphics& g)
{
    // The fin comes first so that the fuselage hides its root; the wing and the canopy then lie
    // over the fuselage.
    drawLayers (g, {
        { "m 300 33 l 345 7 l 372 5 l 369 33 z", 0xff2e3038, 0xff15161a },
        { "m 4 53 c 40 45 90 35 150 33 l 330 31 c 360 31 386 35 403 43 l 404 66 c 380 68 330 70 250 68 c 160 66 70 63 4 53 z",
          0xff3c404a, 0xff111216 },
        { "m 170 61 l 300 63 l 352 81 l 318 83 l 222 69 z", 0xff26282e, 0xff0c0d10 },
        { qv31Canopy, 0xff5a7488, 0xff1a2630 },
    });
    // A pale, partly transparent streak as the reflection on the canopy, so it has to follow the
    // layers.
    g.setColour (Colour (0xa0e8f4ff));
    g.drawLine (118, 25, 170, 23, 1.2f);
    g.setColour (Colour (0xff07080a));
    g.fillEllipse (196, 47, 30, 12);   // the intake
    drawStripe (g, { 60, 52, 300, 2.2f }, 0xffb02a22);
    drawPanelLines (g, { 150, 240, 320 }, 34, 67, 0x40ffffff);
    drawExits (g, qv31Exits, 0xff6a6c72);
}

void qv31Glow (juce::Graphics& g)
{
    fillOutline (g, qv31Canopy, 0xff0a2a34);
    drawStripe (g, { 200, 49.5f, 170, 1.6f }, 0xff30c8f0);
    drawSpots (g, { { 335, 81, 4, 0xffff3020 }, { 371, 6, 4, 0xffffffff } });
    glowExits (g, qv31Exits, 0xffffb060);
}

// The qv207: a heavier black lifting body, long low canopy, twin tails, two big exits.
const std::vector<ExitSpec> qv207Exits { { 401, 65, 12, 1000, 0 }, { 401, 88, 10, 995, 100 } };
const char* const qv207Canopy = "m 62 52 c 90 38 140 33 176 37 l 180 44 c 140 44 100 48 66 56 z";
const WindowRow qv207Windows { 184, 58, 9, 6, 15, 8, 0xff08090b, 0 };

void qv207Hull (juce::Graphics& g)
{
    // One tail fin is listed before the body and the other after it, which puts the first behind
    // the fuselage and the second in front.
    drawLayers (g, {
        { "m 318 40 l 352 10 l 374 8 l 374 42 z", 0xff1e2026, 0xff0e0f12 },
        { "m 6 72 c 40 52 110 38 190 37 c 240 33 320 36 360 41 c 385 45 398 50 403 57 l 404 94 c 380 100 340 102 300 102 "
          "l 160 100 c 100 98 40 90 6 72 z",
          0xff40434e, 0xff0f1014 },
        { "m 296 40 l 334 6 l 356 4 l 354 40 z", 0xff363944, 0xff14151a },
        { "m 180 94 l 300 97 l 342 115 l 300 117 l 212 105 z", 0xff24262c, 0xff0b0c0e },
        { qv207Canopy, 0xff566e80, 0xff17222a },
    });
    drawWindows (g, qv207Windows, false);
    drawStripe (g, { 40, 76, 330, 2.0f }, 0xffc89a2a);
    drawPanelLines (g, { 180, 290, 350 }, 38, 100, 0x38ffffff);
    drawExits (g, qv207Exits, 0xff6e7076);
}

void qv207Glow (juce::Graphics& g)
{
    fillOutline (g, qv207Canopy, 0xff0c2430);
    // Lit panes are inset a pixel on every side of the hull's qv207Windows (185 against 184, 7
    // wide against 9), leaving a dark frame. Pitch and count must match that row or the lights
    // drift off the windows.
    drawWindows (g, { 185, 59, 7, 4, 15, 8, 0xff7fe8ff, 3 }, true);
    drawSpots (g, { { 338, 115, 4, 0xff30ff50 }, { 355, 5, 4, 0xffffffff }, { 8, 72, 3, 0xffff4030 } });
    glowExits (g, qv207Exits, 0xffffa050);
}

// The qv100: an aluminium transport with a row of windows and four engines, two in nacelles
// above and below its tail.
const std::vector<ExitSpec> qv100Exits { { 403, 22, 9, 1000, 0 }, { 403, 104, 9, 1000, 0 }, { 398, 57, 8, 1000, 0 }, { 398, 79, 8, 1000, 0 } };

void qv100Hull (juce::Graphics& g)
{
    // The two struts are drawn before the layers, so the nacelles cover their outer ends and the
    // body their inner ends.
    for (float y : { 22.0f, 104.0f })
    {
        g.setColour (Colour (0xff8a9098));
        g.drawLine (300, y, 330, (y < 60 ? 34.0f : 92.0f), 3.0f);
    }
    drawLayers (g, {
        { "m 292 11 l 393 11 q 404 11 404 22 q 404 33 393 33 l 303 33 q 292 33 292 22 q 292 11 303 11 z", 0xffd8dce2, 0xff7c828a },
        { "m 8 66 c 10 38 60 26 120 26 l 330 28 c 370 30 392 42 397 58 l 397 80 c 390 96 360 100 320 100 l 110 100 "
          "c 50 100 8 92 8 66 z",
          0xffe6eaee, 0xff868c94 },
        { "m 292 93 l 393 93 q 404 93 404 104 q 404 115 393 115 l 303 115 q 292 115 292 104 q 292 93 303 93 z", 0xffd8dce2, 0xff7c828a },
    });
    // A single wide pane near the nose. With a count of 1 the pitch is never applied, hence the 0.
    drawWindows (g, { 26, 42, 62, 16, 0, 1, 0xff1c2830, 0 }, false);
    drawWindows (g, { 112, 52, 10, 9, 17, 11, 0xff2a3238, 0 }, false);
    drawPanelLines (g, { 105, 305 }, 27, 99, 0xff6a7078);
    drawStripe (g, { 20, 74, 372, 1.2f }, 0xff6a7078);
    drawStripe (g, { 100, 82, 240, 4 }, 0xff2f6fd0);
    drawExits (g, qv100Exits, 0xff9a9ea4);
}

void qv100Glow (juce::Graphics& g)
{
    drawWindows (g, { 26, 42, 62, 16, 0, 1, 0xff103040, 0 }, false);
    // Again a pixel inside the hull's row; of the eleven windows, indices 2, 6 and 10 stay dark.
    drawWindows (g, { 113, 53, 8, 7, 17, 11, 0xffffd890, 4 }, true);
    drawSpots (g, { { 10, 66, 3, 0xffff4030 }, { 396, 10, 3.5f, 0xffffffff } });
    glowExits (g, qv100Exits, 0xff80b8ff);
}

// The qv100's second form: a sleek aluminium courier, swept wing, four exits in a cluster.
const std::vector<ExitSpec> qv100bExits { { 402, 51, 7, 1000, 0 }, { 402, 65, 7, 1000, 0 }, { 398, 42, 5, 990, -140 }, { 398, 73, 5, 990, 140 } };

void qv100bHull (juce::Graphics& g)
{
    drawLayers (g, {
        { "m 318 29 l 354 4 l 378 4 l 372 29 z", 0xffc8ccd2, 0xff7a8088 },
        { "m 4 51 c 40 37 100 27 170 27 l 340 27 c 372 29 396 37 404 45 l 404 71 c 380 75 340 77 300 77 l 140 75 c 60 71 20 61 4 51 z",
          0xffeef1f4, 0xff80868e },
        { "m 150 68 l 300 70 l 340 90 l 306 92 l 200 78 z", 0xffb8bcc2, 0xff70767e },
        { "m 70 36 c 95 22 140 19 170 24 l 176 29 l 100 32 z", 0xff5a7488, 0xff1a2630 },
    });
    drawStripe (g, { 40, 55, 330, 2.5f }, 0xff2f6fd0);
    drawPanelLines (g, { 180, 260, 330 }, 28, 76, 0xff6a7078);
    drawExits (g, qv100bExits, 0xff9a9ea4);
}

void qv100bGlow (juce::Graphics& g)
{
    // Here the cabin light is a plain rectangle with its own coordinates, so moving the canopy
    // outline in the hull does not move it.
    drawStripe (g, { 100, 24, 70, 8 }, 0xff103040);
    drawStripe (g, { 200, 59, 150, 1.4f }, 0xff80e0ff);
    drawSpots (g, { { 338, 90, 3.5f, 0xff30ff50 }, { 376, 5, 3.5f, 0xffffffff } });
    glowExits (g, qv100bExits, 0xff80b8ff);
}
} // namespace

// The two qv100 rows share kind and finish, and the side "pl" alone keeps their file names apart.
// Each row copies its exits, so callers may change what they receive. Row order is also the order
// of the entries in nozzles.txt.
std::vector<JetForm> jetForms()
{
    return {
        { "qv31", "black", "l", 408, 90, qv31Hull, qv31Glow, qv31Exits },
        { "qv207", "black", "l", 408, 118, qv207Hull, qv207Glow, qv207Exits },
        { "qv100", "alu", "l", 408, 120, qv100Hull, qv100Glow, qv100Exits },
        { "qv100", "alu", "pl", 408, 96, qv100bHull, qv100bGlow, qv100bExits },
    };
}

} // namespace lumeral::spritegen
