#pragma once

// A small picture set made by the tests (flat-coloured tiles, a one-colour ground, a dawn and a
// planet) served through a loader that counts what it is asked for, and helpers to drive and
// paint a picture sky without a timer.

#include "sky/juce/SkyPictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumeral::testing
{

/** The files of a synthetic set, by name; change or drop them to spoil it. */
struct SyntheticSet
{
    SyntheticSet();

    std::map<std::string, std::vector<uint8_t>> files;
    std::shared_ptr<int> layoutReads = std::make_shared<int> (0);

    /** A loader over the files that counts how often "layout.txt" is read. */
    sky::PictureLoader loader() const;
    sky::SkyPictures::Environment environment() const;

    // Its layout: a cloud band of 40 rows, three layers of 16-pixel-wide tiles.
    static constexpr int band = 40, tileWidth = 16;
    static constexpr int veilsTop = 0, veilsBottom = 16, towersTop = 8, towersBottom = 40, bankTop = 24, bankBottom = 40;

    /** The grey of each tile: the amount, tone and billow frame can be read back from it. */
    static uint8_t tileGrey (int a, int t, int b) noexcept { return static_cast<uint8_t> (40 + 60 * a + 20 * t + 5 * b); }

    /** A double-height JPEG of one colour over one alpha. */
    static std::vector<uint8_t> flatPicture (int width, int rows, juce::Colour colour, uint8_t alpha);
    /** A single-height JPEG of one colour. */
    static std::vector<uint8_t> flatLight (int width, int rows, juce::Colour colour);
};

/** A tile block of `width` x `rows` pixels from a function of the column giving blue, green, red
    and alpha. */
sky::PixelBlock blockOf (int width, int rows, const std::function<std::array<uint8_t, 4> (int x)>& pixel);

/** Steps the sky `frames` times, 1/30 s apart, from the time `start` (seconds); returns the time
    after the last frame. */
double runFrames (sky::SkyPictures& sky, int frames, double start = 1.0);

/** What the sky paints at its size. */
juce::Image paintOf (sky::SkyPictures& sky);

/** Writes an image into the build folder's sky-pictures as <name>.png. */
void writePictureSnapshot (const juce::Image& image, const juce::String& name);

} // namespace lumeral::testing
