// The crossing craft on a headless GL context: every kind loads from the embedded data, a craft
// changes the picture inside its rectangle only, and the framing keeps a clipped craft whole.
#include "SkyGlFixture.h"

#include "sky/CraftKinds.h"
#include "sky/SkyResources.h"
#include "sky/SkyWorld.h"
#include "sky/juce/CraftFraming.h"

#include <cmath>

using namespace lumeral;
using namespace lumeral::testing;

namespace
{
// A world with one craft of `kind` half way across, fully faded in.
sky::SkyWorld worldWithCraft (int kind, bool side, bool far = false, int variant = 0)
{
    sky::SkyWorld world;
    world.drift = { 3.0, 5.0, 7.0 };
    auto& s = world.scheduler;
    s.flying = true;
    s.flight.kind = kind;
    s.flight.variant = variant;
    s.flight.side = side;
    s.flight.far = far;
    s.flight.duration = 40.0f;
    s.flight.startHeight = s.flight.endHeight = 0.62f;
    s.flight.turn = 0.2f;
    s.start = 100.0;
    s.clock = 120.0;
    return world;
}

struct CraftRig : SkyRig
{
    CraftRig() : SkyRig (400, 225)
    {
        gl.setLoader (&sky::loadSkyResource);
        built = gl.build (false);
        if (built)
            gl.loadPictureCraft (&sky::loadSkyResource);
    }
    juce::Image frameOf (const sky::SkyWorld& world)
    {
        target->clear (1.0f, 0.0f, 1.0f, 1.0f);
        if (gl.render (world, 0, 0, width, height, 1.0f) != sky::SkyGl::Frame::drawn)
            return {};
        return target->read();
    }
    bool built = false;
};
} // namespace

TEST (Craft, EveryKindLoadsFromTheEmbeddedData)
{
    LUMERAL_NEED_GL();
    CraftRig rig;
    ASSERT_TRUE (rig.built) << rig.gl.buildLog();
    EXPECT_TRUE (rig.reports.empty()) << rig.reports.front();
    for (int k = 0; k < sky::craftKindCount; ++k)
        EXPECT_TRUE (rig.gl.craftAvailable (k)) << sky::craftKindTable[static_cast<std::size_t> (k)].name;
    EXPECT_FALSE (rig.gl.craftAvailable (7));
    EXPECT_FALSE (rig.gl.craftAvailable (-1));
    // qv100 has two variants, qv31 and qv207 one.
    const auto& craft = rig.gl.craftGl();
    EXPECT_TRUE (craft.hasSprite (6, 1, 0));
    EXPECT_TRUE (craft.hasSprite (6, 1, 1));
    EXPECT_TRUE (craft.hasSprite (4, 0, 1));
    EXPECT_FALSE (craft.hasSprite (4, 1, 0));
    EXPECT_FALSE (craft.hasSprite (5, 1, 1));
    // Four meshes and their fourteen spinning parts (two, two, four and six).
    EXPECT_EQ (craft.meshCount(), 18u);
}

TEST (Craft, ACrossingCraftChangesThePictureInsideItsRectangleOnly)
{
    LUMERAL_NEED_GL();
    CraftRig rig;
    ASSERT_TRUE (rig.built) << rig.gl.buildLog();
    struct Case { int kind; bool side; bool far; int variant; };
    for (const auto& c : { Case { 0, true, false, 0 }, Case { 1, false, false, 0 }, Case { 2, true, true, 0 }, Case { 3, false, true, 0 },
                           Case { 4, true, false, 0 }, Case { 5, false, false, 0 }, Case { 6, true, false, 1 } })
    {
        const auto name = juce::String (sky::craftKindTable[static_cast<std::size_t> (c.kind)].name);
        auto world = worldWithCraft (c.kind, c.side, c.far, c.variant);
        const auto with = rig.frameOf (world);
        ASSERT_TRUE (with.isValid());
        ASSERT_TRUE (rig.gl.drewCraft()) << name;
        const auto rect = rig.gl.craftRectangle();
        writeSnapshot (with, "craft-" + name);

        world.scheduler.flying = false;
        const auto without = rig.frameOf (world);
        EXPECT_FALSE (rig.gl.drewCraft());
        EXPECT_FALSE (rig.gl.craftGl().hasTarget()) << "an idle sky holds no craft target";

        // Rows of the image run down, the rectangle's up.
        const juce::Rectangle<int> inside (static_cast<int> (std::floor (rect[0] * 400.0f)),
                                           225 - static_cast<int> (std::ceil ((rect[1] + rect[3]) * 225.0f)),
                                           static_cast<int> (std::ceil (rect[2] * 400.0f)) + 1,
                                           static_cast<int> (std::ceil (rect[3] * 225.0f)) + 1);
        int changedInside = 0, changedOutside = 0;
        for (int y = 0; y < 225; ++y)
            for (int x = 0; x < 400; ++x)
                if (with.getPixelAt (x, y) != without.getPixelAt (x, y))
                    ++(inside.contains (x, y) ? changedInside : changedOutside);
        EXPECT_EQ (changedOutside, 0) << name;
        EXPECT_GT (changedInside, 100) << name << ": the craft left no mark";
    }
}

