// The bake end to end at a quarter of its size on this machine's GL (a headless context): it
// runs, writes every file of the picture table and the still, and what it writes reads back as a
// whole picture set. The committed set is baked the same way at full size (tools/make-sky-assets).
#include "PictureSetFixture.h"

#include "sky/PictureDecoding.h"
#include "sky/PictureLayout.h"

#include <gtest/gtest.h>

using namespace lumeral;

TEST (SmallBake, TheBakeWritesASetThatReadsWhole)
{
    const juce::File out = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("small-bake");
    out.deleteRecursively();
    ASSERT_TRUE (out.createDirectory());
    const auto pictures = out.getChildFile ("pictures"), still = out.getChildFile ("still.webp");

    juce::ChildProcess bake;
    ASSERT_TRUE (bake.start (juce::StringArray { LUMERAL_SKYBAKE, LUMERAL_RESOURCES "/sky", pictures.getFullPathName(), still.getFullPathName(),
                                                 "--scale", "0.25" }));
    const auto said = bake.readAllProcessOutput();
    ASSERT_EQ (bake.getExitCode(), 0u) << said;

    const auto loader = [pictures] (const std::string& name)
    {
        juce::MemoryBlock block;
        if (! pictures.getChildFile (name).loadFileAsData (block))
            return std::vector<uint8_t>();
        const auto* p = static_cast<const uint8_t*> (block.getData());
        return std::vector<uint8_t> (p, p + block.getSize());
    };
    const auto set = sky::loadBakedPictures (loader);
    ASSERT_TRUE (set.ok) << said;
    EXPECT_EQ (set.layers[1].tiles.size(), 27u);
    EXPECT_EQ (set.craftPictures.size(), 30u);
    EXPECT_FALSE (set.layers[2].sun.empty());
    EXPECT_EQ (set.cloudBand, 75);

    // Every file of the picture table was written, and the still is a picture.
    for (const auto& name : juce::StringArray::fromTokens (LUMERAL_PICTURE_FILES, ",", ""))
        EXPECT_TRUE (pictures.getChildFile (name).existsAsFile()) << name;
    juce::MemoryBlock stillBytes;
    ASSERT_TRUE (still.loadFileAsData (stillBytes));
    const auto image = sky::decodePicture (stillBytes.getData(), stillBytes.getSize());
    EXPECT_EQ (image.getWidth(), 400);
    EXPECT_EQ (image.getHeight(), 225);

    // A sky of the smaller set composes and paints.
    sky::SkyPictures::Environment env;
    env.loader = loader;
    {
        sky::SkyPictures sky (env);
        ASSERT_EQ (sky.pictureSet()->cloudBand, 75);
        sky.setSize (320, 180);
        lumeral::testing::runFrames (sky, 3);
        EXPECT_EQ (sky.frameCount, 3);
        lumeral::testing::writePictureSnapshot (lumeral::testing::paintOf (sky), "small-bake");
    }
    out.deleteRecursively();
}
