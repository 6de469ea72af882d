// The face buttons: a click is a release inside, the latch flips its parameter in one host
// gesture, the flags repaint only when they change, and each control draws its states where
// its layout puts them.

#include "WidgetTestSupport.h"

#include "appkit/Theme.h"
#include "editor/ui/FaceShapes.h"
#include "editor/ui/GearButton.h"
#include "editor/ui/LatchButton.h"
#include "editor/ui/PowerButton.h"
#include "editor/ui/ProStrip.h"
#include "editor/ui/ProSwitch.h"
#include "editor/ui/Captions.h"

#include <gtest/gtest.h>

namespace
{
using namespace uitest;
using namespace lumeral::ui;
namespace theme = keldaworks::appkit::theme;

// All four buttons are driven through their shared base, so the same click rule is checked
// whatever each one draws or measures.
TEST (FaceButtons, AClickIsAReleaseInsideOnceAndAPressDraggedOutIsNone)
{
    GearButton gear;
    PowerButton power;
    ProStrip strip;
    ProSwitch proSwitch;
    FaceButton* buttons[] = { &gear, &power, &strip, &proSwitch };
    const juce::Point<int> sizes[] = { { 30, 30 }, { 26, 30 }, { 1008, 22 }, { 64, 26 } };

    for (int i = 0; i < 4; ++i)
    {
        auto& b = *buttons[i];
        b.setSize (sizes[i].x, sizes[i].y);
        EXPECT_EQ (b.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor)) << i;

        Mouse mouse (b);
        // The press and release run before a handler is assigned, so the button must check for an
        // empty onClick before calling it.
        mouse.press ({ 5.0f, 5.0f });
        mouse.release ({ 5.0f, 5.0f }); // no onClick yet: nothing happens

        int clicks = 0;
        b.onClick = [&] { ++clicks; };
        const auto centre = b.getLocalBounds().getCentre().toFloat();
        // One point lies past the left edge, one on the bottom edge and one past the right. A
        // component's height is exclusive, so y equal to the height is already outside.
        const juce::Point<float> outside[] = { { -1.0f, centre.y }, { centre.x, (float) b.getHeight() }, { (float) b.getWidth() + 3.0f, 2.0f } };
        for (const auto o : outside)
        {
            mouse.press (centre);
            mouse.dragTo (o);
            mouse.release (o);
        }
        EXPECT_EQ (clicks, 0) << i;
        mouse.press (centre);
        // The pointer moves but stays within the bounds, so this still counts as a click: the
        // release position decides, not the distance from the press.
        mouse.dragTo ({ 1.0f, 1.0f });
        mouse.release ({ 1.0f, 1.0f });
        EXPECT_EQ (clicks, 1) << i;

        mouse.enter();
        EXPECT_TRUE (b.isHovered());
        mouse.exit();
        EXPECT_FALSE (b.isHovered());
    }
}

// Each setter returns whether the state changed, which lets a caller tell a real change from a
// repeated value.
TEST (FaceButtons, FlagsReportAChangeOnlyWhenTheyChange)
{
    PowerButton power;
    EXPECT_FALSE (power.isLit());
    EXPECT_TRUE (power.setLit (true));
    EXPECT_FALSE (power.setLit (true));
    EXPECT_TRUE (power.isLit());

    ProSwitch proSwitch;
    EXPECT_TRUE (proSwitch.setOn (true));
    EXPECT_FALSE (proSwitch.setOn (true));
    EXPECT_TRUE (proSwitch.setOn (false));

    ProStrip strip;
    EXPECT_FALSE (strip.isProOn() || strip.isOpen());
    EXPECT_TRUE (strip.setLamps (true, false));
    EXPECT_FALSE (strip.setLamps (true, false));
    // The two lamps share one result, so a change in just one of them is enough to report true.
    EXPECT_TRUE (strip.setLamps (true, true));
    EXPECT_TRUE (strip.isProOn() && strip.isOpen());
}

