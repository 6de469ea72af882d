#pragma once

// The small jet craft as the sprite pictures show them: each form's size, how its hull and its
// glow layer are drawn, and where its exhausts leave. Drawn facing left (the "l" pictures, nose
// at the left, exhausts pointing +x); the "r" pictures are their mirror.

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <string>
#include <vector>

namespace lumeral::spritegen
{

/** One exhaust exit in the left-facing picture: pixels (y down), radius, direction x 1000. */
struct ExitSpec
{
    int x, y, radius, dirX, dirY;
};

struct JetForm
{
    std::string kind;       // "qv31"
    std::string finish;     // "black", "alu"
    std::string leftSide;   // "l" or "pl"; the mirror is "r" or "pr"
    int width, height;
    std::function<void (juce::Graphics&)> drawHull;
    std::function<void (juce::Graphics&)> drawGlow;   // lights on black, the hull's size
    std::vector<ExitSpec> exits;
};

/** The four forms in the order of the sprite table: qv31, qv207, qv100 and its second variant. */
std::vector<JetForm> jetForms();

} // namespace lumeral::spritegen
