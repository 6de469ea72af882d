#pragma once

#include "sky/juce/HeadlessGl.h"
#include "sky/juce/SkyGl.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumeral::testing
{

/** The one headless GL context of the test run, made on first use on the test thread. */
sky::HeadlessGl& headlessGl();

/** Skips nothing: a test that needs GL fails when the context cannot be made. */
#define LUMERAL_NEED_GL() ASSERT_TRUE (lumeral::testing::headlessGl().isReady()) << lumeral::testing::headlessGl().error()

/** Frame values as a default sky has them: the octave's orange dawn and tints, calm weather. */
sky::SkyFrameValues defaultSky();

/** A sky renderer built on the headless context and a target to draw into. */
struct SkyRig
{
    explicit SkyRig (int width = 160, int height = 90);
    ~SkyRig();

    /** One frame of `values` into the whole target; true when it was drawn. */
    bool draw (const sky::SkyFrameValues& values);
    juce::Image frame (const sky::SkyFrameValues& values);

    int width, height;
    sky::SkyGl gl;
    std::unique_ptr<sky::GlOffscreenTarget> target;
    std::vector<std::string> reports;
};

/** The clouds target of the last frame as floats (r, g, b, a per texel, row 0 at the bottom). */
std::vector<float> readCloudTexels (const sky::SkyGl& gl);

/** Writes an image into the build folder's sky-snapshots as <name>.png. */
void writeSnapshot (const juce::Image& image, const juce::String& name);

/** Mean brightness (0..255) of a rectangle of an image, rows counted from the top. */
float meanBrightness (const juce::Image& image, juce::Rectangle<int> area);

} // namespace lumeral::testing