TEST (Craft, AFadedOutCraftDrawsNothingAndKeepsItsTarget)
{
    LUMERAL_NEED_GL();
    CraftRig rig;
    ASSERT_TRUE (rig.built) << rig.gl.buildLog();
    auto world = worldWithCraft (4, true);
    rig.frameOf (world);
    ASSERT_TRUE (rig.gl.craftGl().hasTarget());
    world.scheduler.clock = world.scheduler.start;   // its first moment: fade 0
    rig.frameOf (world);
    EXPECT_FALSE (rig.gl.drewCraft());
    EXPECT_TRUE (rig.gl.craftGl().hasTarget());
}

TEST (Craft, BrokenCraftShadersLeaveTheSkyWithoutCraft)
{
    LUMERAL_NEED_GL();
    auto sources = sky::ShaderSources::builtIn();
    sources.sprite += "\nnot GLSL;\n";
    SkyRig rig;
    rig.gl.setLoader (&sky::loadSkyResource);
    ASSERT_TRUE (rig.gl.build (false, sources)) << rig.gl.buildLog();
    rig.gl.loadPictureCraft (&sky::loadSkyResource);
    ASSERT_EQ (rig.reports.size(), 1u);
    EXPECT_EQ (rig.reports[0].rfind ("sky: no craft here, a shader would not build: fragment: ", 0), 0u) << rig.reports[0];
    for (int k = 0; k < sky::craftKindCount; ++k)
        EXPECT_FALSE (rig.gl.craftAvailable (k));
    rig.target->clear (0, 0, 0, 1);
    EXPECT_EQ (rig.gl.render (worldWithCraft (0, true), 0, 0, rig.width, rig.height, 1.0f), sky::SkyGl::Frame::drawn);
    EXPECT_FALSE (rig.gl.drewCraft());
}

TEST (CraftFraming, ACraftOutsideTheViewIsNotFramed)
{
    sky::CraftPose pose;
    pose.flying = true;
    pose.flight.kind = 4;
    pose.size = 0.12f;
    pose.fade = 1.0f;
    pose.y = 0.6f;
    struct Case { float x; bool visible; };
    for (const auto& c : { Case { -0.2f, false }, Case { 1.2f, false }, Case { 0.5f, true }, Case { -0.04f, true } })
    {
        pose.x = c.x;
        EXPECT_EQ (sky::craftframing::sprite (pose, 408.0f, 90.0f, 400, 225).visible(), c.visible) << c.x;
    }
    const sky::MeshBounds caravan { { -20.0f, -150.0f, -40.0f }, { 20.0f, 150.0f, 30.0f }, 9.0f };
    pose.flight.kind = 0;
    pose.size = 0.36f;
    pose.x = -0.25f;
    EXPECT_FALSE (sky::craftframing::mesh (pose, caravan, 400, 225).visible());
    pose.x = 0.5f;
    EXPECT_TRUE (sky::craftframing::mesh (pose, caravan, 400, 225).visible());
}

TEST (CraftFraming, ACraftHalfPastTheEdgeKeepsItsWholeWidthInTheTarget)
{
    sky::CraftPose pose;
    pose.flying = true;
    pose.size = 0.12f;
    pose.y = 0.6f;
    pose.x = 0.5f;
    const auto whole = sky::craftframing::sprite (pose, 408.0f, 90.0f, 400, 225);
    pose.x = 1.0f;   // its centre on the right edge
    const auto clipped = sky::craftframing::sprite (pose, 408.0f, 90.0f, 400, 225);
    EXPECT_EQ (clipped.x0 + clipped.width, 400);
    EXPECT_LT (clipped.width, whole.width);
    // The whole projected width (1.48 of the picture each side of the centre) and 4 pixels.
    const int projected = static_cast<int> (std::ceil (2.0f * 1.48f * clipped.halfWidth)) + 4;
    EXPECT_EQ (clipped.targetWidth, projected);
    EXPECT_EQ (whole.targetWidth, whole.width);
    // The picture spans its size of the view: 0.12 of 400 pixels.
    EXPECT_NEAR (2.0f * whole.halfWidth, 48.0f, 1e-3f);
}

TEST (CraftFraming, AMeshCraftSpansItsSizeOfTheView)
{
    sky::CraftPose pose;
    pose.flying = true;
    pose.size = 0.36f;
    pose.x = 0.5f;
    pose.y = 0.5f;
    const sky::MeshBounds bounds { { -10.0f, -100.0f, -20.0f }, { 10.0f, 100.0f, 20.0f }, 2.0f };
    const auto frame = sky::craftframing::mesh (pose, bounds, 400, 200);
    // Seen from the side the 200 m body spans about 0.36 of the width, centred, with its margin.
    EXPECT_NEAR (frame.x0 + frame.width / 2, 200, 3);
    EXPECT_GT (frame.width, static_cast<int> (0.36f * 400.0f));
    EXPECT_LT (frame.width, static_cast<int> (0.5f * 400.0f));
    EXPECT_GT (frame.nearZ, 0.5f);
    EXPECT_GT (frame.farZ, frame.nearZ);
    // The body centre lands at the pose's place: a body under 60 m tall is taken whole, so its
    // centre is the middle of its bounds.
    const auto c = sky::applyMat3 (frame.orientation, { 0.0f, 0.0f, 0.0f });
    EXPECT_NEAR (c[0] + frame.translation[0], 0.0f, 1e-3f);
    EXPECT_NEAR (c[1] + frame.translation[1], 0.0f, 1e-3f);
}