TEST (FaceButtons, TheLatchFlipsFreezeInOneHostGestureAndLightsFromTheParameter)
{
    LumeralProcessor p;
    auto& freeze = parameterOf (p, "freeze");
    LatchButton latch (lumeral::params::Handle (&freeze), "FREEZE");
    latch.setSize (120, 138);
    EXPECT_EQ (latch.getCaption(), "FREEZE");
    EXPECT_EQ (latch.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    GestureLog log (freeze);
    Mouse mouse (latch);
    // The layout helper gives the button's centre, so the click lands on the disc wherever the
    // caption above it puts the disc.
    const auto centre = latchLayout (latch.getLocalBounds()).centre;

    mouse.press (centre);
    mouse.release (centre);
    EXPECT_EQ (plain (p, "freeze"), 1.0f);
    EXPECT_TRUE (latch.isLatched());
    // A whole click is one gesture on the host's side, however many mouse events it took.
    EXPECT_EQ (log.begins, 1);

    mouse.press (centre);
    mouse.release ({ -4.0f, centre.y }); // released outside: no change
    EXPECT_EQ (plain (p, "freeze"), 1.0f);

    mouse.press (centre);
    mouse.release (centre);
    EXPECT_EQ (plain (p, "freeze"), 0.0f);
    EXPECT_FALSE (latch.isLatched());
    // Two complete clicks give two gestures. The press released outside came between them, so this
    // count also shows that it opened none.
    EXPECT_EQ (log.begins, 2);
    EXPECT_TRUE (log.paired());

    // The host turns freeze on: the latch follows once it syncs.
    setPlain (p, "freeze", 1.0f);
    // The latch keeps its own copy of the state and does not follow the parameter until
    // syncLatched() reads it.
    EXPECT_FALSE (latch.isLatched());
    latch.syncLatched();
    EXPECT_TRUE (latch.isLatched());

    // Without a parameter a click does nothing and syncing changes nothing.
    LatchButton bare (lumeral::params::Handle(), "FREEZE");
    bare.setSize (120, 138);
    // Starting latched makes the check meaningful: a click that flipped the state or a sync that
    // cleared it would leave the latch off.
    bare.setLatched (true);
    Mouse (bare).press (centre);
    Mouse (bare).release (centre);
    bare.syncLatched();
    EXPECT_TRUE (bare.isLatched());
}

TEST (FaceButtons, TheLatchLightsItsDiscAndHaloOnlyWhileLatched)
{
    // No parameter is needed for drawing, so the latched state is set directly.
    LatchButton latch (lumeral::params::Handle(), "FREEZE");
    latch.setSize (120, 138);
    const auto layout = latchLayout (latch.getLocalBounds());
    EXPECT_EQ (layout.size, 112.0f); // min(134 - 22, 116)
    // The 112 px square is centred in the 120 px width, which leaves 4 px on each side, and runs
    // from y 22 to 134. Its centre is (60, 78).
    EXPECT_EQ (layout.button, juce::Rectangle<float> (4.0f, 22.0f, 112.0f, 112.0f));
    // The first point is 33.6 px below the centre, on the disc. The second is 50.4 px below, past
    // the disc but still inside the button's square.
    const auto inDisc = layout.centre.translated (0.0f, 0.3f * layout.size); // clear of the star's arms
    const auto inHalo = layout.centre.translated (0.0f, 0.45f * layout.size);

    auto shot = snapshot (latch);
    EXPECT_LE (channelDistance (pixelHolding (shot, inDisc), theme::bgRaised), 2);
    EXPECT_LE (channelDistance (pixelHolding (shot, inHalo), theme::bgEditor), 2);

    latch.setLatched (true);
    shot = snapshot (latch);
    EXPECT_LE (channelDistance (pixelHolding (shot, inDisc), theme::accent), 2);
    EXPECT_GT (channelDistance (pixelHolding (shot, inHalo), theme::bgEditor), 12) << "the halo glows around the disc";
    // More blue than green shows that the glow is tinted and not just a lighter grey.
    EXPECT_GT (pixelHolding (shot, inHalo).getBlue(), pixelHolding (shot, inHalo).getGreen());

    // The pointer enters while the latch is still on, so this is the lit disc's hover colour.
    Mouse (latch).enter();
    shot = snapshot (latch);
    EXPECT_LE (channelDistance (pixelHolding (shot, inDisc), theme::accentSoft), 2);
}

TEST (FaceButtons, TheStripsArrowPointsUpWhileOpenAndItsLampGlowsOnlyWhilePROIsOn)
{
    ProStrip strip;
    strip.setSize (1008, 22);
    const auto layout = proStripLayout (strip.getLocalBounds(), proCaptionWidth());
    EXPECT_EQ (layout.lamp.y, 11.0f);
    EXPECT_GT (layout.arrowX, layout.lamp.x);
    // The group is the caption plus 33 px for the lamp and the arrow, so half of that, 16.5, is
    // added to half the caption's width. The strip is 1008 px wide and its middle is 504.
    EXPECT_NEAR (layout.caption.getX() + proCaptionWidth() / 2.0f + 16.5f, 504.0f, 1.0f) << "the group is centred";

    // Pixels two to the right of the arrow's axis, just above and just below the middle: only
    // the arrow's wide base reaches them, which is at the bottom when it points up.
    const float beside = std::floor (layout.arrowX) + 2.0f;
    const auto above = juce::Point<float> (beside, layout.mid - 2.0f);
    const auto below = juce::Point<float> (beside, layout.mid + 1.0f);
    const auto bulb = layout.lamp;
    // Six pixels below the lamp's centre is y 17: off the bulb, but still within the 22 px strip.
    const auto halo = layout.lamp.translated (0.0f, 6.0f);
    const auto line = juce::Point<float> (100.0f, layout.mid);

    struct State
    {
        bool proOn, open;
    };
    // All four combinations are drawn, so an arrow that followed PRO or a lamp that followed the
    // fold would show up.
    for (const State s : { State { false, false }, State { true, false }, State { false, true }, State { true, true } })
    {
        SCOPED_TRACE (juce::String ("PRO ") + (s.proOn ? "on" : "off") + ", " + (s.open ? "open" : "folded"));
        strip.setLamps (s.proOn, s.open);
        const auto shot = snapshot (strip);
        const bool wideAbove = channelDistance (pixelHolding (shot, above), theme::bgEditor) > 40;
        const bool wideBelow = channelDistance (pixelHolding (shot, below), theme::bgEditor) > 40;
        EXPECT_EQ (wideBelow, s.open) << "open: the arrow points up from a base below the middle";
        EXPECT_EQ (wideAbove, ! s.open) << "folded: it points down from a base above the middle";

        const auto lamp = pixelHolding (shot, bulb);
        if (s.proOn)
        {
            EXPECT_GT (lamp.getRed(), 230);
            EXPECT_GT (lamp.getRed() - lamp.getBlue(), 80) << "orange";
            EXPECT_GT (pixelHolding (shot, halo).getRed() - theme::bgEditor.getRed(), 30) << "with a halo";
        }
        else
        {
            EXPECT_LE (channelDistance (lamp, juce::Colour (0xff4a4a56)), 3);
            EXPECT_LE (channelDistance (pixelHolding (shot, halo), theme::bgEditor), 2) << "and no halo";
        }
        // The limit is low because the hairline has to differ from the background only slightly.
        EXPECT_GT (channelDistance (pixelHolding (shot, line), theme::bgEditor), 2) << "the hairline runs to the left";
    }
}

TEST (FaceButtons, TheSwitchShowsOnWithTheThumbRightAndOffWithTheThumbLeft)
{
    ProSwitch proSwitch;
    proSwitch.setSize (64, 26);
    // This counts matching pixels, not columns, in rows 6 to 19 and from x0 up to but not
    // including x1. A distance below 25 allows for antialiased edges of the letters.
    const auto inkColumns = [] (const juce::Image& image, juce::Colour ink, int x0, int x1) {
        int count = 0;
        for (int y = 6; y < 20; ++y)
            for (int x = x0; x < x1; ++x)
                count += channelDistance (image.getPixelAt (x, y), ink) < 25 ? 1 : 0;
        return count;
    };

    for (const bool on : { true, false })
    {
        SCOPED_TRACE (on ? "on" : "off");
        proSwitch.setOn (on);
        const auto layout = proSwitchLayout (proSwitch.getLocalBounds(), on);
        const auto c = on ? theme::warm : theme::accent;
        const auto shot = snapshot (proSwitch);
        EXPECT_LE (channelDistance (pixelHolding (shot, layout.thumb), c), 2);
        EXPECT_EQ (layout.thumb.x > 32.0f, on);
        // Mirroring the thumb's x in the 64 px width gives the place where it sits in the other
        // state.
        const auto otherEnd = juce::Point<float> (64.0f - layout.thumb.x, layout.thumb.y);
        EXPECT_GT (channelDistance (pixelHolding (shot, otherEnd), c), 40) << "no thumb at the other end";

        // The word sits on the side away from the thumb.
        const auto word = on ? theme::text : c.brighter (0.35f);
        // The ranges swap with the state: when on, the thumb's side is x 40 to 61 and the word's
        // is 4 to 37; when off, they are 2 to 23 and 26 to 61.
        const int thumbSide = on ? inkColumns (shot, word, 40, 62) : inkColumns (shot, word, 2, 24);
        const int wordSide = on ? inkColumns (shot, word, 4, 38) : inkColumns (shot, word, 26, 62);
        EXPECT_GT (wordSide, 3);
        // The zero also requires the thumb's own colour to stay at least 25 away from the word's.
        // That matters most when off, as the word is then just a brighter tint of the thumb's
        // accent.
        EXPECT_EQ (thumbSide, 0);
    }
}

TEST (FaceButtons, TheGearHasAHoleAndTeethAndThePowerLampGlowsWarmWhenLit)
{
    GearButton gear;
    gear.setSize (30, 30);
    auto shot = snapshot (gear);
    // The gear's outer radius is 0.34 of its 30 px size, or 10.2 px, and the points below are
    // fractions of it.
    const float r = 30.0f * 0.34f;
    EXPECT_LE (channelDistance (pixelHolding (shot, { 15.0f, 15.0f }), theme::bgEditor), 2) << "the hole";
    EXPECT_GT (channelDistance (pixelHolding (shot, { 15.0f, 15.0f - 0.55f * r }), theme::bgEditor), 40) << "the ring";
    // Angles run clockwise from the top. The tooth's middle is at about 11 degrees, which puts the
    // probe at 0.95 of the radius near (16.9, 5.5).
    const float tooth = juce::MathConstants<float>::pi / 16.0f; // the middle of the first tooth
    EXPECT_TRUE (gearShape (gear.getLocalBounds().toFloat()).contains (15.0f + 0.95f * r * std::sin (tooth), 15.0f - 0.95f * r * std::cos (tooth)))
        << "a tooth at the top";
    // 0.5 radians is about 29 degrees, past the tooth's side, at the same distance from the centre
    // as the probe above.
    EXPECT_FALSE (gearShape (gear.getLocalBounds().toFloat()).contains (15.0f + 0.95f * r * std::sin (0.5f), 15.0f - 0.95f * r * std::cos (0.5f)))
        << "a gap beside it";

    PowerButton power;
    power.setSize (26, 30);
    const auto c = power.getLocalBounds().toFloat().getCentre();
    const float pr = powerRadius (power.getLocalBounds().toFloat());
    // At 1.4 times the ring's radius the point is clear of the ring, so it shows plain background
    // until the lamp is lit.
    const auto glowPoint = c.translated (1.4f * pr, 0.0f);
    const auto ring = c.translated (pr, 0.0f);
    shot = snapshot (power);
    EXPECT_LE (channelDistance (pixelHolding (shot, glowPoint), theme::bgEditor), 2);
    EXPECT_GT (channelDistance (pixelHolding (shot, ring), theme::bgEditor), 40);
    power.setLit (true);
    shot = snapshot (power);
    EXPECT_GT (pixelHolding (shot, glowPoint).getRed() - theme::bgEditor.getRed(), 15) << "the warm glow";
    // Red well above blue separates the warm lit ring from one that is merely brighter.
    EXPECT_GT (pixelHolding (shot, ring).getRed() - pixelHolding (shot, ring).getBlue(), 80) << "a warm ring";
}

} // namespace
