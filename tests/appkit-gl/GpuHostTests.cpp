/*
 * Checks the parts of GpuHost that need no window and no GL context: the arithmetic of makeFrame
 * and pacingRate, how the pacing switch is read when a host is built, and what an attach leaves
 * behind when the guard says no. Tests that build a host take its environment and folder from a
 * GuardRig. The rig is declared before the host because the environment's functions point back
 * into it, so it must be destroyed last.
 */
#include "GuardRig.h"

#include "appkit/GpuHost.h"

#include <gtest/gtest.h>

using keldaworks::appkit::GpuFrame;
using keldaworks::appkit::GpuHost;

TEST (GpuHostFrame, AreasBecomeWholeDevicePixelsCountedFromTheBottom)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<float> viewport;
        float fullWidth, fullHeight, scale;
        GpuFrame expected; // x, y, width, height, fullWidth, fullHeight
    };
    // In "scaled", x is 200 * 2 = 400 and y is the gap below the area, (225 - 20 - 160) * 2 = 90.
    // In "fractional", 10.25 * 1.5 = 15.375 becomes 15 and 100.5 * 1.5 = 150.75 becomes 151.
    const Case cases[] = {
        { "whole target", { 0, 0, 400, 225 }, 400, 225, 1.0f, { 0, 0, 400, 225, 400, 225 } },
        { "top edge at the target's top", { 200, 0, 180, 160 }, 400, 225, 1.0f, { 200, 65, 180, 160, 400, 225 } },
        { "scaled", { 200, 20, 180, 160 }, 400, 225, 2.0f, { 400, 90, 360, 320, 800, 450 } },
        { "fractional, rounded", { 10.25f, 0, 100.5f, 50.5f }, 200, 100.5f, 1.5f, { 15, 75, 151, 76, 300, 151 } },
        { "zero height", { 0, 0, 100, 0 }, 100, 100, 1.0f, { 0, 100, 100, 0, 100, 100 } },
    };
    for (const auto& c : cases)
    {
        const auto f = GpuHost::makeFrame (c.viewport, c.fullWidth, c.fullHeight, c.scale, 0.02, 12.5);
        EXPECT_EQ (f.x, c.expected.x) << c.name;
        EXPECT_EQ (f.y, c.expected.y) << c.name;
        EXPECT_EQ (f.width, c.expected.width) << c.name;
        EXPECT_EQ (f.height, c.expected.height) << c.name;
        EXPECT_EQ (f.fullWidth, c.expected.fullWidth) << c.name;
        EXPECT_EQ (f.fullHeight, c.expected.fullHeight) << c.name;
        EXPECT_FLOAT_EQ (f.scale, c.scale) << c.name;
        EXPECT_DOUBLE_EQ (f.time, 12.5) << c.name;
    }
}

TEST (GpuHostFrame, TheFrameTimeIsClampedToATenthOfASecond)
{
    // A gap of 2.0 s gives a step of 0.1 and a negative one gives 0, so a scene is never stepped
    // backwards.
    const std::pair<double, float> cases[] = { { 0.016, 0.016f }, { 2.0, 0.1f }, { 0.1, 0.1f }, { -0.5, 0.0f }, { 0.0, 0.0f } };
    for (const auto& [since, dt] : cases)
        EXPECT_FLOAT_EQ (GpuHost::makeFrame ({ 0, 0, 10, 10 }, 10, 10, 1.0f, since, 1.0).dt, dt) << since;
}

TEST (GpuHostPacing, OnlyOffInSmallLettersTurnsPacingOff)
{
    // The comparison is exact: other capitals or a leading space leave pacing on.
    const std::pair<const char*, bool> cases[] = { { "", true }, { "off", false }, { "OFF", true }, { "Off", true },
                                                   { " off", true }, { "no", true }, { "0", true } };
    for (const auto& [value, paced] : cases)
    {
        lumeral::testing::GuardRig rig;
        rig.env.glPacing = value;
        GpuHost host ({ "Tallowmere", "Lumeral", "0.1.5", rig.folder }, rig.env);
        EXPECT_EQ (host.isPacing(), paced) << "'" << value << "'";
        EXPECT_FALSE (host.isLive());
        EXPECT_FALSE (host.isOnScreen());
    }
}

TEST (GpuHostPacing, TheFrameRateIsKeptBetweenOneAndOneHundredAndTwenty)
{
    const std::pair<int, int> cases[] = { { 0, 1 }, { -5, 1 }, { 1, 1 }, { 30, 30 }, { 120, 120 }, { 500, 120 } };
    for (const auto& [wanted, used] : cases)
        EXPECT_EQ (GpuHost::pacingRate (wanted), used) << wanted;
}

TEST (GpuHostAttach, TheGuardsNoLeavesEverythingDetached)
{
    lumeral::testing::GuardRig rig;
    GpuHost host ({ "Tallowmere", "Lumeral", "0.1.5", rig.folder }, rig.env);
    host.guard().setMode (keldaworks::appkit::GlGuard::pictures);

    struct Scene : keldaworks::appkit::GpuScene
    {
        void contextCreated() override {}
        void render (const GpuFrame&) override {}
        void contextClosing() override {}
    } scene;
    juce::Component target;
    EXPECT_FALSE (host.attach (target, scene, nullptr));
    EXPECT_EQ (scene.host.load(), nullptr);
    EXPECT_FALSE (host.isLive());
    // Read afresh from the disk: a refused attach must not record a trial.
    EXPECT_FALSE (rig.readSettings()->containsKey ("trialPid"));
    // Detaching must be harmless without an attach, and when repeated.
    host.detach();
    host.detach();
    EXPECT_FALSE (host.isLive());
}
