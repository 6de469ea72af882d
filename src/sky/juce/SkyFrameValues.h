#pragma once

#include <array>

namespace lumeral::sky
{

struct SkyWorld;

/** Three channels of a colour; whether display or linear is said where it is used. */
using Rgb = std::array<float, 3>;

/** Everything one frame of the sky's passes reads of the world, as plain values: the drawing
    does not care where they come from (the live world, or a bake that poses the sky). */
struct SkyFrameValues
{
    double seconds = 0.0;                 // running time, 0..3600
    std::array<float, 3> drift {};        // the veils', the towers', the bank's
    float billow = 0.0f, life = 0.0f, rise = 0.0f;
    float spin = 0.0f;                    // the planet's turn, 0..1

    float coverage = 0.6f;                // the towers (follows the amount)
    float colourRise = 0.72f;
    float roseTops = 0.0f;
    float density = 1.0f;                 // the clouds' coverage
    float tone = 0.687f;
    float mix = 0.35f;
    float clearBand = 0.0f;
    float bShown = 0.0f;
    Rgb tintA {}, tintB {}, tintTop {};   // linear
    Rgb dawn { 1.0f, 138.0f / 255.0f, 61.0f / 255.0f };   // display

    float inputLevel = 0.0f, wetLevel = 0.0f, feedbackLevel = 0.0f, voiceBLevel = 0.0f;
    float light = 1.0f;

    float flash = 0.0f, flashX = 0.5f, flashY = 0.4f;   // the place as fractions of the view
    Rgb flashTint {};                                    // linear
};

/** The frame values of a world as it stands after its step. */
SkyFrameValues frameValuesOf (const SkyWorld& world) noexcept;

} // namespace lumeral::sky
